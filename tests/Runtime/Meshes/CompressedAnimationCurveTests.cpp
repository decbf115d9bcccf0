/*
 * Packs quaternion curves with CompressQuatCurve, reads them back with DecompressQuatCurve and
 * checks what survives. Times come back as whole hundredths counted from the earliest key,
 * rotations and slopes within a small tolerance. One test edits the public streams of a packed
 * curve to make them disagree, and expects a refusal that leaves the caller's curve alone.
 * ThreeKeys supplies the source for the round trip and for that refusal test.
 */
#include "Runtime/Meshes/CompressedAnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The flag changes the middle key's out-slope alone, so one differing key has to be enough to make
// the out-slopes stored.
AnimationCurveQuat ThreeKeys(bool outSlopesDiffer)
{
    AnimationCurveQuat curve;
    // sqrt(0.5) in two components gives a unit quaternion: quarter turns about y and x.
    const float h = std::sqrt(0.5f);
    // The two slopes together reach from -1 to 1, which is the range of 2 that the tolerance in
    // the round-trip test is computed from.
    const Quaternionf slope(0.25f, -0.5f, 0.0f, 1.0f);
    const Quaternionf other(-1.0f, 0.5f, 0.125f, 0.0f);
    curve.m_Curve.push_back(KeyframeQuat(-0.5f, Quaternionf(0, 0, 0, 1), slope, slope));
    curve.m_Curve.push_back(KeyframeQuat(0.25f, Quaternionf(0, h, 0, h), slope, outSlopesDiffer ? other : slope));
    curve.m_Curve.push_back(KeyframeQuat(1.0f, Quaternionf(h, 0, 0, h), other, other));
    curve.m_PreInfinity = CurveWrapMode::PingPong;
    curve.m_PostInfinity = CurveWrapMode::Repeat;
    return curve;
}

// Compares component by component, so a quaternion returned with all signs flipped fails although
// it is the same rotation.
void ExpectNear(const Quaternionf& a, const Quaternionf& b, float tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
    EXPECT_NEAR(a.w, b.w, tolerance);
}

TEST(CompressedAnimationCurve, RotationsComeBackWithinTheirQuantisationStartingAtZero)
{
    for (bool outSlopesDiffer : {false, true})
    {
        const AnimationCurveQuat source = ThreeKeys(outSlopesDiffer);
        CompressedAnimationCurve packed;
        packed.CompressQuatCurve("Hips/Spine", source);
        EXPECT_EQ(packed.m_Path, "Hips/Spine");
        // Out-slopes are stored only when some differ from the in-slopes.
        EXPECT_EQ(packed.m_Slopes.m_NumItems, outSlopesDiffer ? 24u : 12u);

        AnimationCurveQuat read;
        ASSERT_TRUE(packed.DecompressQuatCurve(read));
        ASSERT_EQ(read.m_Curve.size(), 3u);
        // The earliest time, -0.5, becomes 0: the keys keep their spacing.
        EXPECT_FLOAT_EQ(read.m_Curve[0].time, 0.0f);
        // 0.25 - (-0.5) = 0.75 and 1.0 - (-0.5) = 1.5, both whole hundredths, so the cut to
        // hundredths costs nothing here.
        EXPECT_FLOAT_EQ(read.m_Curve[1].time, 0.75f);
        EXPECT_FLOAT_EQ(read.m_Curve[2].time, 1.5f);
        const float slopeStep = 2.0f / 63.0f; // range 2 over 6 bits
        for (size_t i = 0; i < 3; ++i)
        {
            ExpectNear(read.m_Curve[i].value, source.m_Curve[i].value, 2e-3f);
            // Rounding to the nearest code is off by at most half a step, about 0.016; the 1e-6 is
            // slack for float arithmetic.
            ExpectNear(read.m_Curve[i].inSlope, source.m_Curve[i].inSlope, slopeStep / 2 + 1e-6f);
            ExpectNear(read.m_Curve[i].outSlope, source.m_Curve[i].outSlope, slopeStep / 2 + 1e-6f);
        }
        // The two wrap modes differ in the source, so swapping them would show.
        EXPECT_EQ(read.m_PreInfinity, CurveWrapMode::PingPong);
        EXPECT_EQ(read.m_PostInfinity, CurveWrapMode::Repeat);
    }
}

TEST(CompressedAnimationCurve, StreamsThatDoNotHoldTogetherAreRefused)
{
    CompressedAnimationCurve good;
    // With the out-slopes stored there are 24 slope values; the 20 used below is neither 12 nor
    // 24.
    good.CompressQuatCurve("a", ThreeKeys(true));
    const struct
    {
        const char* what;
        void (*spoil)(CompressedAnimationCurve&);
    } cases[] = {
        {"fewer rotations than times", [](CompressedAnimationCurve& c) { c.m_Values.m_NumItems = 2; }},
        {"rotation bytes cut short", [](CompressedAnimationCurve& c) { c.m_Values.m_Data.resize(8); }},
        {"a huge key count without the bytes",
         [](CompressedAnimationCurve& c)
         {
             // Both counts are raised together so that they still agree with each other, while the
             // byte arrays stay sized for three keys.
             c.m_Times.m_NumItems = 1u << 30;
             c.m_Values.m_NumItems = 1u << 30;
         }},
        {"a slope count of neither four nor eight per key", [](CompressedAnimationCurve& c) { c.m_Slopes.m_NumItems = 20; }},
        {"slope bytes cut short", [](CompressedAnimationCurve& c) { c.m_Slopes.m_Data.resize(1); }},
        {"a bit size above 32", [](CompressedAnimationCurve& c) { c.m_Times.m_BitSize = 40; }},
    };
    for (const auto& c : cases)
    {
        CompressedAnimationCurve spoiled = good;
        c.spoil(spoiled);
        AnimationCurveQuat read;
        // A marker key: it must still be there after the refusal, which shows that nothing was
        // cleared or half written.
        read.m_Curve.push_back(KeyframeQuat(7.0f, Quaternionf(0, 0, 0, 1)));
        EXPECT_FALSE(spoiled.DecompressQuatCurve(read)) << c.what;
        ASSERT_EQ(read.m_Curve.size(), 1u) << c.what;
        EXPECT_EQ(read.m_Curve[0].time, 7.0f) << c.what;
    }

    // No keys at all is a valid, empty curve.
    CompressedAnimationCurve empty;
    empty.CompressQuatCurve("", AnimationCurveQuat());
    AnimationCurveQuat read;
    EXPECT_TRUE(empty.DecompressQuatCurve(read));
    EXPECT_TRUE(read.m_Curve.empty());
}

// 1e12 is 1e14 hundredths, far above the largest 32-bit value of 4294967295. The key must read
// back as that maximum times 0.01, not as some small time left by wrapping.
TEST(CompressedAnimationCurve, TimesTooLateForTheStoredBitsSaturateInsteadOfWrapping)
{
    AnimationCurveQuat curve;
    curve.m_Curve.push_back(KeyframeQuat(0.0f, Quaternionf(0, 0, 0, 1)));
    curve.m_Curve.push_back(KeyframeQuat(1e12f, Quaternionf(0, 0, 0, 1)));
    CompressedAnimationCurve packed;
    packed.CompressQuatCurve("late", curve);
    AnimationCurveQuat read;
    ASSERT_TRUE(packed.DecompressQuatCurve(read));
    EXPECT_FLOAT_EQ(read.m_Curve[1].time, 4294967295.0f * 0.01f);
}
} // namespace

TEST(CompressedAnimationCurve, KeyTimesAreCutToHundredthsInSinglePrecision)
{
    // 0.29f * 100 is 29 in single precision but 28.99... in double.
    const float times[] = {0.0f, 0.029f, 0.29f, 1.0f, 2.3f};
    // Times are cut, not rounded: 0.029 is 2.9 hundredths and reads back as 0.02. The first key is
    // at 0, so no shift is involved.
    const float expected[] = {0.0f, 0.02f, 0.29f, 1.0f, 2.3f};
    AnimationCurveQuat source;
    for (float time : times)
        source.m_Curve.push_back(KeyframeQuat(time, Quaternionf(0, 0, 0, 1)));
    CompressedAnimationCurve packed;
    packed.CompressQuatCurve("", source);
    AnimationCurveQuat read;
    ASSERT_TRUE(packed.DecompressQuatCurve(read));
    ASSERT_EQ(read.m_Curve.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(read.m_Curve[i].time, expected[i]) << i;
}
