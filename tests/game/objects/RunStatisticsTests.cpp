/*
 * Records pieces, pickups and active time through the static RunStatistics and checks the
 * snapshot, the mean interval and the report line. The counters outlive a test, so each one resets
 * them before it begins recording.
 */
#include "game/objects/RunStatistics.h"
#include "scriptapi/Time.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::RunStatistics;

// Measures time from the start of each test, because the engine's clock need not stand at zero
// then.
class RunStatisticsTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        m_Origin = OrvexEngine::Time::get_time();
    }
    // Frames of a quarter second until `seconds` of game time have passed
    // since the test began.
    void AdvanceTo(float seconds)
    {
        // The small allowance absorbs float rounding in the summed frame times. Without it a sum
        // just short of the target would cost one more quarter second.
        while (OrvexEngine::Time::get_time() - m_Origin < seconds - 1e-3f)
            Frame(0.25);
    }

    float m_Origin = 0.0f;
};

TEST_F(RunStatisticsTest, ActiveTimeAndPieceIntervalsFollowTheGameTime)
{
    AdvanceTo(5.0f);
    RunStatistics::RecordPiece();
    RunStatistics::CountKind0();
    RunStatistics::Reset();
    AdvanceTo(10.0f);
    RunStatistics::BeginRecording();
    AdvanceTo(12.0f);
    RunStatistics::RecordPiece();
    AdvanceTo(15.0f);
    RunStatistics::RecordPiece();
    RunStatistics::BeginRecording(); // keeps the earlier start
    AdvanceTo(20.0f);
    RunStatistics::EndRecording();
    RunStatistics::EndRecording(); // adds nothing
    RunStatistics::RecordPiece();

    const Game::RunStatsSnapshot snapshot = RunStatistics::GetSnapshot();
    // Recording runs from 10 to 20. Had the second BeginRecording started afresh at 15, this would
    // be 5.
    EXPECT_NEAR(snapshot.ActiveTime, 10.0f, 1e-4f);
    EXPECT_EQ(snapshot.PieceCount, 2);
    // The pieces at 12 and 15 lie 2 and 3 seconds after the start and the previous piece: (2 + 3)
    // / 2 = 2.5. The piece after EndRecording does not count.
    EXPECT_NEAR(RunStatistics::MeanPieceInterval(), 2.5f, 1e-4f);
    EXPECT_EQ(snapshot.Kind0Count, 0) << "nothing counts outside recording";
}

TEST_F(RunStatisticsTest, PickupsAndSpecialPiecesCountByKindAndReportInOrder)
{
    RunStatistics::Reset();
    RunStatistics::BeginRecording();
    RunStatistics::CountKind0();
    RunStatistics::CountKind1();
    RunStatistics::CountKind1();
    RunStatistics::CountKind2();
    RunStatistics::RecordOtherPickup(7);
    RunStatistics::RecordOtherPickup(7);
    RunStatistics::RecordSpecialPiece(2);
    RunStatistics::RecordPiece();
    const Game::RunStatsSnapshot snapshot = RunStatistics::GetSnapshot();
    // One of kind 0, two of kind 1 and one of kind 2 make 4; the two other pickups stay out of the
    // coins.
    EXPECT_EQ(snapshot.TotalCoins(), 4);
    EXPECT_EQ(snapshot.OtherPickupCount, 2);
    EXPECT_EQ(snapshot.OtherPickupsByKind.at(7), 2);
    EXPECT_EQ(snapshot.SpecialPiecesByKind.at(2), 1);
    EXPECT_EQ(snapshot.SpecialPieceIntervals.size(), 1u);
    EXPECT_EQ(RunStatistics::BuildReportLine(), "0;1;0;4;1;2;1;0;2;1");
    EXPECT_NE(RunStatistics::BuildReport().find("Coins: 4"), std::string::npos);
}
} // namespace
