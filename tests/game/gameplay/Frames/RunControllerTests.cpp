#include "game/gameplay/RunController.h"
#include "game/gameplay/RunTuning.h"
#include "game/gameplay/SteeringInput.h"
#include "game/screens/UIManager.h"
#include "game/gameplay/RunBonusItem.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Application.h"
#include "scriptapi/Random.h"
#include "platform/foundation/Clock.h"
#include "scriptapi/Time.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
using Game::GameController;
using OrvexEngine::Time;

constexpr double kFrame = 1.0 / 60.0;

class RunControllerTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        controller = Make("GameController")->AddComponent<GameController>();
        controller->links = {&runner, &hud, &ui, &records};
        Frame(kFrame);
    }

    // A started run whose first frame has passed, the runner standing still.
    void StartRunning()
    {
        controller->PrepareRun();
        controller->StartRun();
        Frame(kFrame);
    }

    // Real frames until the countdown lets play go on; answers their count.
    int32_t FramesUntilResumed(double step, int32_t limit = 1000)
    {
        for (int32_t frames = 1; frames <= limit; ++frames)
        {
            Frame(step);
            if (!controller->resuming)
                return frames;
        }
        return -1;
    }

    brisol::Ref<GameController> controller;
    FakeRunner runner;
    RecordingHud hud;
    RecordingUi ui;
    FakeRecords records;
};

TEST_F(RunControllerTest, OneUnitInAFrameCountsDistanceAndScore)
{
    StartRunning();
    runner.Advance(1.0f);
    Frame(kFrame);
    EXPECT_NEAR(controller->distance, 4.5f, 1e-3f);
    EXPECT_EQ(runner.score, 8);
    EXPECT_NEAR(controller->scoreRemainder, 0.5f, 1e-3f);
    EXPECT_NEAR(records.distanceStatistic, 4.5f, 1e-3f);
    EXPECT_EQ(hud.shownDistance, 4);

    // Standing still adds nothing; the multiplier gives five times as much.
    const float before = controller->distance;
    runner.Advance(0.0f);
    Frame(kFrame);
    EXPECT_EQ(controller->distance, before);
    runner.distanceMultiplier = true;
    runner.Advance(1.0f);
    Frame(kFrame);
    EXPECT_NEAR(controller->distance - before, 22.5f, 1e-2f);
}

// On the two uncounted pieces the run gains no distance, but the distance
// the runner covered still uses up its boost.
TEST_F(RunControllerTest, UncountedPieceStillShrinksTheBoost)
{
    StartRunning();
    runner.pieceId = 283;
    runner.boosted = true;
    runner.boostRemaining = 100.0f;
    runner.Advance(1.0f);
    Frame(kFrame);
    EXPECT_EQ(controller->distance, 0.0f);
    EXPECT_EQ(runner.score, 0);
    EXPECT_NEAR(runner.boostRemaining, 95.5f, 1e-2f);
}

TEST_F(RunControllerTest, FallingOrStoppedRunnerAddsNoDistance)
{
    StartRunning();
    for (bool falling : {true, false})
    {
        runner.falling = falling;
        runner.stopped = !falling;
        runner.Advance(1.0f);
        Frame(kFrame);
    }
    EXPECT_EQ(controller->distance, 0.0f);
}

// A death waits about 0.1 s, then ends the run once: the registry counts it
// and the run-over screen is asked for.
TEST_F(RunControllerTest, DeathEndsTheRunAfterItsDelay)
{
    records.runCount = 20;
    StartRunning();
    EXPECT_EQ(records.runCount, 1);
    EXPECT_EQ(controller->runState, 1);
    EXPECT_TRUE(ui.inRun);

    runner.dead = true;
    Frame(kFrame);
    EXPECT_FALSE(controller->runOver);
    int32_t frames = 0;
    while (!controller->runOverHandled && frames < 100)
    {
        Frame(kFrame);
        ++frames;
    }
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 8);
    EXPECT_EQ(controller->runState, 2);
    EXPECT_EQ(records.runCounter, 1);
    EXPECT_EQ(ui.revivePrompts, (std::vector<int32_t>{1}));
    for (int32_t i = 0; i < 10; ++i)
        Frame(kFrame);
    EXPECT_EQ(records.runCounter, 1);
}

// At frame lengths that add up to the death's delay exactly, the delay's
// last frame leaves it at 0, which ends it as one below 0 would: the death
// is not delayed again and again for good.
TEST_F(RunControllerTest, DeathEndsTheRunWhenFramesUseUpItsDelayExactly)
{
    for (const double step : {0.02, 0.05, 0.1})
    {
        controller->runStarted = false;
        runner.dead = false;
        StartRunning();
        runner.dead = true;
        int32_t frames = 0;
        while (!controller->runOverHandled && frames < 100)
        {
            Frame(step);
            ++frames;
        }
        EXPECT_TRUE(controller->runOverHandled) << step;
        EXPECT_LE(frames, 8) << step;
    }
}

// The HUD's item row is offered once for each run that starts, not for a
// start refused while a run goes on.
TEST_F(RunControllerTest, StartRunWhileStartedChangesNothing)
{
    StartRunning();
    EXPECT_EQ(hud.itemRefreshes, 1);
    runner.Advance(1.0f);
    Frame(kFrame);
    const float distance = controller->distance;
    m_Log.Take();
    controller->StartRun();
    EXPECT_EQ(controller->distance, distance);
    EXPECT_EQ(records.runCount, 1);
    EXPECT_EQ(hud.itemRefreshes, 1);
    EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u);
}

// A run-bonus item raises the extra multiplier of the run it is claimed in,
// and the next run starts without it.
TEST_F(RunControllerTest, EachRunStartsWithoutTheLastRunsBonusMultiplier)
{
    const brisol::Ref<Game::StateRegistry> state = Make("State")->AddComponent<Game::StateRegistry>();
    Frame(kFrame);
    const int32_t base = state->GetTotalMultiplier();
    StartRunning();
    const brisol::Ref<Game::RunBonusItem> bonus = brisol::New<Game::RunBonusItem>();
    bonus->Value = 2.9f;
    bonus->Claim();
    EXPECT_EQ(state->GetTotalMultiplier(), base + 2);
    // The next run, as the menus start it once this one is over.
    controller->runStarted = false;
    StartRunning();
    EXPECT_EQ(state->GetExtraMultiplier(), 0);
    EXPECT_EQ(state->GetTotalMultiplier(), base);
}

TEST_F(RunControllerTest, PauseStopsTimeAndTheCountdownResumesAfterThreeRealSeconds)
{
    StartRunning();
    controller->Pause();
    EXPECT_EQ(Time::get_timeScale(), 0.0f);
    EXPECT_TRUE(controller->get_IsPaused());
    runner.Advance(1.0f);
    Frame(kFrame);
    EXPECT_EQ(controller->distance, 0.0f);

    hud.calls.clear();
    hud.confirmPending = true;
    controller->Resume();
    const int32_t frames = FramesUntilResumed(0.25);
    // The first frame holds the time at 0; 3.0 s still waits.
    EXPECT_EQ(frames, 14);
    EXPECT_FALSE(controller->get_IsPaused());
    EXPECT_EQ(Time::get_timeScale(), 1.0f);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"ShowCountdown 3", "ShowCountdown 3", "ShowCountdown 3",
                                                   "ShowCountdown 3", "ShowCountdown 2", "ShowCountdown 2",
                                                   "ShowCountdown 2", "ShowCountdown 2", "ShowCountdown 1",
                                                   "ShowCountdown 1", "ShowCountdown 1", "ShowCountdown 1",
                                                   "ShowCountdown 0", "ShowPauseButton", "ShowCountdown -1",
                                                   "RestoreRunUi", "confirmCallback"}));
}

TEST_F(RunControllerTest, StoppedRunnerCutsTheCountdownShort)
{
    StartRunning();
    controller->Pause();
    runner.stopped = true;
    controller->Resume();
    EXPECT_EQ(FramesUntilResumed(kFrame), 2);
}

// Coming back after more than two minutes refreshes the player account.
TEST_F(RunControllerTest, LongSuspensionRefreshesTheAccount)
{
    struct Case
    {
        double seconds;
        int32_t refreshes;
    };
    for (const Case& c : {Case{119.0, 0}, Case{121.0, 1}})
    {
        SCOPED_TRACE(c.seconds);
        records.accountRefreshes = 0;
        controller->OnApplicationPause(true);
        foundation::AdvanceVirtualClock(c.seconds);
        controller->OnApplicationPause(false);
        EXPECT_EQ(records.accountRefreshes, c.refreshes);
    }
}

// A normal run's end logs its death, then where it was run and with whom;
// a tutorial run's end logs neither.
TEST_F(RunControllerTest, ANormalRunsEndNamesItsEnvironmentAndCharacterAfterItsDeath)
{
    struct Case
    {
        bool tutorial;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {false, {"Analytics event Death cause=Fall distance=0", "Analytics event RunPlace place=harbour/runner"}},
        {true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tutorial ? "tutorial run" : "normal run");
        StartRunning();
        controller->tutorial = c.tutorial;
        controller->runOverCause = 0;
        m_Log.Take();
        controller->EndRun();
        std::vector<std::string> events;
        for (const std::string& message : MessagesOfType(kLogTypeLog))
            if (message.rfind("Analytics event Death", 0) == 0 || message.rfind("Analytics event RunPlace", 0) == 0)
                events.push_back(message);
        EXPECT_EQ(events, c.events);
    }
}

// A suspension during a run pauses it through the HUD's pause action;
// outside a run the time scale stays as it was.
TEST_F(RunControllerTest, SuspensionPausesOnlyARunningRun)
{
    controller->OnApplicationPause(true);
    EXPECT_TRUE(hud.calls.empty());
    EXPECT_NE(controller->pausedAt, 0.0);
    controller->OnApplicationPause(false);
    StartRunning();
    controller->OnApplicationPause(true);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"TriggerPause"}));
}

TEST_F(RunControllerTest, AddDistanceKeepsProgressAtLeastZero)
{
    controller->AddDistance(3);
    controller->AddDistance(-5);
    EXPECT_EQ(controller->distance, -2.0f);
    EXPECT_EQ(controller->difficultyProgress, 0.0f);
}

TEST_F(RunControllerTest, OverrideForcesATierAndItsProfile)
{
    // This machine reports no device generation: tier 0, 30 frames a second.
    EXPECT_EQ(OrvexEngine::Application::get_targetFrameRate(), 30);
    GameController::SetQualityOverride(1);
    EXPECT_EQ(GameController::get_QualityOverride(), 1);
    EXPECT_EQ(controller->GetDeviceTier(), 9);
    EXPECT_EQ(OrvexEngine::Application::get_targetFrameRate(), 30) << "the frame rate is chosen only at waking";
    EXPECT_FLOAT_EQ(controller->detailRangeB, 150.0f);
    EXPECT_EQ(controller->detailCountB, 18750);
    GameController::SetQualityOverride(3);
    EXPECT_EQ(controller->tierCache, 0);
}
} // namespace

namespace
{
TEST_F(RunControllerTest, RunOverRecordsTheDistanceStatisticsOnce)
{
    records.statistics[45] = -1.0f;
    StartRunning();
    runner.Advance(1.0f);
    Frame(kFrame);
    runner.gems = 2;
    controller->BeginRunOver(0.1f, false);
    EXPECT_NEAR(records.statistics[43], 4.5f, 1e-3f);
    EXPECT_NEAR(records.statistics[45], 4.5f, 1e-3f);
    EXPECT_EQ(records.statistics.count(41), 0u);

    // A later run-over keeps the first distance of statistic 45.
    controller->stumbleCount = 1;
    controller->distance = 50.0f;
    controller->BeginRunOver(0.1f, false);
    EXPECT_NEAR(records.statistics[43], 4.5f, 1e-3f);
    EXPECT_NEAR(records.statistics[45], 4.5f, 1e-3f);
}

// The best distances come in at run start (none yet: never passed) and the
// passed flags follow the distance.
TEST_F(RunControllerTest, BestDistancesAreCopiedAndPassed)
{
    const brisol::Ref<Game::RunTuning> tuning = Make("Tuning")->AddComponent<Game::RunTuning>();
    records.registryStats[12] = 4.0f;
    StartRunning();
    EXPECT_EQ(tuning->bestDistanceA, 4.0f);
    EXPECT_EQ(tuning->bestDistanceB, std::numeric_limits<float>::infinity());
    runner.Advance(1.0f);
    Frame(kFrame);
    EXPECT_TRUE(tuning->RingKind1);
    EXPECT_FALSE(tuning->RingKind2);
    EXPECT_FALSE(tuning->BonusEnabled);
}

// Without a tilt the seed comes from the clock; the player record keeps it.
TEST_F(RunControllerTest, StartStoresTheRandomSeed)
{
    EXPECT_EQ(records.seed, OrvexEngine::Random::get_seed());
    EXPECT_EQ(controller->detailRangeB, 120.0f);
}
} // namespace

namespace
{
// The run view starts a run, the pause action pauses it and the pause menu
// resumes it; a disabled controller follows none of them.
TEST_F(RunControllerTest, RunEventsDriveAnEnabledControllerOnly)
{
    Game::UIManager::RunViewShown.Invoke();
    EXPECT_TRUE(controller->get_IsRunStarted());
    EXPECT_EQ(records.runCount, 1);
    Game::UIManager::RunPaused.Invoke();
    EXPECT_TRUE(controller->get_IsPaused());
    Game::UIManager::RunResumed.Invoke();
    EXPECT_TRUE(controller->resuming);

    controller->set_enabled(false);
    controller->resuming = false;
    controller->paused = false;
    controller->runStarted = false;
    Game::UIManager::RunViewShown.Invoke();
    Game::UIManager::RunPaused.Invoke();
    Game::UIManager::RunResumed.Invoke();
    EXPECT_FALSE(controller->get_IsRunStarted());
    EXPECT_FALSE(controller->get_IsPaused());
    EXPECT_FALSE(controller->resuming);
    EXPECT_EQ(records.runCount, 1);
}
} // namespace

namespace
{
// Kinds 3, 4, 6, 7 and 9 count one statistic each; the no-pickup distance is
// recorded only while none of them was collected.
TEST_F(RunControllerTest, PickupsCountTheirStatistics)
{
    StartRunning();
    runner.Advance(1.0f);
    Frame(kFrame);
    controller->RecordPickup(1);
    EXPECT_NEAR(records.statistics[42], 4.5f, 1e-3f);
    struct Case
    {
        int32_t kind;
        int32_t statistic;
    };
    for (const Case& c : {Case{3, 47}, Case{4, 49}, Case{6, 46}, Case{7, 48}, Case{9, 50}})
    {
        SCOPED_TRACE(c.kind);
        controller->pickupCounts[static_cast<size_t>(c.kind)] += 1;
        controller->RecordPickup(c.kind);
        EXPECT_EQ(records.statistics[c.statistic], 1.0f);
    }
    controller->distance = 80.0f;
    controller->RecordPickup(3);
    EXPECT_EQ(records.statistics[47], 2.0f);
    EXPECT_NEAR(records.statistics[42], 4.5f, 1e-3f);
}
} // namespace

namespace
{
// The speed controller hands the runner the band's acceleration of the
// registry's words (a1 at ratios 0.5 and 0.65, a2 at 0.85), brakes on a piece
// only 0.1 or more above the target and gives nothing while time runs at 0.1.
TEST_F(RunControllerTest, TheSpeedBandsReachTheRunner)
{
    Make("Tuning")->AddComponent<Game::RunTuning>();
    controller->activeInput = Make("Input")->AddComponent<Game::SteeringInput>();
    runner.pieceId = 1;
    StartRunning();
    struct Case
    {
        float velocity;
        float timeScale;
        std::vector<float> pushed;
    };
    const Case cases[] = {{10.0f, 1.0f, {2.0f}}, {13.0f, 1.0f, {2.0f}}, {17.0f, 1.0f, {3.0f}},
                          {20.05f, 1.0f, {}},    {20.1f, 1.0f, {-1.5f}}, {10.0f, 0.1f, {0.0f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.velocity);
        runner.velocity = c.velocity;
        Time::set_timeScale(c.timeScale);
        runner.pushes.clear();
        Frame(kFrame);
        ASSERT_EQ(runner.pushes.size(), c.pushed.size());
        for (size_t i = 0; i < c.pushed.size(); ++i)
            EXPECT_NEAR(runner.pushes[i], c.pushed[i], 1e-5f);
    }
    Time::set_timeScale(1.0f);
}

// A run's preparation gives the run its own item slots and currency records
// for the analytics: a section's coins are kept for the run's end, and the
// next run starts without the last one's.
TEST_F(RunControllerTest, EachRunsPreparationStartsItsAnalyticsRecordsAfresh)
{
    StartRunning();
    EXPECT_NO_THROW(Game::AnalyticsFacade::SetSlotText(2, "harbour")) << "an item used in the run";
    Game::AnalyticsFacade::AddCurrencyRecord(10, 60, 1, 3);
    EXPECT_EQ(Game::AnalyticsFacade::CurrencyRecordCount(), 1u);

    controller->PrepareRun();
    EXPECT_EQ(Game::AnalyticsFacade::CurrencyRecordCount(), 0u);
    // Empty slots log nothing, and so need no player record to name.
    EXPECT_NO_THROW(Game::AnalyticsFacade::LogSlotTexts()) << "the last run's slot is logged again";
}
} // namespace
