/*
 * Holds the fast approximations to the standard functions within set tolerances, and fixes their
 * exact results at the ends of their ranges.
 */
#include "Runtime/Animator/Halvane/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace halvane::math;

TEST(FastMath, ReciprocalSquareRootIsCloseOverManyMagnitudes)
{
    // The product with the true root is 1 when exact, which makes this a relative check: an
    // absolute one would mean nothing at 1e30, where the result is 1e-15.
    for (float x : {1e-30f, 1e-6f, 0.25f, 1.0f, 2.0f, 3.0f, 1e6f, 1e30f})
        EXPECT_NEAR(FastRsqrt(x) * std::sqrt(x), 1.0f, 1e-5f) << x;
    EXPECT_TRUE(std::isinf(FastRsqrt(0.0f)));
}

TEST(FastMath, SineAndCosineStayCloseAcrossManyTurns)
{
    for (float a = -40.0f; a <= 40.0f; a += 0.37f)
    {
        EXPECT_NEAR(FastSin(a), std::sin(a), 5e-4f) << a;
        EXPECT_NEAR(FastCos(a), std::cos(a), 5e-4f) << a;
    }
}

TEST(FastMath, ArcSineIsOddAndCloseUpToTheEnds)
{
    // The step of 1/16 is exact in binary, so the loop really reaches 1.
    for (float v = -1.0f; v <= 1.0f; v += 0.0625f)
        EXPECT_NEAR(FastArcSine(v), std::asin(v), 1.5e-3f) << v;
    EXPECT_FLOAT_EQ(FastArcSine(-0.3f), -FastArcSine(0.3f));
    // Slightly short of half pi, 1.5708, but within the tolerance above.
    EXPECT_FLOAT_EQ(FastArcSine(1.0f), 1.57046f);
}

TEST(FastMath, ArcTangentCoversEveryQuadrant)
{
    // Stops short of pi, where the result jumps between pi and -pi.
    for (float angle = -3.1f; angle <= 3.1f; angle += 0.05f)
    {
        const float p = 2.5f * std::sin(angle);
        const float q = 2.5f * std::cos(angle);
        EXPECT_NEAR(FastAtan2(p, q), std::atan2(p, q), 6e-3f) << angle;
    }
    EXPECT_EQ(FastAtan2(0.0f, 0.0f), 0.0f);
    EXPECT_NEAR(FastAtan2(0.0f, -1.0f), 3.1415927f, 1e-6f);
}
TEST(FastMath, PowersOfTwoAndLogarithmsAreCloseAndExactOnWholePowers)
{
    for (float p = -30.0f; p <= 30.0f; p += 0.173f)
        EXPECT_NEAR(FastExp2(p) / std::exp2(p), 1.0f, 2e-6f) << p;
    // The tolerance grows with the logarithm: at 1e30 it is about 100 times 2e-5.
    for (float x : {1e-40f, 1e-20f, 0.001f, 0.3f, 0.7f, 1.5f, 1.999f, 3.0f, 1000.0f, 1e30f})
        EXPECT_NEAR(FastLog2(x), std::log2(x), 2e-5f * std::fmax(1.0f, std::fabs(std::log2(x)))) << x;
    for (int n = -126; n <= 127; ++n)
    {
        EXPECT_EQ(FastExp2(static_cast<float>(n)), std::ldexp(1.0f, n)) << n;
        EXPECT_EQ(FastLog2(std::ldexp(1.0f, n)), static_cast<float>(n)) << n;
    }
}

TEST(FastMath, PowerOfZeroStopsAtTheSmallestExponentAndBadArgumentsAreNaN)
{
    // A power of zero is tiny but not 0, so callers cannot compare the result with 0.
    EXPECT_EQ(FastPow(0.0f, 4.0f), std::ldexp(1.0f, -127));
    EXPECT_EQ(FastExp2(-1000.0f), std::ldexp(1.0f, -127));
    EXPECT_EQ(FastExp2(1000.0f), std::ldexp(1.0f, 127));
    // Exact, since log2 of 0.5 is -1 and 2^-4 is 0.0625.
    EXPECT_EQ(FastPow(0.5f, 4.0f), 0.0625f);
    EXPECT_NEAR(FastPow(0.3f, 4.0f), 0.0081f, 1e-7f);
    EXPECT_TRUE(std::isnan(FastLog2(-1.0f)));
    EXPECT_TRUE(std::isnan(FastExp2(std::nanf(""))));
    EXPECT_EQ(FastLog2(0.0f), -std::numeric_limits<float>::infinity());
}

} // namespace
