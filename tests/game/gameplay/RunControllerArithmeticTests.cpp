#include "game/gameplay/RunControllerArithmetic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace
{
using namespace Game::RunControllerArithmetic;

constexpr float kFrame = 1.0f / 60.0f;

// Distance and points of one frame, as the controller adds them.
struct FrameResult
{
    float increment;
    int32_t points;
    float remainder;
};

FrameResult CountFrame(float travel, float deltaTime, float remainder, float multiplier = 1.0f)
{
    const float increment = DistanceIncrement(travel, deltaTime) * multiplier;
    remainder += increment;
    const int32_t whole = TakeWholeDistance(remainder);
    return {increment, 2 * whole, remainder};
}

TEST(RunControllerArithmeticTest, OneUnitInAFrameAddsFourAndAHalf)
{
    const FrameResult one = CountFrame(1.0f, kFrame, 0.0f);
    EXPECT_NEAR(one.increment, 4.5f, 1e-4f);
    EXPECT_EQ(one.points, 8);
    EXPECT_NEAR(one.remainder, 0.5f, 1e-4f);

    EXPECT_NEAR(CountFrame(1.0f, kFrame, 0.0f, 5.0f).increment, 22.5f, 1e-3f);
    // Twice the speed gives four times the distance per frame.
    EXPECT_NEAR(DistanceIncrement(2.0f, kFrame), 18.0f, 1e-3f);
    // The same speed over two frames' time gives twice the distance.
    EXPECT_NEAR(DistanceIncrement(2.0f, 2.0f * kFrame), 9.0f, 1e-3f);
}

TEST(RunControllerArithmeticTest, NoFrameTimeAddsNothing)
{
    for (float dt : {0.0f, -kFrame, std::numeric_limits<float>::denorm_min()})
    {
        SCOPED_TRACE(dt);
        const FrameResult frame = CountFrame(1.0f, dt, 0.0f);
        EXPECT_EQ(frame.increment, 0.0f);
        EXPECT_EQ(frame.points, 0);
    }
}

TEST(RunControllerArithmeticTest, RemainderKeepsOnlyTheFraction)
{
    float remainder = 2.75f;
    EXPECT_EQ(2 * TakeWholeDistance(remainder), 4);
    EXPECT_FLOAT_EQ(remainder, 0.75f);
    remainder = 0.75f;
    EXPECT_EQ(TakeWholeDistance(remainder), 0);
    EXPECT_FLOAT_EQ(remainder, 0.75f);
}

TEST(RunControllerArithmeticTest, TiltSeedSaturatesAtTheIntRange)
{
    struct Case
    {
        float tilt;
        int32_t seed;
    };
    const Case cases[] = {
        {0.5f, 1073741824},
        {-0.25f, -536870912},
        {-1.0f, std::numeric_limits<int32_t>::min()},
        {1.0f, std::numeric_limits<int32_t>::max()},
        {3.0f, std::numeric_limits<int32_t>::max()},
        {-3.0f, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tilt);
        EXPECT_EQ(SeedFromTilt(c.tilt), c.seed);
    }
}

TEST(RunControllerArithmeticTest, TickSeedTakesTheLastEightDigits)
{
    EXPECT_EQ(SeedFromTicks(638712345678901234), 78901234);
    EXPECT_EQ(SeedFromTicks(1234), 1234);
    EXPECT_EQ(SeedFromTicks(300000000), 0);
}

TEST(RunControllerArithmeticTest, RunCountWrapsAfterTwenty)
{
    EXPECT_EQ(NextRunCount(0), 1);
    EXPECT_EQ(NextRunCount(19), 20);
    EXPECT_EQ(NextRunCount(20), 1);
    EXPECT_EQ(NextRunCount(std::numeric_limits<int32_t>::max()), 1);
}

// A frame whose travel is not a number, or too long for any finite
// distance, adds nothing, and a remainder spoilt that way is dropped: either
// would otherwise freeze the distance and the score for the rest of the run.
TEST(RunControllerArithmeticTest, NonFiniteTravelAddsNothingAndCountingGoesOn)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (const float travel : {kNaN, kInfinity, -kInfinity, 1.0e30f})
        EXPECT_EQ(DistanceIncrement(travel, kFrame), 0.0f) << travel;
    EXPECT_EQ(DistanceIncrement(1.0f, kNaN), 0.0f);

    for (const float spoilt : {kNaN, kInfinity, -kInfinity})
    {
        float remainder = spoilt;
        EXPECT_EQ(TakeWholeDistance(remainder), 0) << spoilt;
        EXPECT_EQ(remainder, 0.0f) << spoilt;
        remainder += 4.5f;
        EXPECT_EQ(TakeWholeDistance(remainder), 4) << "counting goes on after " << spoilt;
    }
}

// Points and the shown distance stay within the int range whatever the
// distance and the multiplier (the product wrapped round to a negative score).
TEST(RunControllerArithmeticTest, PointsAndShownDistanceSaturate)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(PointsForDistance(4, 1), 8);
    EXPECT_EQ(PointsForDistance(4, 3), 24);
    EXPECT_EQ(PointsForDistance(2147483520, 1), kMax);
    EXPECT_EQ(PointsForDistance(kMax, kMax), kMax);
    EXPECT_EQ(PointsForDistance(kMax, kMin), kMin);
    EXPECT_EQ(PointsForDistance(60000000, 40), kMax);

    EXPECT_EQ(ShownDistance(4.5f), 4);
    EXPECT_EQ(ShownDistance(-2.5f), -2);
    EXPECT_EQ(ShownDistance(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(ShownDistance(std::numeric_limits<float>::infinity()), 2000000000);
    EXPECT_EQ(ShownDistance(-4.3e9f), -2000000000);
}
} // namespace
