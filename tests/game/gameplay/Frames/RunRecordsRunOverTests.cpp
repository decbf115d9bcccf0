#include "game/data/StatTracker.h"
#include "tests/game/gameplay/Frames/RunRecordsFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::StatTracker;

constexpr int32_t kFirstRunOver = 45;
constexpr int32_t kNoStumble = 43;

class RunRecordsRunOverTest : public RunRecordsFrameTest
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
TEST_F(RunRecordsRunOverTest, TheFirstRunOversDistanceIsKeptForTheRun)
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
} // namespace
