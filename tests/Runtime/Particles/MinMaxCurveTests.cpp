/*
 * Pins exact results for the values that particle modules sample: curves with random blending,
 * their polynomial fast forms, the random generator, and packed colours and gradients. A
 * MinMaxCurve evaluates either through its curves or, once Rebuild has accepted them, through a
 * fast form, and both routes must agree. Tests that change keys or scalars and then evaluate call
 * Rebuild first. The tests need no fixture, because each builds its own values; just the automatic
 * seed counter outlives a test.
 */
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/ParticleColorMath.h"
#include "Runtime/Particles/ParticleRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Writes the keys straight into m_Curve in the order given, so callers list them by ascending
// time. The caches are invalidated last because nothing else tells the curve that its keys
// changed.
AnimationCurve CurveOf(std::initializer_list<Keyframe> keys)
{
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        curve.m_Curve.push_back(key);
    curve.InvalidateCaches();
    return curve;
}

// Spaces keys of value 1 evenly from first to last: KeysAt(5, 0, 1) puts them at 0, 0.25, 0.5,
// 0.75 and 1. The count must be at least 2, since the spacing divides by count - 1.
AnimationCurve KeysAt(int count, float first, float last)
{
    AnimationCurve curve;
    for (int i = 0; i < count; ++i)
        curve.m_Curve.push_back(Keyframe(first + (last - first) * float(i) / float(count - 1), 1.0f));
    curve.InvalidateCaches();
    return curve;
}

TEST(MinMaxCurveTest, DefaultValueInEveryModeWithAndWithoutFastForms)
{
    struct Case
    {
        int16_t mode;
        float r;
        float expected;
    };
    // r is the random blend. The single modes ignore it and give 1, while the two-value modes run
    // from 0 to 1 and so return r itself: 0.3 gives 0.3.
    const Case cases[] = {{kCurveModeScalar, 0.3f, 1.0f},    {kCurveModeCurve, 0.3f, 1.0f},
                          {kCurveModeTwoCurves, 0.3f, 0.3f}, {kCurveModeTwoScalars, 0.3f, 0.3f},
                          {kCurveModeTwoCurves, 1.0f, 1.0f}, {kCurveModeTwoScalars, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        MinMaxCurve curve;
        curve.minMaxState = c.mode;
        EXPECT_FALSE(curve.fastFormValid) << "a value never read evaluates through its curves";
        for (float t : {0.0f, 0.4f, 1.0f})
            EXPECT_NEAR(curve.Evaluate(t, c.r), c.expected, 1e-6f) << "mode " << c.mode << " t " << t;
        // From here the same times must give the same results through the fast form, so Rebuild
        // may change the route but not the value.
        curve.Rebuild();
        ASSERT_TRUE(curve.fastFormValid);
        for (float t : {0.0f, 0.4f, 1.0f})
            EXPECT_NEAR(curve.Evaluate(t, c.r), c.expected, 1e-6f) << "fast, mode " << c.mode << " t " << t;
    }
}

TEST(MinMaxCurveTest, FastFormsOfQualifyingAndOtherCurves)
{
    TwoSegmentCurve line;
    // A line of slope 1 scaled by 2: the coefficients run from the highest power down, so index 2
    // is the linear term, 1 * 2 = 2, and index 3 the constant.
    ASSERT_TRUE(line.Build(CurveOf({Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)}), 2.0f));
    EXPECT_FLOAT_EQ(line.segment0[0], 0.0f);
    EXPECT_FLOAT_EQ(line.segment0[1], 0.0f);
    EXPECT_FLOAT_EQ(line.segment0[2], 2.0f);
    EXPECT_FLOAT_EQ(line.segment0[3], 0.0f);
    EXPECT_EQ(line.split, 1.0f);
    EXPECT_FLOAT_EQ(line.segment1[2], 2.0f) << "two keys: segment 1 copies segment 0";

    TwoSegmentCurve three;
    // With three keys the middle key's time becomes the split, and evaluation on and after it must
    // still meet the key values 1 and 0.
    ASSERT_TRUE(three.Build(CurveOf({Keyframe(0, 0), Keyframe(0.5f, 1), Keyframe(1, 0)}), 1.0f));
    EXPECT_EQ(three.split, 0.5f);
    EXPECT_NEAR(three.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(three.Evaluate(1.0f), 0.0f, 1e-6f);

    const float inf = std::numeric_limits<float>::infinity();
    TwoSegmentCurve stepped;
    // The infinite slope leaving the first key marks a step. At 0.7 the curve still gives 3
    // instead of blending towards 7.
    ASSERT_TRUE(stepped.Build(CurveOf({Keyframe(0, 3, 0, inf), Keyframe(1, 7, 0, 0)}), 1.0f));
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.7f), 3.0f) << "a stepped key holds its value";

    TwoSegmentCurve untouched;
    // A value planted to show whether a refused Build writes anything. Four keys are too many, and
    // two keys starting at 0.001 do not begin at time 0.
    untouched.split = 0.25f;
    EXPECT_FALSE(untouched.Build(KeysAt(4, 0, 1), 1.0f));
    EXPECT_FALSE(untouched.Build(KeysAt(2, 0.001f, 1), 1.0f));
    EXPECT_EQ(untouched.split, 0.25f) << "a failed build leaves the form as it was";
}

TEST(MinMaxCurveTest, RandomHasNoEffectOnASingleCurve)
{
    MinMaxCurve curve;
    curve.minMaxState = kCurveModeCurve;
    curve.maxCurve = CurveOf({Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)});
    // The min curve is a constant 5 so that any use of it would show. The result must stay 0.5 * 3
    // = 1.5 for both random values.
    curve.minCurve = CurveOf({Keyframe(0, 5), Keyframe(1, 5)});
    curve.scalar = 3.0f;
    curve.Rebuild();
    ASSERT_TRUE(curve.fastFormValid);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f, 0.0f), 1.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f, 1.0f), 1.5f);
    // Five keys do not fit the fast form, so Rebuild has to clear the flag it set before.
    // Evaluation then reads the keys: 1 * 3 = 3.
    curve.maxCurve = KeysAt(5, 0, 1);
    curve.Rebuild();
    EXPECT_FALSE(curve.fastFormValid);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f, 0.0f), 3.0f) << "the general path";
}

TEST(MinMaxCurveTest, IntegrationNeedsAtMostEightSegments)
{
    struct Case
    {
        int keys;
        float first, last;
        bool fits;
    };
    // A curve has one segment between neighbouring keys, plus one for a gap before the first key
    // and one for a gap after the last. Nine keys from 0 to 1 make 8 and fit; eight from 0.1 to
    // 0.9 make 7 + 2 = 9 and do not.
    const Case cases[] = {
        {8, 0, 1, true}, {9, 0, 1, true}, {9, 0.1f, 1, false}, {8, 0.1f, 0.9f, false}, {7, 0.1f, 0.9f, true}};
    for (const Case& c : cases)
    {
        MinMaxCurve curve;
        curve.minMaxState = kCurveModeCurve;
        curve.maxCurve = KeysAt(c.keys, c.first, c.last);
        EXPECT_EQ(curve.CanIntegrate(), c.fits) << c.keys << " keys from " << c.first << " to " << c.last;
        curve.minMaxState = kCurveModeTwoCurves;
        // Two keys over the whole range fit easily, so the answer now depends on the min curve.
        curve.maxCurve = KeysAt(2, 0, 1);
        curve.minCurve = KeysAt(c.keys, c.first, c.last);
        EXPECT_EQ(curve.CanIntegrate(), c.fits) << "the min curve counts in two-curve mode";
    }
}

TEST(MinMaxCurveTest, RangeIncludesTheCurvesTurningPoints)
{
    MinMaxCurve curve;
    curve.minMaxState = kCurveModeCurve;
    // Rises from 0 with slope 4 and comes back to 0: the peak lies between the keys.
    curve.maxCurve = CurveOf({Keyframe(0, 0, 4, 4), Keyframe(1, 0, -4, -4)});
    curve.scalar = 2.0f;
    // Both keys have value 0, so a range taken from the keys alone would be 0 to 0 and lose the
    // peak.
    const auto [low, high] = curve.GetRange();
    EXPECT_FLOAT_EQ(low, 0.0f);
    EXPECT_NEAR(high, 2.0f * 1.0f, 1e-5f) << "peak of 4u - 4u^2 is 1 at u = 0.5";
}

TEST(ParticleRandomTest, SeedingAndDrawsAreBitExact)
{
    ParticleRandom fromZero;
    fromZero.SetSeed(0);
    ParticleRandom fresh;
    // The state is compared before any draw, because each Next advances it; the three draws below
    // must stay in this order.
    EXPECT_EQ(fromZero.w, fresh.w) << "seed 0 is the default state";
    EXPECT_EQ(fresh.z, 1812433254u);
    EXPECT_EQ(fresh.w, 1900727103u);
    EXPECT_EQ(fresh.Next(), 1900725526u);
    EXPECT_EQ(fresh.Next(), 1900725046u);
    EXPECT_EQ(fresh.Next(), 559298752u);

    ParticleRandom seeded;
    seeded.SetSeed(12345);
    EXPECT_EQ(seeded.Next(), 692788716u);
    EXPECT_EQ(seeded.Next(), 3673367756u);

    // A float product: the largest draw rounds to exactly 1.0, a double would not.
    EXPECT_EQ(ParticleRandom::ToFloat(0x7FFFFFu), 1.0f);
    // The top bit alone gives 0, so it has no part in the float.
    EXPECT_EQ(ParticleRandom::ToFloat(0x80000000u), 0.0f);
    EXPECT_EQ(ParticleRandom::ToByte(0x7FFFFFu), 255);

    // 7 and 0x10 share no bits, so their sum and their exclusive or are both 0x17.
    EXPECT_EQ(ParticleStream(7, 0x10).Next(), ParticleStream(0x17, 0).Next());
}

TEST(ParticleRandomTest, AutomaticSeedsCountUpAndNeverRepeat)
{
    // The first seed is not pinned to a number, just to being non-zero; the next must follow it
    // directly.
    const uint32_t first = NextAutomaticSeed();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(NextAutomaticSeed(), first + 1);
}

TEST(ParticleColorTest, FixedPointBlendsAndGradientTimes)
{
    const uint32_t a = 0x10203040u;
    const uint32_t b = 0xF0E0D0C0u;
    EXPECT_EQ(Lerp8(a, b, 0), a);
    // The largest weight, 255, stops just short of b: the channel from 0x10 to 0xF0 reaches 0xEF.
    // The difference below is unsigned, so overshooting b would wrap to a huge number and fail
    // too.
    const uint32_t almost = Lerp8(a, b, 255);
    EXPECT_NE(almost, b);
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_LE(((b >> shift) & 0xFF) - ((almost >> shift) & 0xFF), 1u);
    EXPECT_EQ(Lerp8(b, a, 128), 0x80808080u) << "falling channels blend as well as rising ones";
    EXPECT_EQ(Modulate(0x80402010u, kOpaqueWhiteRGBA32), 0x80402010u);
    EXPECT_EQ(Modulate(0xFFFFFFFFu, 0x00000000u), 0u);

    EXPECT_EQ(QuantizeGradientTime(1.5f), 65535);
    EXPECT_EQ(QuantizeGradientTime(-0.2f), 0);
    EXPECT_EQ(QuantizeGradientTime(std::nanf("")), 0);
    // 0.5 * 65535 is 32767.5, which rounds up.
    EXPECT_EQ(QuantizeGradientTime(0.5f), 32768);
}

TEST(ParticleColorTest, GradientTablesAndKeysAgree)
{
    Gradient gradient;
    gradient.m_NumColorKeys = 2;
    gradient.m_NumAlphaKeys = 2;
    gradient.m_Keys[0] = ColorRGBA32(0, 0, 0, 255);
    gradient.m_Keys[1] = ColorRGBA32(200, 100, 50, 0);
    gradient.m_ColorTimes[0] = gradient.m_AlphaTimes[0] = 0;
    gradient.m_ColorTimes[1] = gradient.m_AlphaTimes[1] = 65535;
    OptimizedGradient table;
    BuildOptimizedGradient(gradient, table);
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        const uint32_t fromTable = EvaluateGradientTable(table, QuantizeGradientTime(t));
        const uint32_t fromKeys = EvaluateGradientKeys(gradient, QuantizeGradientTime(t));
        // The table and the keys may round differently, so one step per channel is allowed.
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(int((fromTable >> shift) & 0xFF), int((fromKeys >> shift) & 0xFF), 1) << "t " << t;
    }
    OptimizedGradient empty{};
    EXPECT_EQ(EvaluateGradientTable(empty, 100), kOpaqueWhiteRGBA32);

    MinMaxGradient twoGradients;
    twoGradients.minMaxState = kGradientModeTwoGradients;
    twoGradients.maxGradient = gradient;
    // At time 1 the max gradient is (200, 100, 50, 0), so white can come just from the min side.
    EXPECT_EQ(twoGradients.EvaluateTwoGradients(1.0f, 0), kOpaqueWhiteRGBA32 & 0xFFFFFFFFu)
        << "weight 0 is the min gradient (the default white)";
}
} // namespace
