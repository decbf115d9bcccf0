// The run controller against what a broken part or a hostile handler hands
// it: positions that are no number, travel too long to count, a score
// multiplier near the int range, and run events raised from inside the
// handlers of others.
#include "game/gameplay/RunController.h"
#include "game/screens/UIManager.h"
#include "platform/brisol/Closure.h"
#include "scriptapi/Time.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"
#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace
{
using Game::GameController;
using OrvexEngine::Time;

constexpr double kFrame = 1.0 / 60.0;

class MultipliedRunner : public FakeRunner
{
public:
    int32_t ScoreMultiplier() override { return multiplier; }
    int32_t multiplier = 1;
};

// A HUD whose confirm callback runs what the test gives it, as a screen's
// callback might call back into the run.
class CallbackHud : public RecordingHud
{
public:
    void RunConfirmCallback() override
    {
        RecordingHud::RunConfirmCallback();
        if (callback)
            std::exchange(callback, nullptr)();
    }
    std::function<void()> callback;
};

class RunHostileTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        controller = Make("GameController")->AddComponent<GameController>();
        controller->links = {&runner, &hud, &ui, &records};
        Frame(kFrame);
        controller->PrepareRun();
        controller->StartRun();
        Frame(kFrame);
    }

    void TearDown() override
    {
        if (extraPauseHandler)
            Game::UIManager::remove_RunPaused(extraPauseHandler);
        GameFrameTest::TearDown();
    }

    // Real frames until the countdown lets play go on; answers their count.
    int32_t FramesUntilResumed(int32_t limit = 1000)
    {
        for (int32_t frames = 1; frames <= limit; ++frames)
        {
            Frame(0.25);
            if (!controller->resuming)
                return frames;
        }
        return -1;
    }

    brisol::Ref<GameController> controller;
    MultipliedRunner runner;
    CallbackHud hud;
    RecordingUi ui;
    FakeRecords records;
    brisol::Ref<Game::RunEventHandler> extraPauseHandler;
};

// A runner whose position is no number, or which jumps further in a frame
// than any finite distance counts, spoils neither the distance, the shown
// distance nor the score: the next ordinary frame counts as usual.
TEST_F(RunHostileTest, NonFinitePositionsOrHugeJumpsLeaveTheCountingIntact)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    for (const float spoilt : {kNaN, std::numeric_limits<float>::infinity(), 1.0e30f})
    {
        SCOPED_TRACE(spoilt);
        runner.previousZ = runner.z;
        runner.z = spoilt;
        Frame(kFrame);
        EXPECT_TRUE(std::isfinite(controller->distance));
        EXPECT_TRUE(std::isfinite(controller->scoreRemainder));
        EXPECT_GE(runner.score, 0);

        runner.z = runner.previousZ = 0.0f;
        const float before = controller->distance;
        const int32_t score = runner.score;
        runner.Advance(1.0f);
        Frame(kFrame);
        EXPECT_NEAR(controller->distance - before, 4.5f, 1e-3f);
        EXPECT_GE(runner.score - score, 8);
        EXPECT_EQ(hud.shownDistance, static_cast<int32_t>(controller->distance));
    }
}

// Points for a long frame times a large multiplier stay within the int
// range instead of wrapping round to a negative score.
TEST_F(RunHostileTest, ALargeMultiplierSaturatesThePointsOfAFrame)
{
    runner.multiplier = 1 << 20;
    runner.Advance(100.0f); // 45,000 units in one frame
    Frame(kFrame);
    EXPECT_EQ(runner.score, std::numeric_limits<int32_t>::max());

    // A distance pushed far below zero is still shown within the int range.
    for (int32_t i = 0; i < 3; ++i)
        controller->AddDistance(std::numeric_limits<int32_t>::min());
    runner.multiplier = 1;
    runner.score = 0;
    runner.Advance(1.0f);
    Frame(kFrame);
    EXPECT_EQ(hud.shownDistance, -2000000000);
}

// A UI whose pause raises "run view shown" from inside the pause handler:
// the new run starts in play, never left paused at time scale 0.
TEST_F(RunHostileTest, ARunViewShownRaisedInsideThePauseHandlerStartsARunInPlay)
{
    const int32_t runs = records.runCount;
    extraPauseHandler = brisol::MakeClosure<Game::RunEventHandler>([] { Game::UIManager::RunViewShown.Invoke(); });
    Game::UIManager::add_RunPaused(extraPauseHandler);
    Game::UIManager::RunPaused.Invoke();
    EXPECT_FALSE(controller->get_IsPaused());
    EXPECT_EQ(Time::get_timeScale(), 1.0f);
    EXPECT_TRUE(controller->get_IsRunStarted());
    EXPECT_EQ(records.runCount, runs + 1);
    runner.Advance(1.0f);
    Frame(kFrame);
    EXPECT_NEAR(controller->distance, 4.5f, 1e-3f);
}

// The confirm callback runs at the very end of the countdown, so whatever it
// does to the run holds: a new pause stays a pause, a new resume runs a whole
// countdown of its own.
TEST_F(RunHostileTest, TheConfirmCallbackMayPauseOrResumeAgain)
{
    controller->Pause();
    hud.confirmPending = true;
    hud.callback = [this] { controller->Pause(); };
    controller->Resume();
    ASSERT_GT(FramesUntilResumed(), 0);
    EXPECT_TRUE(controller->get_IsPaused());
    EXPECT_EQ(Time::get_timeScale(), 0.0f);
    Frame(kFrame);
    EXPECT_TRUE(controller->get_IsPaused()) << "no frame after the callback undoes its pause";

    hud.callback = [this] { controller->Resume(); };
    controller->Resume();
    for (int32_t frames = 0; hud.callback && frames < 100; ++frames)
        Frame(0.25);
    ASSERT_FALSE(hud.callback) << "the countdown ran the callback";
    EXPECT_TRUE(controller->resuming) << "the callback's resume counts down again";
    EXPECT_EQ(FramesUntilResumed(), 14);
    EXPECT_FALSE(controller->get_IsPaused());
    EXPECT_EQ(Time::get_timeScale(), 1.0f);
}

using RunnerHostileTest = RunnerFrameTest;

// The runner's own score is held at the int range too, for points counted
// as they are and for those multiplied by the runner's multiplier.
TEST_F(RunnerHostileTest, TheScoreSaturatesInsteadOfWrapping)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    runner->Score = kMax - 5;
    runner->AddScore(100, true);
    EXPECT_EQ(runner->Score, kMax);
    runner->Score = 0;
    runner->scoreMultiplier = 1 << 16;
    runner->AddScore(1 << 16, false);
    EXPECT_EQ(runner->Score, kMax);
}

// A revive while a death still waits out its delay keeps the runner alive:
// the old death must not stop and kill the revived runner later.
TEST_F(RunnerHostileTest, AReviveDuringTheDeathDelayIsNotUndoneByIt)
{
    FixtureTrack track(8, 20.0f, 4);
    StartOn(track[0], 12.0f);
    runner->Die(0, 0.5f);
    Step(5);
    ASSERT_FALSE(runner->IsDead);
    runner->SpeedAtDeath = 12.0f;
    runner->Revive();
    Step(60);
    EXPECT_FALSE(runner->IsDead);
    EXPECT_FALSE(runner->IsStopped);
    EXPECT_GT(runner->GetSpeed(), 0.0f);
    const brisol::Ref<Game::CameraRig> rig = Game::CameraRig::get_Instance();
    if (rig)
    {
        EXPECT_TRUE(rig->get_enabled());
    }
    // A later death still runs its whole sequence.
    runner->Die(9, 0.0f);
    Step(4);
    EXPECT_TRUE(runner->IsDead);
}

// A debug override changes the runner's look-ahead with the tier, as the
// detail values, not only at the next run's set-up.
TEST_F(RunnerHostileTest, AQualityOverrideReachesTheRunnersLookAhead)
{
    const brisol::Ref<GameController> controller = Make("GameController")->AddComponent<GameController>();
    Step();
    ASSERT_EQ(runner->run, static_cast<Game::RunnerRunLink*>(controller.Get()));
    GameController::SetQualityOverride(2);
    EXPECT_FLOAT_EQ(runner->lookAhead, 2.0f * runner->baseLookAhead);
    GameController::SetQualityOverride(1);
    EXPECT_FLOAT_EQ(runner->lookAhead, 1.25f * runner->baseLookAhead);
    GameController::SetQualityOverride(3);
    EXPECT_FLOAT_EQ(runner->lookAhead, runner->baseLookAhead);
}

// A track of 100,000 pieces, each also its own fork's branch, crossed at a
// speed that passes thousands of pieces a frame: every walk is a loop, the
// position stays a number and the passed pieces go back to their pool.
TEST_F(RunnerHostileTest, AHundredThousandPieceTrackIsWalkedWithoutRecursion)
{
    FixtureTrack track(100000, 1.0f, 1);
    for (size_t i = 0; i + 1 < track.pieces.size(); ++i)
        track[i]->branch = track[i + 1];
    StartOn(track[0], 12.0f);
    runner->SetSpeed(1.0e5f);
    Frame(1.0 / 3.0);
    const Vector3 at = runner->get_transform()->get_position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    EXPECT_GT(at.z, 1000.0f);
    int returned = 0;
    for (const auto& piece : track.pieces)
        returned += piece->returns;
    EXPECT_GT(returned, 1000);
}
} // namespace
