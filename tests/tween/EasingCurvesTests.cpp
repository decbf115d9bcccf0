/*
 * Checks the easing functions as pure arithmetic, with no object, frame or fixture. CurveFor turns
 * a curve number into a function pointer, and the curves then run from 2 to 6, a range that starts
 * away from zero so that a curve ignoring its start value shows up. AngleLerp and PunchCurve are
 * called directly.
 */
#include "tween/EasingCurves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Tween::CurveFor;
using Tween::EaseType;

constexpr float kStart = 2.0f;
constexpr float kEnd = 6.0f;
constexpr float kSpan = kEnd - kStart;

TEST(EasingCurves, EveryCurveStartsAtTheStartAndEndsAtTheEndExceptTheExpoCurvesFlatEnds)
{
    // The expo curves miss a flat end by 4 * 2^-10, about 0.0039, far more than the 1e-5 tolerance
    // below. ExpoIn therefore starts near 2.0039, and ExpoInOut misses by half that at both ends.
    const float expoMiss = kSpan * std::pow(2.0f, -10.0f);
    for (int32_t number = 0; number < Tween::kCurveCount; ++number)
    {
        SCOPED_TRACE(number);
        Tween::EasingFunction curve = CurveFor(number);
        // Stops the test here, since the next checks call through the pointer.
        ASSERT_NE(curve, nullptr);
        float atStart = kStart;
        float atEnd = kEnd;
        switch (static_cast<EaseType>(number))
        {
        case EaseType::ExpoIn:
            atStart += expoMiss;
            break;
        case EaseType::ExpoOut:
            atEnd -= expoMiss;
            break;
        case EaseType::ExpoInOut:
            atStart += expoMiss / 2.0f;
            atEnd -= expoMiss / 2.0f;
            break;
        default:
            break;
        }
        EXPECT_NEAR(curve(kStart, kEnd, 0.0f), atStart, 1e-5f);
        EXPECT_NEAR(curve(kStart, kEnd, 1.0f), atEnd, 1e-5f);
    }
}

TEST(EasingCurves, TheDefaultAndNamedNumbersSelectTheirCurvesAndNumbersOutsideSelectNone)
{
    EXPECT_EQ(CurveFor(16), &Tween::Easing::SineOut);
    EXPECT_EQ(CurveFor(13), &Tween::Easing::CircOut);
    EXPECT_EQ(CurveFor(21), &Tween::Easing::Linear);
    EXPECT_EQ(CurveFor(32), nullptr);
    EXPECT_EQ(CurveFor(-1), nullptr);
}

TEST(EasingCurves, BackInDipsBelowTheStartAndBackOutOvershootsTheEnd)
{
    EXPECT_LT(Tween::Easing::BackIn(kStart, kEnd, 0.42f), kStart);
    EXPECT_GT(Tween::Easing::BackOut(kStart, kEnd, 0.58f), kEnd);
}

TEST(EasingCurves, OnlyLinearAndSpringClampTheirProgress)
{
    EXPECT_EQ(Tween::Easing::Linear(kStart, kEnd, 1.5f), kEnd);
    EXPECT_EQ(Tween::Easing::Spring(kStart, kEnd, 2.0f), Tween::Easing::Spring(kStart, kEnd, 1.0f));
    // Progress 1.5 squared is 2.25, so the unclamped curve gives 2 + 4 * 2.25 = 11.
    EXPECT_GT(Tween::Easing::QuadIn(kStart, kEnd, 1.5f), kEnd);
}

TEST(EasingCurves, AngleLerpTurnsTheShortWayWithoutWrapping)
{
    // From 350 to 10 the short way is +20, so halfway is 360 and not 0. From 10 to 350 it is -20,
    // which ends at -10.
    EXPECT_FLOAT_EQ(Tween::AngleLerp(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Tween::AngleLerp(10.0f, 350.0f, 1.0f), -10.0f);
    EXPECT_FLOAT_EQ(Tween::AngleLerp(0.0f, 180.0f, 1.0f), 180.0f);
}

TEST(EasingCurves, PunchCurveRisesToItsFirstPeakAndRestsAtBothEnds)
{
    // The first peak is the decay 2^(-10 * 0.075), about 0.595, times the amplitude.
    EXPECT_NEAR(Tween::PunchCurve(1.0f, 0.075f), std::pow(2.0f, -0.75f), 1e-5f);
    EXPECT_NEAR(Tween::PunchCurve(1.0f, 0.075f), 0.6f, 0.01f);
    EXPECT_EQ(Tween::PunchCurve(1.0f, 0.0f), 0.0f);
    EXPECT_EQ(Tween::PunchCurve(1.0f, 1.0f), 0.0f);
    EXPECT_NEAR(Tween::PunchCurve(2.0f, 0.15f), 0.0f, 1e-5f);
}

} // namespace
