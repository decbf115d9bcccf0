#include "Runtime/Animator/Halvane/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace halvane::math;

TEST(FastMath, ReciprocalSquareRootIsCloseOverManyMagnitudes)
{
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
    for (float v = -1.0f; v <= 1.0f; v += 0.0625f)
        EXPECT_NEAR(FastArcSine(v), std::asin(v), 1.5e-3f) << v;
    EXPECT_FLOAT_EQ(FastArcSine(-0.3f), -FastArcSine(0.3f));
    EXPECT_FLOAT_EQ(FastArcSine(1.0f), 1.57046f);
}

TEST(FastMath, ArcTangentCoversEveryQuadrant)
{
    for (float angle = -3.1f; angle <= 3.1f; angle += 0.05f)
    {
        const float p = 2.5f * std::sin(angle);
        const float q = 2.5f * std::cos(angle);
        EXPECT_NEAR(FastAtan2(p, q), std::atan2(p, q), 6e-3f) << angle;
    }
    EXPECT_EQ(FastAtan2(0.0f, 0.0f), 0.0f);
    EXPECT_NEAR(FastAtan2(0.0f, -1.0f), 3.1415927f, 1e-6f);
}
} // namespace
