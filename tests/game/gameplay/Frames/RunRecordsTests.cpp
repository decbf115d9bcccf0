#include "game/data/StatTracker.h"
#include "game/data/StateRecord.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunTuning.h"
#include "game/gameplay/SteeringInput.h"
#include "game/services/AdTargeting.h"
#include "game/services/StateRegistry.h"
#include "game/services/UpgradeDefinition.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Random.h"
#include "tests/game/gameplay/Frames/RunRecordsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Game::GameController;
using Game::StateRegistry;
using Game::StatTracker;
using Game::UpgradeStat;

class RunRecordsTest : public RunRecordsFrameTest
{
};

// What two runs leave in the player's records: the seed of the scene's
// start, the run count, the distance and pickup statistics of the run and
// of the player's overall row, the run-over distances, the best-distance
// thresholds the upgrades give, and the count of ended runs the run-over
// prompt is told.
TEST_F(RunRecordsTest, TheRunsReachThePlayersRecords)
{
    OwnUpgrade(0, UpgradeStat::Kind12, Game::EffectMode::Replace, 500.0);
    OwnUpgrade(1, UpgradeStat::Kind13, Game::EffectMode::Replace, 700.0);
    const brisol::Ref<Game::StateRecord> player = registry->GetPlayerRecord();
    const int32_t targetedAtTheScenesStart = Game::AdTargeting::get_Instance().runCount;
    const int32_t startSeed = player->RandomSeed;
    player->RunsStarted = 20;

    StartRunning();
    const int32_t firstRunCount = player->RunsStarted;
    runner.Advance(1.0f);
    Frame(kFrame);
    controller->pickupCounts[3] += 1;
    controller->RecordPickup(3);
    DieAndEndTheRun();
    struct Case
    {
        Case(std::string name, double got, double want) : name(std::move(name)), got(got), want(want) {}
        std::string name;
        double got;
        double want;
    };
    const Case afterOneRun[] = {
        Case("seed of the scene's start", startSeed, OrvexEngine::Random::get_seed()),
        Case("ads targeted at the scene's start", targetedAtTheScenesStart, kRunsBeforeTheScene),
        Case("run count wraps after 20", firstRunCount, 1),
        Case("ads targeted at the run's count", Game::AdTargeting::get_Instance().runCount, 1),
        Case("distance of the run", StatTracker::GetRunStat(1), 4),
        Case("distance on the overall row", StatTracker::GetRecordStat(1, -1), 4),
        Case("pickup of kind 3", StatTracker::GetRunStat(47), 1),
        Case("distance without a stumble", StatTracker::GetRunStat(43), 4),
        Case("distance without gems", StatTracker::GetRunStat(41), 4),
        Case("no distance without pickups", StatTracker::GetRunStat(42), 0),
        Case("first run-over distance", StatTracker::GetRunStat(45), 4),
        Case("best distance A", tuning->bestDistanceA, 500),
        Case("best distance B", tuning->bestDistanceB, 700),
    };
    for (const Case& c : afterOneRun)
        EXPECT_EQ(c.got, c.want) << c.name;
    EXPECT_EQ(ui.revivePrompts, (std::vector<int32_t>{1}));

    controller->ReturnToMenu();
    StartRunning();
    EXPECT_EQ(player->RunsStarted, 2);
    EXPECT_EQ(Game::AdTargeting::get_Instance().runCount, 2);
    DieAndEndTheRun();
    EXPECT_EQ(ui.revivePrompts, (std::vector<int32_t>{1, 2}));
}

// The speed controller accelerates by the registry's words (four bands of
// normal running, four of fixed-speed sections) times the registry's speed
// factor, which an upgrade raises; the factor is fetched once a run.
TEST_F(RunRecordsTest, TheRunAcceleratesByTheRegistrysWordsAndFactor)
{
    float* words[] = {&registry->Tuning12, &registry->Tuning13, &registry->Tuning14, &registry->Tuning15,
                      &registry->Tuning16, &registry->Tuning17, &registry->Tuning18, &registry->Tuning19};
    for (size_t i = 0; i < 8; ++i)
        *words[i] = 10.0f * static_cast<float>(i + 1);
    // The factor's base 1, plus half of it from the upgrade.
    OwnUpgrade(0, UpgradeStat::Kind17, Game::EffectMode::AddBaseTimesAmount, 0.5);
    controller->activeInput = Make("Input")->AddComponent<Game::SteeringInput>();
    runner.pieceId = 1;
    StartRunning();

    struct Case
    {
        float velocity;
        bool fixedSpeed;
        float pushed;
    };
    // At a run speed of 20; each push is word x 1.5 x 0.1.
    const Case cases[] = {{5.0f, false, 1.5f},  {12.0f, false, 3.0f}, {15.0f, false, 4.5f},
                          {19.0f, false, 6.0f}, {5.0f, true, 7.5f},   {12.0f, true, 9.0f},
                          {15.0f, true, 10.5f}, {19.0f, true, 12.0f}};
    const auto push = [&](const Case& c)
    {
        runner.velocity = c.velocity;
        runner.fixedSpeed = c.fixedSpeed;
        runner.pushes.clear();
        Frame(kFrame);
        return runner.pushes.size() == 1 ? runner.pushes[0] : -1.0f;
    };
    for (const Case& c : cases)
        EXPECT_NEAR(push(c), c.pushed, 1e-4f) << c.velocity << (c.fixedSpeed ? " fixed" : "");

    // Without the upgrade the factor falls back to its base, from the next
    // run on.
    registry->GetPlayerRecord()->UpgradeLevels->set_Item(0, 0);
    EXPECT_NEAR(push(cases[0]), 1.5f, 1e-4f) << "the factor of the run's start";
    controller->runStarted = false;
    StartRunning();
    EXPECT_NEAR(push(cases[0]), 1.0f, 1e-4f) << "the next run's factor";
}
// Leaving the application reports the runs ended since it last did, each
// run once, while the count the run-over prompt is told goes on; a scene
// without a current environment reports them without its key.
TEST_F(RunRecordsTest, LeavingTheApplicationReportsTheRunsEndedSinceTheLastReport)
{
    struct Visit
    {
        int32_t runsEnded;
        std::vector<std::string> reports;
    };
    const Visit visits[] = {
        {0, {}},
        {2, {"Analytics event RunsCounted runs=2 place="}},
        {0, {}},
        {1, {"Analytics event RunsCounted runs=1 place="}},
    };
    for (const Visit& visit : visits)
    {
        for (int32_t run = 0; run < visit.runsEnded; ++run)
        {
            StartRunning();
            DieAndEndTheRun();
        }
        m_Log.Take();
        controller->OnApplicationPause(true);
        std::vector<std::string> reports;
        for (const std::string& message : MessagesOfType(kLogTypeLog))
            if (message.rfind("Analytics event RunsCounted", 0) == 0)
                reports.push_back(message);
        EXPECT_EQ(reports, visit.reports) << "after " << visit.runsEnded << " runs";
        controller->OnApplicationPause(false);
    }
    EXPECT_EQ(ui.revivePrompts, (std::vector<int32_t>{1, 2, 3}));
}
} // namespace
