// The tutorial's steps in the run controller, with the scene's runner.

#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include "game/gameplay/PowerUpTypes.h"
#include "game/gameplay/RunController.h"
#include "platform/brisol/New.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"

#include <gtest/gtest.h>

namespace
{
using Game::GameController;

class TutorialTest : public RunnerFrameTest
{
protected:
    void SetUp() override
    {
        RunnerFrameTest::SetUp();
        controller = Make("GameController")->AddComponent<GameController>();
        Step();
        runner->run = &run;
        runner->minimumSpeed = 1.0f;
        StartOn(track[0], 12.0f);
        Step();
        controller->tutorial = true;
    }

    FixtureTrack track{10, 40.0f, 8};
    brisol::Ref<GameController> controller;
};

// Step 6 is done only with a power-up: without one the runner dies (cause
// -1), the meter gets 200 and the step stays; with one step 7 is skipped.
TEST_F(TutorialTest, StepSixWantsAPowerUp)
{
    controller->tutorialStep = 6;
    controller->tutorialStepReady = true;
    controller->AdvanceTutorial();
    EXPECT_EQ(controller->tutorialStep, 6);
    EXPECT_EQ(runner->powerMeter, 200.0f);
    Step(3);
    EXPECT_TRUE(runner->IsDead);
    EXPECT_EQ(runner->DeathCause, -1);

    controller->tutorialPowerUpUsed = true;
    controller->runTime = 1.0f;
    controller->AdvanceTutorial();
    EXPECT_EQ(controller->tutorialStep, 8);
    EXPECT_FALSE(controller->tutorialStepReady);
}

// Using the power-up at step 6 is the step done there and then, whether or
// not its prompt has gone: step 7 is skipped. Outside step 6 a use moves
// nothing on.
TEST_F(TutorialTest, UsingThePowerUpAtStepSixMovesTheTutorialOnAtOnce)
{
    struct Case
    {
        int32_t step;
        int32_t after;
    };
    controller->runTime = 1.0f;
    for (const Case c : {Case{6, 8}, Case{5, 5}})
    {
        controller->tutorialStep = c.step;
        controller->tutorialStepReady = false;
        const brisol::Ref<Game::MagnetPowerUp> magnet = brisol::New<Game::MagnetPowerUp>();
        controller->heldPowerUp = magnet;
        runner->powerMeter = static_cast<float>(runner->powerMeterMaximum);
        controller->TryActivatePowerUp();
        EXPECT_TRUE(magnet->Active) << c.step;
        EXPECT_EQ(controller->tutorialStep, c.after) << c.step;
        controller->heldPowerUp = nullptr;
    }
}

// A failure at step 3 waits 1.1 s and takes up step 2; steps 1 and 7 (set
// back to 6) come back after 0.1 s.
TEST_F(TutorialTest, AFailedStepIsTriedAgainFromTheOneBefore)
{
    struct Case
    {
        int32_t step;
        float delay;
        int32_t retried;
    };
    for (const Case c : {Case{3, 1.1f, 2}, Case{1, 0.1f, 0}, Case{7, 0.1f, 5}})
    {
        controller->tutorialStep = c.step;
        EXPECT_FLOAT_EQ(controller->TutorialFailureDelay(), c.delay) << c.step;
        controller->RetryTutorialStep();
        EXPECT_EQ(controller->tutorialStep, c.retried) << c.step;
        EXPECT_EQ(controller->tutorialCheckpoint, c.retried) << c.step;
    }
}

// The second try of step 4 shows its hint in the later window.
TEST_F(TutorialTest, TheSecondTryOfStepFourUsesTheLaterWindow)
{
    controller->tutorialStep = 4;
    controller->RetryTutorialStep();
    EXPECT_TRUE(controller->tutorialSecondTry);
    struct Case
    {
        float travel;
        bool first, second;
    };
    for (const Case c : {Case{700.0f, true, false}, Case{698.0f, false, false}, Case{728.0f, false, true},
                         Case{732.0f, false, false}})
    {
        EXPECT_EQ(GameController::TravelHintShown(c.travel, false), c.first) << c.travel;
        EXPECT_EQ(GameController::TravelHintShown(c.travel, true), c.second) << c.travel;
    }
}

// Completion ends the tutorial and sets the distance to 29 whatever it was.
TEST_F(TutorialTest, CompletionSetsTheDistanceTo29)
{
    controller->distance = 812.5f;
    controller->tutorialStep = 9;
    controller->AdvanceTutorial();
    EXPECT_FALSE(controller->tutorial);
    EXPECT_EQ(controller->distance, 29.0f);
}

// A death in a tutorial run is not the end of the run: after the step's
// delay the controller takes up the step before it, and no revive prompt
// comes. At step 3 that is step 2, 1.1 s after the death; at step 1 step 0,
// after 0.1 s.
TEST_F(TutorialTest, ADeathInTheTutorialTakesUpTheStepBeforeAfterItsDelay)
{
    struct Case
    {
        int32_t step;
        int framesBefore; // the delay not yet over
        int framesAfter;  // the delay over
        int32_t retried;
    };
    RecordingUi ui;
    controller->links.ui = &ui;
    for (const Case c : {Case{3, 60, 10, 2}, Case{1, 4, 4, 0}})
    {
        controller->runOver = controller->runOverHandled = false;
        controller->runOverDelay = 0.0f;
        runner->IsDead = runner->IsStopped = false;
        controller->tutorialStep = c.step;
        runner->Die(0, 0.0f);
        for (int guard = 0; guard < 30 && !runner->IsDead; ++guard)
            Step();
        ASSERT_TRUE(runner->IsDead) << c.step;
        Step(c.framesBefore);
        EXPECT_EQ(controller->tutorialStep, c.step) << "before the delay is over";
        EXPECT_FALSE(controller->runOver) << c.step;
        Step(c.framesAfter);
        EXPECT_EQ(controller->tutorialStep, c.retried) << c.step;
        EXPECT_EQ(controller->tutorialCheckpoint, c.retried) << c.step;
        EXPECT_EQ(controller->runState, 2) << c.step;
        EXPECT_FALSE(controller->retryAfterRunOver) << c.step;
    }
    EXPECT_TRUE(ui.revivePrompts.empty());
}
} // namespace
