/*
 * Checks what a Rigidbody does with the values handed to it: non-finite vectors and non-unit
 * rotations are reported and ignored, masses are brought within bounds, and frozen axes lose their
 * velocity. It also covers reading records of older layouts and a body's place in the scene.
 * Tables of cases drive most tests, with SCOPED_TRACE naming the failing row. The fixture is the
 * plain PhysicsTest, which sets no clock, so a test that steps the simulation installs FiftyHertz
 * itself and removes it at the end.
 */
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "tests/Runtime/Physics/PhysicsTestFixture.h"
#include "tests/support/OlderRecordRead.h"
#include "tests/support/ReportCapture.h"

#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/Physics/PhysicsStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FrozenAxesLoseTheirVelocity)
{
    GameObject& object = MakeObject("body", Listener::kNone);
    Rigidbody& body = AddComponent<Rigidbody>(object);
    ASSERT_NE(body.GetActor(), nullptr);
    body.SetConstraints(kFreezePositionY);
    // No step runs in this test, so the setter itself must drop the frozen part: (3, 4, 5) with y
    // frozen is read back as (3, 0, 5).
    body.SetVelocity(Vector3f(3.0f, 4.0f, 5.0f));
    EXPECT_EQ(body.GetVelocity(), Vector3f(3.0f, 0.0f, 5.0f));
    body.SetConstraints(kFreezeRotationX);
    body.SetAngularVelocity(Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(body.GetAngularVelocity(), Vector3f(0.0f, 2.0f, 3.0f));
}

TEST_F(RigidbodyTest, ANonUnitRotationIsReportedAndChangesNothing)
{
    GameObject& object = MakeObject("body", Listener::kNone);
    Rigidbody& body = AddComponent<Rigidbody>(object);
    const Quaternionf before = body.GetRotation();
    LogCapture log;
    // Length 2 along the identity: it is refused rather than normalised. The NaN below covers a
    // rotation that has no length at all.
    body.MoveRotation(Quaternionf(0.0f, 0.0f, 0.0f, 2.0f));
    body.SetRotation(Quaternionf(0.0f, 0.0f, 0.0f, NAN));
    EXPECT_EQ(log.TakeMessages(), (std::vector<std::string>{"Rotation quaternions must be unit length.",
                                                            "Rotation quaternions must be unit length."}));
    EXPECT_EQ(body.GetRotation(), before);
}

// Each way a script hands a body a vector, with the error it answers when
// one component is not finite.
struct VectorEntry
{
    const char* what;
    // A plain function pointer, which the captureless lambdas of the table convert to.
    void (*set)(Rigidbody&, const Vector3f&);
    const char* error;
};
// AddForce appears once per mode, chosen by its second argument, because each mode must refuse bad
// input with the same error. A new setter that takes a vector belongs here, as two tests walk the
// table.
const VectorEntry kVectorEntries[] = {
    {"force", [](Rigidbody& b, const Vector3f& v) { b.AddForce(v, 0); }, "Force must be finite."},
    {"impulse", [](Rigidbody& b, const Vector3f& v) { b.AddForce(v, 1); }, "Force must be finite."},
    {"velocity change", [](Rigidbody& b, const Vector3f& v) { b.AddForce(v, 2); }, "Force must be finite."},
    {"acceleration", [](Rigidbody& b, const Vector3f& v) { b.AddForce(v, 5); }, "Force must be finite."},
    {"velocity", [](Rigidbody& b, const Vector3f& v) { b.SetVelocity(v); }, "Velocity must be finite."},
    {"angular velocity", [](Rigidbody& b, const Vector3f& v) { b.SetAngularVelocity(v); },
     "Angular velocity must be finite."},
    {"position", [](Rigidbody& b, const Vector3f& v) { b.SetPosition(v); }, "Position must be finite."},
    {"move", [](Rigidbody& b, const Vector3f& v) { b.MovePosition(v); }, "Position must be finite."},
    {"centre of mass", [](Rigidbody& b, const Vector3f& v) { b.SetCenterOfMass(v); },
     "Center of mass must be finite."},
};

std::vector<Vector3f> NonFiniteVectors()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The bad value sits in x, y and z in turn, with finite values elsewhere, so a check that
    // skips one component is caught.
    return {Vector3f(nan, 0.0f, 0.0f), Vector3f(0.0f, inf, 0.0f), Vector3f(1.0f, 1.0f, -inf)};
}

bool IsFinite(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

RenderingTime FiftyHertz()
{
    return RenderingTime{0.0, 0.02f, 50.0f};
}

TEST_F(RigidbodyTest, ANonFiniteVectorIsReportedWithTheBodyAndChangesNothing)
{
    GameObject& object = MakeObject("body", Listener::kNone);
    Rigidbody& body = AddComponent<Rigidbody>(object);
    AddComponent<BoxCollider>(object);
    // Distinct values other than zero, so that a refused call which resets or overwrites a
    // property is noticed.
    body.SetVelocity(Vector3f(1.0f, 2.0f, 3.0f));
    body.SetAngularVelocity(Vector3f(0.5f, 0.0f, 0.0f));
    body.SetPosition(Vector3f(4.0f, 5.0f, 6.0f));
    body.SetCenterOfMass(Vector3f(0.0f, 0.25f, 0.0f));
    // Nine entries with three vectors each give 27 refused calls on one body, and its state is
    // compared after each of them.
    for (const VectorEntry& entry : kVectorEntries)
    {
        for (const Vector3f& value : NonFiniteVectors())
        {
            SCOPED_TRACE(std::string(entry.what) + " " + std::to_string(value.x) + " " + std::to_string(value.y) +
                         " " + std::to_string(value.z));
            // A new capture for each call, so exactly one report is expected, and it must carry
            // this body's instance ID.
            ReportCapture reports;
            entry.set(body, value);
            EXPECT_EQ(reports.Take(), (std::vector<ReportCapture::Report>{
                                          {entry.error, kLogTypeError, body.GetInstanceID()}}));
            EXPECT_EQ(body.GetVelocity(), Vector3f(1.0f, 2.0f, 3.0f));
            EXPECT_EQ(body.GetAngularVelocity(), Vector3f(0.5f, 0.0f, 0.0f));
            EXPECT_EQ(body.GetPosition(), Vector3f(4.0f, 5.0f, 6.0f));
            EXPECT_EQ(body.GetCenterOfMass(), Vector3f(0.0f, 0.25f, 0.0f));
        }
    }

    // Finite, but not once scaled by the heaviest mass.
    body.SetMass(Rigidbody::kMaximumMass);
    ReportCapture reports;
    // The vector itself is finite, but 1e30 times the mass of 1e9 is 1e39, beyond the largest
    // float of about 3.4e38. The check therefore has to cover the scaled value too.
    body.AddForce(Vector3f(0.0f, 1e30f, 0.0f), 2);
    EXPECT_EQ(reports.Take(),
              (std::vector<ReportCapture::Report>{{"Force must be finite.", kLogTypeError, body.GetInstanceID()}}));
    EXPECT_EQ(body.GetVelocity(), Vector3f(1.0f, 2.0f, 3.0f));
}

// A crate rests on a plank that lies on the ground; whatever is thrown at
// the plank, neither it nor the crate it touches leaves the real numbers.
TEST_F(RigidbodyTest, ANonFiniteVectorNeverReachesTheSimulation)
{
    SetRenderingTimeSource(&FiftyHertz);
    GameObject& ground = MakeObject("ground", Listener::kNone);
    // The stack touches from the start: the ground's top is at 0.5, the plank spans 0.5 to 1.5 and
    // the crate's centre is at 2.0.
    AddComponent<BoxCollider>(ground).SetSize(Vector3f(10.0f, 1.0f, 10.0f));
    GameObject& plank = MakeObject("plank", Listener::kNone);
    plank.GetTransform().SetPosition(Vector3f(0.0f, 1.0f, 0.0f));
    AddComponent<BoxCollider>(plank).SetSize(Vector3f(4.0f, 1.0f, 4.0f));
    Rigidbody& plankBody = AddComponent<Rigidbody>(plank);
    GameObject& crate = MakeObject("crate", Listener::kNone);
    crate.GetTransform().SetPosition(Vector3f(0.0f, 2.0f, 0.0f));
    AddComponent<BoxCollider>(crate);
    Rigidbody& crateBody = AddComponent<Rigidbody>(crate);
    // Lets the contacts settle before anything is thrown at the plank.
    for (int step = 0; step < 10; ++step)
        FixedUpdatePhysics();

    ReportCapture reports;
    for (const VectorEntry& entry : kVectorEntries)
    {
        for (const Vector3f& value : NonFiniteVectors())
        {
            SCOPED_TRACE(entry.what);
            entry.set(plankBody, value);
            // Stepping after each call gives a bad value the chance to spread through the contact
            // into the crate.
            for (int step = 0; step < 3; ++step)
                FixedUpdatePhysics();
            // The crate is given no bad value itself; it could only catch one from the plank.
            for (Rigidbody* body : {&plankBody, &crateBody})
            {
                EXPECT_TRUE(IsFinite(body->GetPosition()) && IsFinite(body->GetVelocity()) &&
                            IsFinite(body->GetAngularVelocity()))
                    << body->GetGameObject().GetName();
            }
            EXPECT_TRUE(IsFinite(crate.GetTransform().GetPosition()));
        }
    }
    EXPECT_NEAR(crate.GetTransform().GetPosition().y, 2.0f, 0.05f) << "the crate still rests on the plank";
    // Not undone by the fixture, so later tests would otherwise inherit this clock.
    SetRenderingTimeSource(nullptr);
}

TEST_F(RigidbodyTest, MassIsKeptWithinItsBounds)
{
    GameObject& object = MakeObject("body", Listener::kNone);
    Rigidbody& body = AddComponent<Rigidbody>(object);
    const struct
    {
        // The bounds are 1e-7 and 1e9. Zero, negative and NaN masses all end at the lower one,
        // while 3 lies within and is kept exactly.
        float assigned, kept;
    } cases[] = {{0.0f, 1e-7f}, {1e12f, 1e9f}, {-5.0f, 1e-7f}, {NAN, 1e-7f}, {3.0f, 3.0f}};
    for (const auto& c : cases)
    {
        body.SetMass(c.assigned);
        EXPECT_EQ(body.GetMass(), c.kept) << c.assigned;
    }
}

TEST_F(RigidbodyTest, AKinematicBodyMovedByMovePositionGetsThatTarget)
{
    GameObject& object = MakeObject("body", Listener::kNone);
    Rigidbody& body = AddComponent<Rigidbody>(object);
    body.SetIsKinematic(true);
    body.MovePosition(Vector3f(0.0f, 1.0f, 0.0f));
    physicskit::Pose target;
    // Read from the actor without running a step, so it shows that the target was set by the call
    // itself.
    ASSERT_TRUE(body.GetActor()->GetKinematicTarget(target));
    EXPECT_EQ(target.p.y, 1.0f);
    EXPECT_FALSE(body.GetKeepTransform());
}

TEST_F(RigidbodyTest, AnInactiveBodyKeepsItsActorOutOfTheScene)
{
    GameObject& object = MakeObject("body", Listener::kNone);
    Rigidbody& body = AddComponent<Rigidbody>(object);
    BoxCollider& box = AddComponent<BoxCollider>(object);
    // The box joins the body on its own object, which is why the scene below counts a single
    // dynamic actor.
    EXPECT_EQ(box.GetAttachedRigidbody(), &body);
    EXPECT_TRUE(body.IsInScene());
    EXPECT_EQ(GetPhysicsScene()->GetActorCount(physicskit::kActorRigidDynamic), 1u);
    // Takes the actor out of the scene without destroying it, so the body still has one while
    // inactive.
    body.Deactivate(kNormalDeactivate);
    EXPECT_FALSE(body.IsInScene());
    EXPECT_NE(body.GetActor(), nullptr);
    EXPECT_EQ(GetPhysicsScene()->GetActorCount(physicskit::kActorRigidDynamic), 0u);
}

// The first layout froze rotation with one flag.
struct VersionOneBodyRecord
{
    bool m_FreezeRotation = true;

    static const char* GetTypeString() { return "Rigidbody"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        TRANSFER(m_FreezeRotation);
    }
};

TEST_F(RigidbodyTest, AVersionOneFrozenRotationBecomesAllRotationConstraints)
{
    VersionOneBodyRecord stored;
    Rigidbody& body = Produce<Rigidbody>();
    SafeReadOlderRecord(stored, body);
    // 112 is 16 + 32 + 64, one bit for each rotation axis.
    EXPECT_EQ(body.GetConstraints(), 112);
    stored.m_FreezeRotation = false;
    // Read into the same body again, so the constraints of the first read must be cleared and not
    // merely added to.
    SafeReadOlderRecord(stored, body);
    EXPECT_EQ(body.GetConstraints(), 0);
}
struct StoredMassRecord
{
    float m_Mass = 1.0f;

    static const char* GetTypeString() { return "Rigidbody"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Stored under version 2, so the upgrade of the version 1 rotation flag is not what is
        // tested here.
        transfer.SetVersion(2);
        TRANSFER(m_Mass);
    }
};

TEST_F(RigidbodyTest, AStoredMassIsBroughtWithinItsBoundsBeforeAwake)
{
    const struct
    {
        // Adds the infinities to the cases of SetMass: negative infinity goes to the lower bound,
        // positive infinity to the upper.
        float stored, kept;
    } cases[] = {{0.0f, 1e-7f}, {NAN, 1e-7f}, {-INFINITY, 1e-7f}, {1e12f, 1e9f}, {INFINITY, 1e9f}, {3.0f, 3.0f}};
    for (const auto& c : cases)
    {
        StoredMassRecord stored;
        stored.m_Mass = c.stored;
        Rigidbody& body = Produce<Rigidbody>();
        SafeReadOlderRecord(stored, body);
        // Called directly, since the body is never awoken here; the mass must be in range before
        // that happens.
        body.CheckConsistency();
        EXPECT_EQ(body.GetMass(), c.kept) << c.stored;
    }
}
} // namespace

namespace
{
float AngleBetween(const Quaternionf& a, const Quaternionf& b)
{
    // The dot product of unit quaternions is the cosine of half the angle. Its size is used
    // because q and -q are the same rotation, and the cap at 1 keeps rounding from pushing acos
    // out of its domain, which would give NaN.
    return 2.0f * std::acos(std::min(1.0f, std::fabs(Dot(a, b))));
}

// A floating box spun about one of its own axes; its rotation is frozen
// first in the bits of one column, then, after the spin, in those of the
// other. Frozen axes are the body's own, whichever way it is turned.
struct FrozenSpinCase
{
    const char* what;
    Quaternionf turn;
    // Equal masks before and after mean the axis was frozen before the spin was given. Different
    // masks mean the freeze came, or grew, once the body was spinning.
    int32_t frozenBeforeSpin;
    int32_t frozenAfterSpin;
    Vector3f spinInBodyAxes;
    bool spinKept;
};

// The turns move the body's axes off the world's. A quarter turn about x carries the body's z axis
// to world -y, so a freeze applied to world z would leave that spin untouched and the row would
// fail.
const Quaternionf kQuarterAboutX = AxisAngleToQuaternion({1.0f, 0.0f, 0.0f}, 1.5707964f);
const Quaternionf kQuarterAboutY = AxisAngleToQuaternion({0.0f, 1.0f, 0.0f}, 1.5707964f);
const Quaternionf kTilt = AxisAngleToQuaternion({0.0f, 0.0f, 1.0f}, 0.7f);

const FrozenSpinCase kFrozenSpinCases[] = {
    {"spinning when frozen", Quaternionf::identity, 0, kFreezeRotationX, {2.0f, 0.0f, 0.0f}, false},
    {"turned, spun about its frozen x axis", kQuarterAboutY, kFreezeRotationX, kFreezeRotationX,
     {2.0f, 0.0f, 0.0f}, false},
    {"tilted, spun about its frozen y axis", kTilt, kFreezeRotationY, kFreezeRotationY, {0.0f, 2.0f, 0.0f}, false},
    {"turned, spun about its frozen z axis", kQuarterAboutX, kFreezeRotationZ, kFreezeRotationZ,
     {0.0f, 0.0f, 2.0f}, false},
    {"z frozen before, x added after", kQuarterAboutX, kFreezeRotationZ, kFreezeRotationZ | kFreezeRotationX,
     {0.0f, 0.0f, 2.0f}, false},
    {"spun about a free axis", Quaternionf::identity, 0, kFreezeRotationY, {2.0f, 0.0f, 0.0f}, true},
};

// The body's spin along its own axis.
float SpinAbout(const Rigidbody& body, const Vector3f& axisInBodyAxes)
{
    // The angular velocity is in world axes, so the body axis is first turned into the world by
    // the current rotation. Normalising the axis makes the result the spin itself, in radians per
    // second.
    return Dot(RotateVectorByQuat(body.GetRotation(), Normalize(axisInBodyAxes)), body.GetAngularVelocity());
}
} // namespace

TEST_F(RigidbodyTest, AFrozenRotationAxisLosesItsSpinThroughSteps)
{
    SetRenderingTimeSource(&FiftyHertz);
    for (const FrozenSpinCase& c : kFrozenSpinCases)
    {
        SCOPED_TRACE(c.what);
        GameObject& object = MakeObject("box", Listener::kNone);
        object.GetTransform().SetRotation(c.turn);
        // Three different sides give three different moments of inertia, which is why a free spin
        // can wander between the axes.
        AddComponent<BoxCollider>(object).SetSize(Vector3f(1.0f, 2.0f, 3.0f));
        Rigidbody& body = AddComponent<Rigidbody>(object);
        // With gravity and drag off, spin can be lost only through the freeze.
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        body.SetConstraints(c.frozenBeforeSpin);
        // The setter takes world axes, so the spin given in body axes is turned along with the
        // box.
        body.SetAngularVelocity(RotateVectorByQuat(c.turn, c.spinInBodyAxes));
        body.SetConstraints(c.frozenAfterSpin);
        // Checked right after a freeze that came after the spin, then
        // after every step.
        const bool frozenAfterSpinning = c.frozenAfterSpin != c.frozenBeforeSpin;
        // When both masks are the same, one step runs before the first check, so these rows are
        // judged only on what the simulation leaves.
        if (!frozenAfterSpinning)
            FixedUpdatePhysics();
        // Checks before stepping, so the first pass sees the state left by the lines above and the
        // last one the state after 20 more steps.
        for (int step = 0; step <= 20; ++step)
        {
            const float spin = SpinAbout(body, c.spinInBodyAxes);
            // Untouched by the freeze; the steps then trade some of it
            // with the other free axis.
            if (c.spinKept)
                EXPECT_GT(spin, step == 0 ? 1.999f : 1.0f) << "step " << step;
            else
                EXPECT_LT(std::fabs(spin), 1e-4f) << "step " << step;
            FixedUpdatePhysics();
        }
    }
    SetRenderingTimeSource(nullptr);
}

// A tilted crate dropped on the ground lands on an edge, off its centre;
// with its rotation frozen it rests on that edge and still falls asleep.
TEST_F(RigidbodyTest, ABodyWithFrozenRotationLandingOnAnEdgeStaysTiltedAndSleeps)
{
    SetRenderingTimeSource(&FiftyHertz);
    GameObject& ground = MakeObject("ground", Listener::kNone);
    AddComponent<BoxCollider>(ground).SetSize(Vector3f(40.0f, 1.0f, 40.0f));
    GameObject& crate = MakeObject("crate", Listener::kNone);
    // About 29 degrees, so the crate meets the ground with an edge and the contact lies to one
    // side of its centre. Unfrozen, it would be turned by that.
    const Quaternionf tilt = AxisAngleToQuaternion({0.0f, 0.0f, 1.0f}, 0.5f);
    crate.GetTransform().SetPosition(Vector3f(0.0f, 2.0f, 0.0f));
    crate.GetTransform().SetRotation(tilt);
    AddComponent<BoxCollider>(crate);
    Rigidbody& body = AddComponent<Rigidbody>(crate);
    body.SetConstraints(kFreezeRotation);
    // Up to 8 s. Reaching sleep shows that the frozen rotation does not leave the body restless on
    // its edge.
    for (int step = 0; step < 400 && !body.IsSleeping(); ++step)
        FixedUpdatePhysics();
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_LT(AngleBetween(crate.GetTransform().GetRotation(), tilt), 1e-3f);
    // On its edge the centre stands 0.5 * (cos 0.5 + sin 0.5), about 0.68, above the ground's top
    // at 0.5. It therefore rests near 1.18, well below the 2.0 it started from.
    EXPECT_LT(crate.GetTransform().GetPosition().y, 1.5f) << "it fell onto the ground";
    SetRenderingTimeSource(nullptr);
}
