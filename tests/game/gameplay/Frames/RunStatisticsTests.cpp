#include "game/data/StatTracker.h"
#include "tests/game/gameplay/Frames/RunRecordsFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::StatTracker;

constexpr int32_t kFirstRunOver = 45;
constexpr int32_t kNoStumble = 43;
constexpr int32_t kDistance = 1;
constexpr int32_t kPickupOfKind3 = 47;

class RunStatisticsTest : public RunRecordsFrameTest
{
protected:
    // The revive prompt's way back into the run after its run over.
    void Revive()
    {
        controller->runOver = false;
        controller->runOverHandled = false;
    }
};

// The first run over of a run records its distance; a revived run's later
// run overs keep it, while the other run-over distances follow the last
// one.
TEST_F(RunStatisticsTest, TheFirstRunOversDistanceIsKeptForTheRun)
{
    StartRunning();
    runner.Advance(1.0f);
    Frame(kFrame);
    DieAndEndTheRun();
    Revive();
    runner.Advance(1.0f);
    Frame(kFrame);
    DieAndEndTheRun();
    EXPECT_EQ(StatTracker::GetRunStat(kFirstRunOver), 4);
    EXPECT_EQ(StatTracker::GetRunStat(kNoStumble), 9);
}

// Each run counts its statistics from nothing, as its challenges and its
// run-over distances read them; the player's overall row goes on.
TEST_F(RunStatisticsTest, EachRunCountsItsOwnStatistics)
{
    StartRunning();
    runner.Advance(1.0f);
    Frame(kFrame);
    controller->pickupCounts[3] += 1;
    controller->RecordPickup(3);
    DieAndEndTheRun();
    controller->ReturnToMenu();
    runner.Advance(0.0f);
    StartRunning();
    runner.Advance(0.5f);
    Frame(kFrame);
    DieAndEndTheRun();
    struct Case
    {
        const char* name;
        int32_t got;
        int32_t want;
    };
    const Case afterTheSecondRun[] = {
        {"distance", StatTracker::GetRunStat(kDistance), 1},
        {"first run over", StatTracker::GetRunStat(kFirstRunOver), 1},
        {"pickups of kind 3", StatTracker::GetRunStat(kPickupOfKind3), 0},
        {"overall distance", StatTracker::GetRecordStat(kDistance, -1), 5},
    };
    for (const Case& c : afterTheSecondRun)
        EXPECT_EQ(c.got, c.want) << c.name;
}
} // namespace
