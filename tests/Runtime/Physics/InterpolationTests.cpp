/*
 * Steps a falling body once, then sets the frame clock by hand and checks which pose its transform
 * shows. FixedStep supplies the step length and Clock the time of the last step, so the share of a
 * step that has passed follows from g_FrameTime alone. A second test checks that the manager's
 * list of interpolated bodies follows a body's mode and its deactivation.
 */
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/Physics/PhysicsStep.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/RigidbodyInterpolation.h"
#include "tests/Runtime/Physics/PhysicsTestFixture.h"

#include <gtest/gtest.h>

namespace
{
double g_FrameTime = 0.0;

RenderingTime FixedStep()
{
    return RenderingTime{0.0, 0.02f, 50.0f};
}

// The last fixed step ran at 1.0; the frame is g_FrameTime.
DelayedCallClock Clock()
{
    DelayedCallClock clock;
    clock.fixedTime = 1.0;
    clock.dynamicTime = g_FrameTime;
    clock.activeTime = g_FrameTime;
    return clock;
}

class InterpolationTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        SetRenderingTimeSource(&FixedStep);
        SetDelayedCallClockReader(&Clock);
    }
    void TearDown() override
    {
        // Both hooks point at functions of this test, so they are taken out again before the base
        // tears down and cannot reach later tests.
        SetDelayedCallClockReader(nullptr);
        SetRenderingTimeSource(nullptr);
        PhysicsTest::TearDown();
    }
};

TEST_F(InterpolationTest, AFrameOnAFixedStepShowsThePreviousPoseAndAFullStepLaterTheSimulatedOne)
{
    GameObject& object = MakeObject("body", Listener::kNone);
    object.GetTransform().SetPosition(Vector3f(0.0f, 10.0f, 0.0f));
    Rigidbody& body = AddComponent<Rigidbody>(object);
    body.SetInterpolation(1);
    body.SetVelocity(Vector3f(0.0f, -5.0f, 0.0f));
    FixedUpdatePhysics();
    const float simulated = body.GetPosition().y;
    ASSERT_LT(simulated, 10.0f);

    g_FrameTime = 1.0;
    InterpolateRigidbodies();
    EXPECT_EQ(object.GetTransform().GetPosition().y, 10.0f);
    // 0.05 s past the step is 2.5 steps of 0.02 s, so the blend has to stop at the simulated pose
    // instead of running beyond it.
    g_FrameTime = 1.05;
    InterpolateRigidbodies();
    EXPECT_EQ(object.GetTransform().GetPosition().y, simulated);

    // A teleport is kept until the next step.
    body.SetPosition(Vector3f(0.0f, 20.0f, 0.0f));
    object.GetTransform().SetPosition(Vector3f(0.0f, 20.0f, 0.0f));
    // At the step's own time the blend would show the previous pose, 10.0, so reading 20.0 means
    // the teleport replaced it.
    g_FrameTime = 1.0;
    InterpolateRigidbodies();
    EXPECT_EQ(object.GetTransform().GetPosition().y, 20.0f);
}

TEST_F(InterpolationTest, OnlyBodiesInTheSceneWithInterpolationHaveANode)
{
    GameObject& object = MakeObject("body", Listener::kNone);
    Rigidbody& body = AddComponent<Rigidbody>(object);
    EXPECT_TRUE(m_Manager->GetInterpolatedBodies().IsEmpty());
    body.SetInterpolation(2);
    EXPECT_FALSE(m_Manager->GetInterpolatedBodies().IsEmpty());
    body.Deactivate(kNormalDeactivate);
    EXPECT_TRUE(m_Manager->GetInterpolatedBodies().IsEmpty());
}
} // namespace
