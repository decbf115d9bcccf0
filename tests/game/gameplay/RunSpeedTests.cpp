#include "game/gameplay/RunSpeed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace Game::RunSpeed;

// A runner on a piece, below its target speed, with distinct accelerations
// so the chosen band shows in the result.
SpeedFrame Accelerating(float speed)
{
    SpeedFrame frame;
    frame.speed = speed;
    frame.targetSpeed = 20.0f;
    frame.hasPiece = true;
    const float values[8] = {10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f, 70.0f, 80.0f};
    for (int i = 0; i < 8; ++i)
        frame.accelerations[i] = values[i];
    frame.accelerationRate = 150.0f;
    frame.boostBrakeThreshold = 50.0f;
    return frame;
}

// The band bounds belong to the lower band and are compared in float: 0.65f
// and 0.85f lie above the doubles 0.65 and 0.85.
TEST(RunSpeedTest, RatioBoundsFallInTheLowerBand)
{
    struct Case
    {
        float ratio;
        int32_t band;
    };
    const Case cases[] = {{0.0f, 0}, {0.49999f, 0}, {0.5f, 1}, {0.65f, 1}, {0.6501f, 2},
                          {0.85f, 2}, {17.0f / 20.0f, 2}, {0.8501f, 3}, {1.0f, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(AccelerationBand(c.ratio), c.band);
    }
}

TEST(RunSpeedTest, BandPicksTheNormalOrFixedSpeedValueScaledByFactorAndTenth)
{
    SpeedFrame frame = Accelerating(10.0f); // ratio 0.5
    frame.speedFactor = 2.0f;
    EXPECT_FLOAT_EQ(*StepAcceleration(frame), 20.0f * 2.0f * 0.1f);
    frame.fixedSpeedSection = true;
    EXPECT_FLOAT_EQ(*StepAcceleration(frame), 60.0f * 2.0f * 0.1f);
    frame.speed = 17.0f; // 0.85
    EXPECT_FLOAT_EQ(*StepAcceleration(frame), 70.0f * 2.0f * 0.1f);
    frame.raisedLimit = true;
    EXPECT_FLOAT_EQ(*StepAcceleration(frame), 70.0f * 2.0f);
}

// Above the target the runner brakes only once it is 0.1 or more too fast,
// and never on a piece that holds its speed.
TEST(RunSpeedTest, OverSpeedBrakesOutsideTheDeadZone)
{
    SpeedFrame frame = Accelerating(20.05f);
    EXPECT_FALSE(StepAcceleration(frame).has_value());
    frame.speed = 20.1f;
    EXPECT_FLOAT_EQ(*StepAcceleration(frame), 150.0f * -0.01f);
    frame.pieceHoldsSpeed = true;
    EXPECT_FALSE(StepAcceleration(frame).has_value());
    frame.pieceHoldsSpeed = false;
    frame.boosted = true;
    frame.boostRemaining = 100.0f;
    EXPECT_FLOAT_EQ(*StepAcceleration(frame), 15.0f); // a boost keeps accelerating
    frame.brakeWhileBoosted = true;
    EXPECT_FLOAT_EQ(*StepAcceleration(frame), -1.5f);
}

TEST(RunSpeedTest, BoostAcceleratesThenBrakesAboveItsTopSpeed)
{
    SpeedFrame frame = Accelerating(30.0f);
    frame.boosted = true;
    frame.boostTopSpeed = 25.0f;
    frame.boostRemaining = 60.0f;
    EXPECT_FLOAT_EQ(*StepAcceleration(frame), 15.0f);
    frame.boostRemaining = 40.0f;
    EXPECT_FLOAT_EQ(*StepAcceleration(frame), -0.15f);
    frame.speed = 24.0f;
    EXPECT_FLOAT_EQ(*StepAcceleration(frame), 4.0f); // the band's value, a3 (ratio 1.2)
}

TEST(RunSpeedTest, StillTimeGivesNoAccelerationButASectionStillSetsIts)
{
    SpeedFrame frame = Accelerating(5.0f);
    frame.timeScale = 0.1f;
    EXPECT_EQ(*StepAcceleration(frame), 0.0f);
    frame.timeScale = 0.11f;
    EXPECT_NE(*StepAcceleration(frame), 0.0f);

    frame.timeScale = 0.0f;
    frame.inControlledSection = true;
    frame.sectionLimitA = 4.0f;
    frame.sectionLimitB = 2.0f;
    frame.sectionProgress = 0.25f;
    EXPECT_FLOAT_EQ(*StepAcceleration(frame), 2.5f);
    // At or above the target a controlled section still steers the speed.
    frame.speed = 25.0f;
    frame.hasPiece = false;
    EXPECT_EQ(*StepAcceleration(frame), 0.0f);
}

// A target speed of 0 (a runner not set up yet) must not divide into a
// number that no band takes.
TEST(RunSpeedTest, ZeroTargetSpeedTakesTheTopBand)
{
    SpeedFrame frame = Accelerating(0.0f);
    frame.targetSpeed = 0.0f;
    frame.boosted = true;
    frame.boostRemaining = 0.0f;
    const std::optional<float> acceleration = StepAcceleration(frame);
    ASSERT_TRUE(acceleration.has_value());
    EXPECT_FLOAT_EQ(*acceleration, 4.0f);
}

TEST(RunSpeedTest, StageRowIsTheLastThresholdReached)
{
    const std::vector<float> rows{0.0f, 100.0f, 300.0f};
    EXPECT_EQ(SelectStageRow(rows, 0.0f), 0);
    EXPECT_EQ(SelectStageRow(rows, 99.99f), 0);
    EXPECT_EQ(SelectStageRow(rows, 100.0f), 1);
    EXPECT_EQ(SelectStageRow(rows, 299.9f), 1);
    EXPECT_EQ(SelectStageRow(rows, 300.0f), 2);
    EXPECT_EQ(SelectStageRow(rows, 1.0e9f), 2);
    // A progress below the first threshold still takes the first row.
    EXPECT_EQ(SelectStageRow(std::vector<float>{50.0f, 100.0f}, 10.0f), 0);
    EXPECT_FALSE(SelectStageRow(std::vector<float>{0.0f}, 500.0f).has_value());
    EXPECT_FALSE(SelectStageRow(std::vector<float>{}, 500.0f).has_value());
}

TEST(RunSpeedTest, ChaserGapFollowsTheTimeSinceTheLastStumble)
{
    struct Case
    {
        float sinceStumble;
        float gap;
    };
    // 2.3 t - 23 for a window of 10, floored at 2.5, and 10 once past the window.
    const Case cases[] = {{0.0f, 2.5f}, {11.0f, 2.5f}, {12.0f, 4.6f}, {14.0f, 9.2f}, {14.4f, 10.0f}, {100.0f, 10.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sinceStumble);
        ChaserFrame frame;
        frame.timeSinceStumble = c.sinceStumble;
        EXPECT_NEAR(ChaserTargetGap(frame), c.gap, 1e-4f);
    }
}

TEST(RunSpeedTest, ChaserGapAdditionsTakeTheFirstThatHolds)
{
    ChaserFrame frame;
    frame.timeSinceStumble = 100.0f;
    frame.zoneFlag = true;
    frame.sliding = true;
    frame.recentTurn = true;
    frame.fast = true;
    EXPECT_FLOAT_EQ(ChaserTargetGap(frame), 3.5f);
    frame.sliding = false;
    EXPECT_FLOAT_EQ(ChaserTargetGap(frame), 7.5f);
    frame.recentTurn = false;
    EXPECT_FLOAT_EQ(ChaserTargetGap(frame), 10.5f);
    frame.deadByChaser = true;
    EXPECT_EQ(ChaserTargetGap(frame), 0.0f);
}

TEST(RunSpeedTest, ChaserGapMovesAtTenUnitsASecondWithoutOvershoot)
{
    EXPECT_FLOAT_EQ(MoveChaserGap(kStartChaserGap, 2.5f, 0.1f), 6.5f);
    EXPECT_FLOAT_EQ(MoveChaserGap(kStartChaserGap, 2.5f, 1.0f), 2.5f);
    EXPECT_FLOAT_EQ(MoveChaserGap(2.5f, 10.0f, 0.5f), 7.5f);
    EXPECT_EQ(MoveChaserGap(kStartChaserGap, 2.5f, 0.0f), kStartChaserGap);
}
} // namespace
