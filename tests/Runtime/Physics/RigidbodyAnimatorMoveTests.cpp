/*
 * Sends animator moves to a Rigidbody as messages and checks how the body follows: a kinematic
 * body is placed at once, a dynamic one is given a velocity and left to the simulation. Record
 * builds a move and Send delivers a copy and hands it back, so a test can see whether the body
 * marked it as taken. The blend of animated and existing velocity is also checked on its own,
 * through AnimatorMoveVelocity, without a body. The fixture supplies the 0.02 s step by which a
 * position delta becomes a velocity.
 */
#include "Runtime/Animator/AnimatorMoveData.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/Physics/PhysicsStep.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/RigidbodyAnimatorMove.h"
#include "tests/Runtime/Physics/PhysicsTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Pi in radians; the tests use half of it, a quarter turn.
constexpr float kHalfTurn = 3.14159265f;

RenderingTime FixedStep()
{
    return RenderingTime{0.0, 0.02f, 50.0f};
}

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation up to sign.
void ExpectSameRotation(const Quaternionf& actual, const Quaternionf& expected)
{
    // A quaternion and its negative describe the same rotation, so only the size of the dot
    // product counts. It is 1 for equal unit rotations and about 0.707 for two that are 90 degrees
    // apart.
    const float dot =
        actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f);
}

// A body whose animator moves it; the fixed step's clock runs.
class RigidbodyAnimatorMove : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        SetRenderingTimeSource(&FixedStep);
    }
    void TearDown() override
    {
        SetRenderingTimeSource(nullptr);
        PhysicsTest::TearDown();
    }

    // A body at (1, 10, 0) with no collider, so only gravity and the move sent can affect it.
    Rigidbody& MakeBody(bool kinematic)
    {
        GameObject& object = MakeObject("body", Listener::kNone);
        object.GetTransform().SetPosition(Vector3f(1.0f, 10.0f, 0.0f));
        Rigidbody& body = AddComponent<Rigidbody>(object);
        body.SetIsKinematic(kinematic);
        return body;
    }

    // Sent as the animator sends it.
    static AnimatorMoveData Send(Rigidbody& body, const AnimatorMoveData& record)
    {
        // The payload is a pointer to this local copy. The receiver writes into it, which is how
        // the changed taken flag gets back to the caller while the record passed in stays as it
        // was.
        AnimatorMoveData move = record;
        MessageData data = MessageData::FromPayload(&move, kMessageDataAnimatorMove);
        body.GetGameObject().SendMessage(kOnAnimatorMoveBuiltin, data);
        return move;
    }

    static AnimatorMoveData Record(float weight, float4 delta, const Quaternionf& rotation)
    {
        AnimatorMoveData move;
        // 0 takes the vertical velocity from the animation, 1 keeps the body's own.
        move.gravityWeight = weight;
        move.deltaPosition = delta;
        move.rootRotation = float4{rotation.x, rotation.y, rotation.z, rotation.w};
        return move;
    }

    const Quaternionf m_Turned = AxisAngleToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), kHalfTurn / 2.0f);
};

TEST_F(RigidbodyAnimatorMove, AKinematicBodyIsPlacedByTheDeltaAndTurnedToTheRotation)
{
    Rigidbody& body = MakeBody(true);
    const AnimatorMoveData move = Send(body, Record(0.0f, {0.5f, 0.0f, -2.0f, 0.0f}, m_Turned));
    EXPECT_TRUE(move.taken);
    // The start plus the delta: (1 + 0.5, 10 + 0, 0 - 2).
    ExpectNear(body.GetPosition(), {1.5f, 10.0f, -2.0f});
    ExpectSameRotation(body.GetRotation(), m_Turned);
    EXPECT_EQ(body.GetVelocity(), Vector3f(0.0f, 0.0f, 0.0f)) << "placed, not pushed";

    // The simulation keeps it there: the kinematic target went with it.
    FixedUpdatePhysics();
    ExpectNear(body.GetPosition(), {1.5f, 10.0f, -2.0f});
}

TEST_F(RigidbodyAnimatorMove, ADynamicBodyIsGivenTheVelocityThatCarriesItThere)
{
    Rigidbody& body = MakeBody(false);
    const AnimatorMoveData move = Send(body, Record(0.0f, {0.02f, 0.04f, 0.0f, 0.0f}, m_Turned));
    EXPECT_TRUE(move.taken);
    // The delta over the step: 0.02 / 0.02 = 1 and 0.04 / 0.02 = 2. The rotation, unlike the
    // position, is applied at once.
    ExpectNear(body.GetVelocity(), {1.0f, 2.0f, 0.0f});
    ExpectSameRotation(body.GetRotation(), m_Turned);
    // Moved by the simulation, not placed.
    ExpectNear(body.GetPosition(), {1.0f, 10.0f, 0.0f});

    // With no weight left to gravity, the force sent with the move cancels
    // it over the step.
    FixedUpdatePhysics();
    EXPECT_NEAR(body.GetVelocity().y, 2.0f, 1e-3f);
    // One step at the kept speed: 10 + 2 * 0.02 = 10.04.
    EXPECT_NEAR(body.GetPosition().y, 10.0f + 2.0f * 0.02f, 1e-3f);
}

TEST_F(RigidbodyAnimatorMove, ARecordAlreadyTakenLeavesTheBodyAlone)
{
    for (const bool kinematic : {true, false})
    {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        Rigidbody& body = MakeBody(kinematic);
        AnimatorMoveData record = Record(0.0f, {3.0f, 3.0f, 3.0f, 0.0f}, m_Turned);
        // Marked beforehand, as if another receiver had already handled the move. Position,
        // velocity and rotation must then all stay as they were.
        record.taken = true;
        Send(body, record);
        ExpectNear(body.GetPosition(), {1.0f, 10.0f, 0.0f});
        EXPECT_EQ(body.GetVelocity(), Vector3f(0.0f, 0.0f, 0.0f));
        ExpectSameRotation(body.GetRotation(), Quaternionf::identity);
    }
}

// The vertical part is the body's own up: a body on its side blends its
// world x, not its world y.
TEST(AnimatorMoveVelocity, TheBodysVerticalVelocityIsKeptByTheGravityWeight)
{
    const Quaternionf upright = Quaternionf::identity;
    const Quaternionf onItsSide = AxisAngleToQuaternion(Vector3f(0.0f, 0.0f, 1.0f), kHalfTurn / 2.0f);
    const struct
    {
        // The delta (0.1, 0.2, 0.3) at 10 steps a second is an animated velocity of (1, 2, 3) in
        // each case. At weight 0.5 the vertical part is 0.5 * 2 + 0.5 * -2 = 0, while the current
        // sideways velocity of 5 is dropped.
        const char* name;
        float weight;
        Quaternionf rotation;
        Vector3f current;
        Vector3f expected;
    } cases[] = {
        {"follows the animation", 0.0f, upright, {0.0f, -7.0f, 0.0f}, {1.0f, 2.0f, 3.0f}},
        {"falls as before", 1.0f, upright, {0.0f, -7.0f, 0.0f}, {1.0f, -7.0f, 3.0f}},
        {"half and half", 0.5f, upright, {5.0f, -2.0f, 5.0f}, {1.0f, 0.0f, 3.0f}},
        // Its up is world -x: world x blends, world y follows the animation.
        {"on its side", 1.0f, onItsSide, {-4.0f, -7.0f, 0.0f}, {-4.0f, 2.0f, 3.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectNear(AnimatorMoveVelocity({0.1f, 0.2f, 0.3f}, 10.0f, c.weight, c.rotation, c.current),
                   c.expected);
    }
}
} // namespace
