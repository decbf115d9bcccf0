/*
 * Enters a fixed list of environments and reads both counts after each step. The record's
 * MarkedIds tell a first entry ever, the current runner's EnvironmentsEntered a first entry in the
 * run, so making a new runner starts a new run while the record carries on.
 */
#include "game/data/StatTracker.h"
#include "game/gameplay/RunnerState.h"
#include "tests/game/data/Frames/DownloadFrameFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using brisol::Ref;
using Game::StatTracker;

// Environments entered across runs: statistic 23 counts the first entry
// ever (kept in the player record), 24 the first of each run.
class StatTrackerEnvironmentTest : public DownloadFrameTest
{
protected:
    static std::vector<int32_t> Marked(const Ref<Game::StateRecord>& player)
    {
        std::vector<int32_t> ids;
        for (int32_t id : *player->MarkedIds)
            ids.push_back(id);
        return ids;
    }
};

TEST_F(StatTrackerEnvironmentTest, TheFirstEntryEverAndTheFirstInARunCountApart)
{
    const Ref<Game::StateRecord> player = registry->GetPlayerRecord();
    struct Case
    {
        bool newRun;
        int32_t environment;
        int32_t ever;
        int32_t inRun;
    };
    // Entering 2 in the second run is old to the record but new to the runner: statistic 24 goes
    // from 2 to 3 while 23 stays at 2.
    const Case cases[] = {
        {true, 1, 1, 1}, {false, 2, 2, 2}, {false, 1, 2, 2}, // a return in the run counts nothing
        {true, 2, 2, 3}, {false, 3, 3, 4}, {false, 3, 3, 4}, // a new run counts its own entries
    };
    for (const Case& c : cases)
    {
        if (c.newRun)
            Make("Runner")->AddComponent<Game::PlayerCharacter>();
        StatTracker::NoteEnvironmentEntered(c.environment);
        EXPECT_EQ(StatTracker::GetRecordStat(23, -1), c.ever) << c.environment;
        EXPECT_EQ(StatTracker::GetRecordStat(24, -1), c.inRun) << c.environment;
    }
    EXPECT_EQ(Marked(player), (std::vector<int32_t>{1, 2, 3}));
    // The newest runner holds its own run's entries alone, without the 1 of the first run.
    EXPECT_EQ(Game::PlayerCharacter::get_Instance()->EnvironmentsEntered, (std::vector<int32_t>{2, 3}));
}

TEST_F(StatTrackerEnvironmentTest, WithoutARunnerOnlyTheRecordCounts)
{
    // With no runner there is no run to count in, so statistic 24 stays at 0.
    StatTracker::NoteEnvironmentEntered(4);
    StatTracker::NoteEnvironmentEntered(4);
    EXPECT_EQ(StatTracker::GetRecordStat(23, -1), 1);
    EXPECT_EQ(StatTracker::GetRecordStat(24, -1), 0);
    EXPECT_EQ(Marked(registry->GetPlayerRecord()), (std::vector<int32_t>{4}));
}
} // namespace
