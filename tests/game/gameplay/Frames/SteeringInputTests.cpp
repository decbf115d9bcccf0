#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include "game/gameplay/SteeringInput.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// A scheme whose axis the test sets.
class FixedAxisSteering : public Game::SteeringInput
{
    BRISOL_CLASS(FixedAxisSteering, Game::SteeringInput)

public:
    float ReadAxis() override { return axis; }
    float axis = 0.0f;
};

BRISOL_REGISTER(FixedAxisSteering, "Bilm", "Tests")
void FixedAxisSteering::Bind(brisol::ClassBuilder<FixedAxisSteering>&) {}

class SteeringInputTest : public RunnerFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<FixedAxisSteering>();
        RunnerFrameTest::SetUp();
        steering = Make("Input")->AddComponent<FixedAxisSteering>();
        Step();
    }

    brisol::Ref<FixedAxisSteering> steering;
};

// The steering value is -(sensitivity + 0.5) x tilt gain x axis x |axis|,
// clamped to [-1, 1]; the unclamped value is kept.
TEST_F(SteeringInputTest, SteeringFollowsTheAxisSquaredAndIsClamped)
{
    struct Case
    {
        float axis;
        float steer;
        float unclamped;
    };
    steering->sensitivity = 0.5f;
    for (const Case c : {Case{0.2f, -0.8f, -0.8f}, Case{0.3f, -1.0f, -1.8f}, Case{-0.1f, 0.2f, 0.2f}})
    {
        steering->axis = c.axis;
        EXPECT_NEAR(steering->GetSteering(false), c.steer, 1e-5f) << c.axis;
        EXPECT_NEAR(Game::SteeringInput::LastSteer(), c.unclamped, 1e-5f) << c.axis;
    }
    EXPECT_EQ(steering->GetSteering(true), 0.0f) << "held still by the intro";
}

// While the runner stumbles, steering is the runner's own lateral input.
TEST_F(SteeringInputTest, AStumblingRunnerKeepsItsLateralInput)
{
    // The preferences outlive a test: the sensitivity is set, not read.
    steering->sensitivity = 0.5f;
    steering->axis = 0.2f;
    runner->LateralInput = 0.3f;
    runner->IsStumbling = true;
    EXPECT_FLOAT_EQ(steering->GetSteering(false), 0.3f);
    runner->IsStumbling = false;
    runner->PendingStumble = true;
    EXPECT_FLOAT_EQ(steering->GetSteering(false), 0.3f);
    runner->PendingStumble = false;
    EXPECT_NEAR(steering->GetSteering(false), -0.8f, 1e-5f);
}

// The sensitivity set by the player is what the next scheme starts with.
TEST_F(SteeringInputTest, TheSensitivityIsKeptInThePreferences)
{
    steering->set_Sensitivity(0.8f);
    const brisol::Ref<FixedAxisSteering> next = Make("Next")->AddComponent<FixedAxisSteering>();
    Step();
    EXPECT_FLOAT_EQ(next->get_Sensitivity(), 0.8f);
}

// A sensitivity that is not a number, set or found in the preferences file,
// is never taken: the steering would be no number either.
TEST_F(SteeringInputTest, ASensitivityThatIsNoNumberIsRefused)
{
    steering->set_Sensitivity(0.8f);
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        steering->set_Sensitivity(bad);
        EXPECT_FLOAT_EQ(steering->get_Sensitivity(), 0.8f) << bad;
    }
    OrvexEngine::PlayerPrefs::SetFloat(brisol::NewStringFromUTF8("SteeringSensitivity"),
                                       std::numeric_limits<float>::quiet_NaN());
    const brisol::Ref<FixedAxisSteering> next = Make("Next")->AddComponent<FixedAxisSteering>();
    Step();
    EXPECT_FLOAT_EQ(next->get_Sensitivity(), 0.5f);
    next->axis = 0.2f;
    EXPECT_NEAR(next->GetSteering(false), -0.8f, 1e-5f);
    steering->set_Sensitivity(0.5f);
}

// Resetting drops every request and timer.
TEST_F(SteeringInputTest, ResetClearsEveryRequest)
{
    steering->StepLeft(false);
    steering->jumpRequest = steering->slideRequest = steering->recentTurn = true;
    steering->jumpRequestTime = steering->recentTurnTime = 0.3f;
    steering->ResetRequests();
    EXPECT_FALSE(steering->turnLeftRequest || steering->turnRightRequest || steering->jumpRequest ||
                 steering->slideRequest || steering->recentTurn);
    EXPECT_EQ(steering->jumpRequestTime + steering->recentTurnTime + steering->turnRequestTime, 0.0f);
}
} // namespace
