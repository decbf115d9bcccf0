/*
 * Pins down the edge cases of Mathf: ties in rounding, saturation, angle wrapping, tolerances,
 * clamping order, NaN and signed zero, and damping with zero or large steps. The tests share no
 * state and need no scene. Many results are compared with exact float equality, so reordering the
 * arithmetic in Mathf can break a test even where the formula stays mathematically the same.
 */
#include "platform/brisol/Array.h"
#include "scriptapi/Mathf.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace
{

using OrvexEngine::Mathf;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// An empty vector gives an array of length 0, which is not the same case as a null array.
brisol::Ref<brisol::ArrayOf<float>> FloatArray(const std::vector<float>& values)
{
    brisol::Ref<brisol::ArrayOf<float>> array = brisol::NewArray(brisol::ClassOf<float>(), values.size());
    for (size_t index = 0; index < values.size(); ++index)
        array->At<float>(index) = values[index];
    return array;
}

TEST(MathfRounding, HalvesGoToTheEvenNeighbourInBothForms)
{
    const struct
    {
        // Ties go to the even side: 2.5 gives 2, where std::round would give 3. Since -0 equals 0
        // in a float comparison, the row for -0.5 does not check the sign of zero.
        float value;
        float rounded;
    } cases[] = {{0.5f, 0.0f},    {1.5f, 2.0f},   {2.5f, 2.0f},    {-2.5f, -2.0f}, {-3.5f, -4.0f},
                 {2.4999f, 2.0f}, {-0.5f, -0.0f}, {-1.25f, -1.0f}, {7.75f, 8.0f}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Mathf::Round(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int32_t>(c.rounded)) << c.value;
    }
}

TEST(MathfRounding, IntegerFormsFloorAndCeilThenSaturateWithNaNAsZero)
{
    // A plain cast cuts towards zero and would give 0 here.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Converting a float outside the int32 range, or NaN, is undefined in C++, so the limits have
    // to be applied before the cast. 3e9 lies above the largest value, 2147483647.
    for (auto convert : {&Mathf::FloorToInt, &Mathf::CeilToInt, &Mathf::RoundToInt})
    {
        EXPECT_EQ(convert(3e9f), kMax);
        EXPECT_EQ(convert(kInfinity), kMax);
        EXPECT_EQ(convert(-3e9f), kMin);
        EXPECT_EQ(convert(-kInfinity), kMin);
        EXPECT_EQ(convert(kNaN), 0);
    }
}

TEST(MathfAngles, DeltaAndLerpTakeTheShorterWayAndDoNotWrapTheResult)
{
    // 350 - 10 = 340 is more than half a turn, so 360 is taken off, giving -20. Exactly 180 stays
    // positive.
    EXPECT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    // The shorter way is +20, so halfway is 350 + 10 = 360, which is not brought back to 0.
    EXPECT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_EQ(Mathf::LerpAngle(0.0f, 180.0f, 0.5f), 90.0f);
    // Repeat adds a whole length to a negative value, -1 + 3 = 2. PingPong turns back at 3, so 4
    // comes out as 2.
    EXPECT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
}

TEST(MathfComparison, ApproximatelyIsRelativeWithAnAbsoluteFloor)
{
    // This is the smallest normal float, not the gap between 1 and the next float that
    // std::numeric_limits calls epsilon.
    EXPECT_EQ(Mathf::Epsilon, 1.17549435e-38f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000005f));
    // Near zero a relative tolerance shrinks to nothing and the floor takes over: 8 * 1.175e-38 is
    // about 9.4e-38, which lies between 1e-38 and 1e-37.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-38f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-37f));
    // The gap of 0.5 is accepted because it is as small relative to 1000000 as 5e-7 is to 1.
    EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
}

TEST(MathfComparison, TheAbsoluteFloorIsEightSmallestNormalsAndExclusive)
{
    const float floor = 8.0f * std::bit_cast<float>(uint32_t{0x00800000});
    // The comparison is strict: a gap equal to the floor fails, and the next float below it
    // passes. The last case has the same gap spread across zero.
    EXPECT_FALSE(Mathf::Approximately(0.0f, floor));
    EXPECT_TRUE(Mathf::Approximately(0.0f, std::nextafter(floor, 0.0f)));
    EXPECT_FALSE(Mathf::Approximately(-floor / 2.0f, floor / 2.0f));
}

TEST(MathfClamping, ComparisonOrderDecidesTheOddCases)
{
    EXPECT_EQ(Mathf::Clamp01(-0.0001f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // min above max: below min gives min, everything else max.
    EXPECT_EQ(Mathf::Clamp(3.0f, 5.0f, 1.0f), 5.0f);
    EXPECT_EQ(Mathf::Clamp(6.0f, 5.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(int32_t{3}, int32_t{5}, int32_t{1}), 5);
    // 5 is not below the minimum 5, so the maximum is tested next, and 5 above 1 gives 1.
    EXPECT_EQ(Mathf::Clamp(int32_t{5}, int32_t{5}, int32_t{1}), 1);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 7.0f), 4.0f);
    // Equal ends would mean dividing by zero; the result is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 100.0f), 0.0f);
    // Negative zero counts as not below zero and gives 1, while NaN fails that comparison and
    // gives -1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(kNaN), -1.0f);
    EXPECT_FALSE(std::signbit(Mathf::Abs(-0.0f)));
    // The smallest int32 has no positive counterpart, so it comes back unchanged and still
    // negative.
    EXPECT_EQ(Mathf::Abs(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min());
    // A negative step moves away from the target. In the next line the remaining 0.5 is less than
    // the step of 1, so the result lands on the target exactly.
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -1.0f), -1.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.5f, 10.0f, 1.0f), 10.0f);
}

TEST(MathfArrays, MinAndMaxKeepTheFirstOfEqualsAndSkipNaN)
{
    EXPECT_EQ(Mathf::Min(FloatArray({})), 0.0f);
    EXPECT_EQ(Mathf::Max(FloatArray({})), 0.0f);
    EXPECT_EQ(Mathf::Min(FloatArray({3.0f, kNaN, 1.0f, 2.0f})), 1.0f);
    EXPECT_EQ(Mathf::Max(FloatArray({3.0f, kNaN, 7.0f, 2.0f})), 7.0f);
    // A NaN first stays: nothing compares less or greater than it.
    EXPECT_TRUE(std::isnan(Mathf::Max(FloatArray({kNaN, 7.0f}))));
    // The two zeros compare equal, so the first one stays; only the sign bit can tell which was
    // kept.
    EXPECT_FALSE(std::signbit(Mathf::Min(FloatArray({0.0f, -0.0f}))));
    const RaisedScriptException raised = CatchRaised([] { Mathf::Min(nullptr); });
    EXPECT_EQ(raised.exceptionClass, brisol::NullReferenceException::StaticClass());
}

TEST(MathfSmoothDamp, AZeroStepAtTheTargetKeepsTheVelocityFinite)
{
    float velocity = 0.0f;
    // A velocity worked out as distance over time would be 0 / 0 here, and the NaN would carry
    // over into later frames through the reference argument.
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, kInfinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
    // The next frame moves on normally instead of turning NaN.
    const float moved = Mathf::SmoothDamp(5.0f, 6.0f, velocity, 0.3f, kInfinity, 0.02f);
    EXPECT_TRUE(std::isfinite(moved));
    EXPECT_GT(moved, 5.0f);
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(MathfSmoothDamp, AZeroStepAwayFromTheTargetReturnsCurrent)
{
    float velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 4.0f, velocity, 0.5f, kInfinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 2.0f);
}

TEST(MathfSmoothDamp, AnOvershootIsReplacedByTheTargetWithNoVelocity)
{
    // A large velocity towards the target carries the result past it.
    float velocity = 1000.0f;
    // Undamped, a velocity of 1000 over 0.1 would cover 100 units where the distance is 1. The
    // second call mirrors this for a target below the start.
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.1f, kInfinity, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = -1000.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 0.0f, velocity, 0.1f, kInfinity, 0.1f), 0.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfSmoothDamp, ASmoothTimeOfZeroActsAsTheSmallestOneAndSpeedIsCapped)
{
    float zeroVelocity = 0.0f;
    float smallestVelocity = 0.0f;
    // A smooth time of 0 must give the same result and velocity as 0.0001, which keeps it from
    // being used as a divisor.
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, zeroVelocity, 0.0f, kInfinity, 0.00001f),
              Mathf::SmoothDamp(0.0f, 10.0f, smallestVelocity, 0.0001f, kInfinity, 0.00001f));
    EXPECT_EQ(zeroVelocity, smallestVelocity);
    float velocity = 0.0f;
    const float limited = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 2.0f, 0.1f);
    EXPECT_GT(limited, 0.0f);
    // The speed limit of 2 over a step of 0.1 allows at most 0.2.
    EXPECT_LT(limited, 0.2f);
}

} // namespace
