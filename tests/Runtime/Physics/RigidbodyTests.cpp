#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "tests/Runtime/Physics/PhysicsTestFixture.h"
#include "tests/support/OlderRecordRead.h"

#include <gtest/gtest.h>

namespace
{
using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FrozenAxesLoseTheirVelocity)
{
    GameObject& object = MakeObject("body", Listener::kNone);
    Rigidbody& body = AddComponent<Rigidbody>(object);
    ASSERT_NE(body.GetActor(), nullptr);
    body.SetConstraints(kFreezePositionY);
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
    body.MoveRotation(Quaternionf(0.0f, 0.0f, 0.0f, 2.0f));
    body.SetRotation(Quaternionf(0.0f, 0.0f, 0.0f, NAN));
    EXPECT_EQ(log.TakeMessages(), (std::vector<std::string>{"Rotation quaternions must be unit length.",
                                                            "Rotation quaternions must be unit length."}));
    EXPECT_EQ(body.GetRotation(), before);
}

TEST_F(RigidbodyTest, MassIsKeptWithinItsBounds)
{
    GameObject& object = MakeObject("body", Listener::kNone);
    Rigidbody& body = AddComponent<Rigidbody>(object);
    const struct
    {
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
    ASSERT_TRUE(body.GetActor()->GetKinematicTarget(target));
    EXPECT_EQ(target.p.y, 1.0f);
    EXPECT_FALSE(body.GetKeepTransform());
}

TEST_F(RigidbodyTest, AnInactiveBodyKeepsItsActorOutOfTheScene)
{
    GameObject& object = MakeObject("body", Listener::kNone);
    Rigidbody& body = AddComponent<Rigidbody>(object);
    BoxCollider& box = AddComponent<BoxCollider>(object);
    EXPECT_EQ(box.GetAttachedRigidbody(), &body);
    EXPECT_TRUE(body.IsInScene());
    EXPECT_EQ(GetPhysicsScene()->GetActorCount(physicskit::kActorRigidDynamic), 1u);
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
    EXPECT_EQ(body.GetConstraints(), 112);
    stored.m_FreezeRotation = false;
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
        transfer.SetVersion(2);
        TRANSFER(m_Mass);
    }
};

TEST_F(RigidbodyTest, AStoredMassIsBroughtWithinItsBoundsBeforeAwake)
{
    const struct
    {
        float stored, kept;
    } cases[] = {{0.0f, 1e-7f}, {NAN, 1e-7f}, {-INFINITY, 1e-7f}, {1e12f, 1e9f}, {INFINITY, 1e9f}, {3.0f, 3.0f}};
    for (const auto& c : cases)
    {
        StoredMassRecord stored;
        stored.m_Mass = c.stored;
        Rigidbody& body = Produce<Rigidbody>();
        SafeReadOlderRecord(stored, body);
        body.CheckConsistency();
        EXPECT_EQ(body.GetMass(), c.kept) << c.stored;
    }
}
} // namespace
