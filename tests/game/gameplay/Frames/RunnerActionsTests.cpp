#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
class RunnerActionsTest : public RunnerFrameTest
{
protected:
    void SetUp() override
    {
        RunnerFrameTest::SetUp();
        runner->minimumSpeed = 1.0f;
        StartOn(track[0], 12.0f);
        Step();
    }

    FixtureTrack track{10, 40.0f, 8};
};

// A slide lasts its speed times 0.07 s, at most 0.75 s; a long one 15 s.
TEST_F(RunnerActionsTest, SlideDurationFollowsTheSpeed)
{
    struct Case
    {
        float speed;
        bool longSlide;
        float duration;
    };
    for (const Case c : {Case{20.0f, false, 0.75f}, Case{5.0f, false, 0.35f}, Case{5.0f, true, 15.0f}})
    {
        runner->EndSlide();
        runner->SetSpeed(c.speed);
        ASSERT_TRUE(runner->Slide(c.longSlide));
        EXPECT_NEAR(runner->slideDuration, c.duration, 1e-5f) << c.speed;
    }
}

// The slide ends by itself once its time is up.
TEST_F(RunnerActionsTest, ASlideEndsAfterItsDuration)
{
    runner->SetSpeed(5.0f);
    ASSERT_TRUE(runner->Slide(false));
    Step(18);
    EXPECT_TRUE(runner->IsSliding);
    Step(6);
    EXPECT_FALSE(runner->IsSliding);
}

// A jump while sliding ends the slide and is accepted; a second jump in the
// air is refused.
TEST_F(RunnerActionsTest, AJumpEndsASlide)
{
    ASSERT_TRUE(runner->Slide(false));
    EXPECT_TRUE(runner->Jump(0.0f));
    EXPECT_FALSE(runner->IsSliding);
    EXPECT_TRUE(runner->IsJumping);
    EXPECT_FALSE(runner->Jump(0.0f));
    EXPECT_FALSE(runner->Slide(false));
}

// The take-off speed is the run speed clamped to the jump speed bounds.
TEST_F(RunnerActionsTest, TakeOffSpeedIsClampedToTheJumpBounds)
{
    runner->jumpSpeedMinimum = 3.0f;
    runner->jumpSpeedMaximum = 8.0f;
    runner->SetSpeed(12.0f);
    ASSERT_TRUE(runner->Jump(0.0f));
    EXPECT_FLOAT_EQ(runner->verticalSpeed, 8.0f);
}

// A delayed jump is accepted at once and taken off when its delay runs out.
TEST_F(RunnerActionsTest, ADelayedJumpIsAcceptedAtOnceAndTakenLater)
{
    EXPECT_TRUE(runner->Jump(0.2f));
    EXPECT_FALSE(runner->IsJumping);
    Step(11);
    EXPECT_FALSE(runner->IsJumping);
    Step(2);
    EXPECT_TRUE(runner->IsJumping);
}

// With a pull downwards the runner rises, falls back and lands on the path.
TEST_F(RunnerActionsTest, AJumpRisesAndLandsBackOnThePath)
{
    runner->gravity = -40.0f;
    runner->jumpSpeedMinimum = runner->jumpSpeedMaximum = 10.0f;
    ASSERT_TRUE(runner->Jump(0.0f));
    float peak = 0.0f;
    int frames = 0;
    while (runner->IsJumping && frames < 120)
    {
        Step();
        peak = std::max(peak, runner->get_transform()->get_position().y);
        ++frames;
    }
    EXPECT_FALSE(runner->IsJumping);
    EXPECT_GT(peak, 0.5f);
    EXPECT_NEAR(runner->get_transform()->get_position().y, 0.0f, 1e-4f);
    EXPECT_FALSE(runner->IsDead || runner->IsFalling);
}

// A stumble slows the runner and ends the held power-up; one within the
// stumble window after the last (or within 3 s of the set-up) slows nothing.
TEST_F(RunnerActionsTest, AFirstStumbleSlowsTheRunner)
{
    runner->SetSpeed(20.0f);
    runner->Stumble(0.0f, false);
    EXPECT_NEAR(runner->GetSpeed(), 20.0f, 1e-5f) << "within 3 s of the set-up";

    runner->TimeSinceStumble = 10.5f;
    runner->Stumble(0.0f, false);
    EXPECT_NEAR(runner->GetSpeed(), 18.5f, 1e-4f);
    EXPECT_TRUE(runner->IsStumbling);
    EXPECT_EQ(run.calls, (std::vector<std::string>{"AddStumble", "EndPowerUp"}));
    EXPECT_FALSE(runner->Jump(0.0f));
    Step(32);
    EXPECT_FALSE(runner->IsStumbling);
}

// A turn request is kept for the junction even when its animation may not
// play, and taking it faces the runner along the new path.
TEST_F(RunnerActionsTest, ATurnRequestIsAppliedAtANode)
{
    runner->IsJumping = true;
    runner->TurnLeft();
    EXPECT_TRUE(runner->TurnLeftRequested);
    runner->IsJumping = false;

    FixturePiece turn;
    turn.turn = true;
    turn.alternate = {{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}};
    runner->TurnRight();
    runner->PathNodeIndex = 0;
    runner->ApplyTurnRequest(&turn, 1);
    EXPECT_TRUE(turn.useAlternate);
    EXPECT_NEAR(runner->Direction.x, 1.0f, 1e-5f);
    EXPECT_NEAR(runner->Velocity.x, 12.0f, 1e-4f);
    EXPECT_TRUE(runner->HasTurnedOnPiece);
    EXPECT_FALSE(runner->TurnLeftRequested || runner->TurnRightRequested);
}
} // namespace
