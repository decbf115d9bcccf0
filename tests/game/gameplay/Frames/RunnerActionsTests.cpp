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

// A junction piece that answers its junction node as the run controller
// does: the runner is told of the node with whatever request it holds.
class JunctionPiece : public FixturePiece
{
public:
    void SetReachedNode(int node) override
    {
        FixturePiece::SetReachedNode(node);
        if (node == 1 && runner != nullptr)
            runner->ApplyTurnRequest(this, node);
    }
    Game::PlayerCharacter* runner = nullptr;
};

// At a junction without a turn request the runner goes on straight past the
// junction (towards the wall behind it) rather than round the corner, and a
// request it holds there turns it; a boosted runner keeps to the path. The
// walk never loops on the junction node.
TEST_F(RunnerActionsTest, AJunctionWithoutATurnSendsTheRunnerStraightOn)
{
    struct Case
    {
        bool request;
        bool boosted;
        bool turned;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}})
    {
        JunctionPiece junction;
        junction.runner = runner.Get();
        junction.turn = junction.rightTurn = true;
        junction.points = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {10.0f, 0.0f, 10.0f}};
        junction.length = 20.0f;
        StartOn(&junction, 12.0f);
        runner->IsBoosted = c.boosted;
        if (c.request)
            runner->TurnRight();
        Step(60);
        const Vector3 at = runner->get_transform()->get_position();
        if (c.turned)
        {
            EXPECT_GT(at.x, 1.0f) << c.request << c.boosted;
            EXPECT_NEAR(at.z, 10.0f, 0.5f) << c.request << c.boosted;
        }
        else
        {
            EXPECT_NEAR(at.x, 0.0f, 1e-3f);
            EXPECT_GT(at.z, 12.0f) << "on past the junction";
        }
        runner->IsBoosted = false;
        run.startPiece = nullptr;
        runner->CurrentPiece = nullptr;
    }
}
} // namespace
