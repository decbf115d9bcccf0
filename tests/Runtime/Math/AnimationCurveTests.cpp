/*
 * Evaluates keyframe curves by three routes and checks that they agree: Evaluate, which remembers
 * its last segment in m_Cache, EvaluateClamp, which uses m_ClampCache, and EvaluateWithoutCache,
 * which keeps nothing. Most tests push keys straight into m_Curve, evaluate once to fill a cache,
 * then ask again or edit the keys and look at the cached time range. That range tells whether an
 * answer came from the cache, whether a miss stored a new segment and whether an edit reset it.
 * The vector and quaternion curves are sampled through EvaluateClamp, where stepped tangents
 * behave differently for each type.
 */
#include "Runtime/Math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

namespace
{
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kTolerance = 1e-5f;

// Pushes the keys in the order given instead of going through AddKey, which refuses duplicate
// times. Tests can therefore build curves with shared times or non-finite keys, and the caches are
// still in their initial state on return.
AnimationCurve MakeCurve(std::initializer_list<Keyframe> keys, CurveWrapMode pre = CurveWrapMode::Clamp,
                         CurveWrapMode post = CurveWrapMode::Clamp)
{
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        curve.m_Curve.push_back(key);
    curve.m_PreInfinity = pre;
    curve.m_PostInfinity = post;
    return curve;
}

// 0 -> 0, 1 -> 1, 2 -> 3 with flat tangents: not symmetric, so a repeated copy
// and a mirrored copy give different values. With flat tangents a segment's
// value is v0 + (v1 - v0)(3s^2 - 2s^3): f(0.25) = 0.15625, f(0.5) = 0.5,
// f(1.5) = 2, f(1.75) = 2.6875.
AnimationCurve RisingCurve(CurveWrapMode pre, CurveWrapMode post)
{
    return MakeCurve({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 3.0f}}, pre, post);
}

TEST(AnimationCurve, NewCurveIsEmptyClampedWithInvalidCaches)
{
    AnimationCurve curve;
    EXPECT_TRUE(curve.m_Curve.empty());
    EXPECT_EQ(curve.m_Curve.get_memory_label(), kMemDynamicArray);
    EXPECT_EQ(curve.m_PreInfinity, CurveWrapMode::Clamp);
    EXPECT_EQ(curve.m_PostInfinity, CurveWrapMode::Clamp);
    EXPECT_EQ(curve.m_RotationOrder, 4);
    // A range from +infinity to 0 contains no x, so a new cache cannot answer anything and the
    // first evaluation has to fill it. Later tests compare time with kInf to see that a cache was
    // reset or never used.
    for (const AnimationCurve::Cache* cache : {&curve.m_Cache, &curve.m_ClampCache})
    {
        EXPECT_EQ(cache->index, 0);
        EXPECT_EQ(cache->time, kInf);
        EXPECT_EQ(cache->timeEnd, 0.0f);
        EXPECT_EQ(cache->d, 0.0f);
    }
}

TEST(AnimationCurve, EmptyCurvesGiveZero)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(3.0f), 0.0f);
    EXPECT_EQ(curve.EvaluateClamp(3.0f), 0.0f);
    EXPECT_EQ(curve.EvaluateWithoutCache(3.0f), 0.0f);
    // The inverted pair is the minimum and maximum over no keys: merging it with a real range by
    // min and max gives that real range back.
    EXPECT_EQ(curve.GetRange(), std::make_pair(kInf, -kInf));

    AnimationCurveVec3 vectors;
    EXPECT_EQ(vectors.EvaluateClamp(1.0f), Vector3f(0.0f, 0.0f, 0.0f));
    AnimationCurveQuat rotations;
    // The result without keys is all zeros, not the identity rotation (0, 0, 0, 1), so it is not a
    // unit quaternion.
    EXPECT_EQ(rotations.EvaluateClamp(1.0f), Quaternionf(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(AnimationCurve, OneKeyWinsOverAStaleCache)
{
    AnimationCurve curve = MakeCurve({{0.0f, 2.0f}, {1.0f, 4.0f}});
    // Fills both caches with the segment from 0 to 1; flat tangents give 2 + (4 - 2) * 0.5 = 3 at
    // the middle.
    ASSERT_NEAR(curve.Evaluate(0.5f), 3.0f, kTolerance);
    ASSERT_NEAR(curve.EvaluateClamp(0.5f), 3.0f, kTolerance);
    // A reader that replaces the keys without invalidating leaves the old
    // segment cached.
    curve.m_Curve.erase(curve.m_Curve.begin() + 1, curve.m_Curve.end());
    // The three times lie before, inside and after the old segment. At 0.5 the stale cubic would
    // still answer 3, so getting 2 shows that the single key is handled before the cache is
    // consulted.
    for (float x : {-3.0f, 0.5f, 7.0f})
    {
        EXPECT_EQ(curve.Evaluate(x), 2.0f);
        EXPECT_EQ(curve.EvaluateClamp(x), 2.0f);
        EXPECT_EQ(curve.EvaluateWithoutCache(x), 2.0f);
    }
}

TEST(AnimationCurve, FlatTangentSegmentCachesItsCubic)
{
    AnimationCurve curve = MakeCurve({{0.0f, 0.0f}, {1.0f, 1.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(curve.m_Cache.index, 0);
    EXPECT_EQ(curve.m_Cache.time, 0.0f);
    EXPECT_EQ(curve.m_Cache.timeEnd, 1.0f);
    // The cached cubic is a*t^3 + b*t^2 + c*t + d with t measured from the cached time. Here it is
    // -2t^3 + 3t^2, which at t = 0.5 gives -0.25 + 0.75 = 0.5.
    EXPECT_FLOAT_EQ(curve.m_Cache.a, -2.0f);
    EXPECT_FLOAT_EQ(curve.m_Cache.b, 3.0f);
    EXPECT_EQ(curve.m_Cache.c, 0.0f);
    EXPECT_EQ(curve.m_Cache.d, 0.0f);
}

// Keys with four numbers are time, value, in slope, out slope. The line's keys are 2 apart, so
// each Hermite tangent is slope times width, 2 * 2 = 4, equal to the rise from 1 to 5. Without the
// width factor the samples at 0.3 and 1.7 would leave the line.
TEST(AnimationCurve, SlopesShapeTheSegment)
{
    // A straight line through slopes that match it, and a curve whose slopes
    // overshoot: value 0 + 2s + ... checked against the Hermite basis at s = 0.25.
    AnimationCurve line = MakeCurve({{0.0f, 1.0f, 2.0f, 2.0f}, {2.0f, 5.0f, 2.0f, 2.0f}});
    for (float x : {0.0f, 0.3f, 1.0f, 1.7f})
    {
        EXPECT_NEAR(line.Evaluate(x), 1.0f + 2.0f * x, kTolerance) << x;
        EXPECT_NEAR(line.EvaluateWithoutCache(x), 1.0f + 2.0f * x, kTolerance) << x;
        EXPECT_NEAR(line.EvaluateClamp(x), 1.0f + 2.0f * x, kTolerance) << x;
    }

    // Hermite at s = 0.25 with p0 = 0, p1 = 1, m0 = 4, m1 = -4 (dx = 1):
    // h10 = 0.140625, h01 = 0.15625, h11 = -0.046875.
    AnimationCurve bump = MakeCurve({{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, -4.0f, 0.0f}});
    // The sum is 0.5625 + 0.15625 + 0.1875 = 0.90625, against 0.15625 with flat tangents. The term
    // for p0 is left out because p0 is 0.
    const float expected = 4.0f * 0.140625f + 0.15625f + -4.0f * -0.046875f;
    EXPECT_NEAR(bump.Evaluate(0.25f), expected, kTolerance);
    EXPECT_NEAR(bump.EvaluateWithoutCache(0.25f), expected, kTolerance);
}

TEST(AnimationCurve, InfiniteSlopeHoldsTheValueUntilTheNextKey)
{
    // An infinite slope on either end of a segment makes it a step. The first segment is held by
    // the out slope of its left key, the second by the in slope of its right key, so 1.5 still
    // gives 5. On a key's own time that key's value applies, hence 5 at exactly 1.0.
    AnimationCurve curve = MakeCurve({{0.0f, 1.0f, 0.0f, kInf}, {1.0f, 5.0f}, {2.0f, 7.0f, kInf, 0.0f}});
    struct Case
    {
        float x;
        float value;
    };
    const Case cases[] = {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.999f, 1.0f},
                          {1.0f, 5.0f}, {1.5f, 5.0f}, {2.0f, 7.0f}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(curve.Evaluate(c.x), c.value) << c.x;
        EXPECT_EQ(curve.EvaluateWithoutCache(c.x), c.value) << c.x;
    }
    // Walking backwards uses the cached hint the other way.
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it)
        EXPECT_EQ(curve.EvaluateClamp(it->x), it->value) << it->x;
}

// wrappedTime is where x lands inside the keys, and value is RisingCurve at that time, so a
// failing row shows whether the wrapping or the evaluation went wrong.
struct WrapCase
{
    CurveWrapMode pre;
    CurveWrapMode post;
    float x;
    float wrappedTime;
    float value;
};

const CurveWrapMode kClamp = CurveWrapMode::Clamp;
const CurveWrapMode kRepeat = CurveWrapMode::Repeat;
const CurveWrapMode kPingPong = CurveWrapMode::PingPong;
// The rows with this mode expect the same results as Repeat: 2.25 wraps to 0.25 and -0.5 to 1.5.
const CurveWrapMode kUnknownMode = static_cast<CurveWrapMode>(7);

const WrapCase kWrapCases[] = {
    // after the last key
    {kClamp, kClamp, 2.0f, 2.0f, 3.0f},
    {kClamp, kClamp, 9.0f, 2.0f, 3.0f},
    {kClamp, kRepeat, 2.25f, 0.25f, 0.15625f},
    {kClamp, kRepeat, 2.5f, 0.5f, 0.5f},
    {kClamp, kRepeat, 3.5f, 1.5f, 2.0f},
    {kClamp, kRepeat, 4.25f, 0.25f, 0.15625f},
    {kClamp, kPingPong, 2.25f, 1.75f, 2.6875f},
    {kClamp, kPingPong, 2.5f, 1.5f, 2.0f},
    {kClamp, kPingPong, 3.5f, 0.5f, 0.5f},
    {kClamp, kPingPong, 4.25f, 0.25f, 0.15625f},
    {kClamp, kUnknownMode, 2.25f, 0.25f, 0.15625f},
    // before the first key
    {kClamp, kClamp, -1.0f, 0.0f, 0.0f},
    {kRepeat, kClamp, -0.5f, 1.5f, 2.0f},
    {kRepeat, kClamp, -1.75f, 0.25f, 0.15625f},
    {kRepeat, kClamp, -3.5f, 0.5f, 0.5f},
    {kPingPong, kClamp, -0.5f, 0.5f, 0.5f},
    {kPingPong, kClamp, -1.75f, 1.75f, 2.6875f},
    {kPingPong, kClamp, -2.5f, 1.5f, 2.0f},
    {kUnknownMode, kClamp, -0.5f, 1.5f, 2.0f},
    // inside the keys the modes do not matter
    {kPingPong, kRepeat, 0.5f, 0.5f, 0.5f},
    {kRepeat, kPingPong, 1.5f, 1.5f, 2.0f},
};

TEST(AnimationCurve, WrapModesTable)
{
    for (const WrapCase& c : kWrapCases)
    {
        // A new curve for each row starts with empty caches, so no row can be answered from a
        // segment that an earlier row stored.
        AnimationCurve curve = RisingCurve(c.pre, c.post);
        const auto label = ::testing::Message()
                           << "pre " << int(c.pre) << " post " << int(c.post) << " x " << c.x;
        EXPECT_NEAR(curve.WrapTime(c.x), c.wrappedTime, kTolerance) << label;
        EXPECT_NEAR(curve.EvaluateWithoutCache(c.x), c.value, kTolerance) << label;
        EXPECT_NEAR(curve.Evaluate(c.x), c.value, kTolerance) << label;
        // Answered again, now from whatever the first call cached.
        EXPECT_NEAR(curve.Evaluate(c.x), c.value, kTolerance) << label;
    }
}

// A sweep through every mode pair, forwards and backwards, exercises the
// cached neighbours, the binary-search fallback and the shifted repeat
// segments against the evaluation that keeps no state.
TEST(AnimationCurve, CachedEvaluationMatchesUncachedOverSweeps)
{
    const CurveWrapMode modes[] = {kClamp, kRepeat, kPingPong};
    for (CurveWrapMode pre : modes)
        for (CurveWrapMode post : modes)
        {
            // The segments have unequal widths, the slopes differ on the two sides of some keys,
            // and the infinite slope holds the value 1 from 0.5 until it drops to -1 at 2. The
            // span is 4 long and the sweep reaches 9.51 on both sides, so it crosses more than one
            // repeated copy each way.
            AnimationCurve curve = MakeCurve({{-1.0f, 2.0f, 0.0f, 1.5f},
                                              {0.0f, 0.0f, -2.0f, -2.0f},
                                              {0.5f, 1.0f, 3.0f, 0.0f},
                                              {2.0f, -1.0f, kInf, 0.5f},
                                              {3.0f, 4.0f, 1.0f, 0.0f}},
                                             pre, post);
            for (int step = -300; step <= 300; ++step)
            {
                // The samples nearest the drop at 2 are 1.9971 and 2.0288, far enough away that
                // rounding cannot put the two evaluations on different sides of it.
                const float x = step * 0.0317f;
                ASSERT_NEAR(curve.Evaluate(x), curve.EvaluateWithoutCache(x), 2e-4f)
                    << "pre " << int(pre) << " post " << int(post) << " x " << x;
            }
            // The same curve is kept, so this starts from the cache the forward sweep left at
            // 9.51. It moves by 7 * 0.0317 = 0.2219, still less than the narrowest segment, which
            // is 0.5 wide.
            for (int step = 300; step >= -300; step -= 7)
            {
                const float x = step * 0.0317f;
                ASSERT_NEAR(curve.Evaluate(x), curve.EvaluateWithoutCache(x), 2e-4f)
                    << "backwards, pre " << int(pre) << " post " << int(post) << " x " << x;
            }
        }
}

TEST(AnimationCurve, ClampBeforeTheFirstKeyCachesAThousandUnitsBack)
{
    AnimationCurve curve = RisingCurve(kClamp, kClamp);
    EXPECT_EQ(curve.Evaluate(-5.0f), 0.0f);
    // The constant part before the first key is cached from x - 1000 up to that key: -5 - 1000 =
    // -1005. The later call at -1000 falls inside that range, while -1006 lies just below it and
    // opens a new one at -2006.
    EXPECT_EQ(curve.m_Cache.time, -1005.0f);
    EXPECT_EQ(curve.m_Cache.timeEnd, 0.0f);

    EXPECT_EQ(curve.Evaluate(-1000.0f), 0.0f);
    EXPECT_EQ(curve.m_Cache.time, -1005.0f); // answered from the cache

    EXPECT_EQ(curve.Evaluate(-1006.0f), 0.0f);
    EXPECT_EQ(curve.m_Cache.time, -2006.0f); // a miss caches afresh
}

TEST(AnimationCurve, ClampAfterTheLastKeyCachesToInfinity)
{
    AnimationCurve curve = RisingCurve(kClamp, kClamp);
    EXPECT_EQ(curve.Evaluate(2.0f), 3.0f);
    EXPECT_EQ(curve.m_Cache.time, 2.0f);
    // The constant part past the last key has no end, so one cached entry serves every later time,
    // even 1e30. The last key's own time already belongs to it.
    EXPECT_EQ(curve.m_Cache.timeEnd, kInf);
    EXPECT_EQ(curve.Evaluate(1e30f), 3.0f);
}

TEST(AnimationCurve, RepeatCachesTheShiftedCopyOfTheSegment)
{
    AnimationCurve curve = RisingCurve(kClamp, kRepeat);
    EXPECT_NEAR(curve.Evaluate(5.5f), 2.0f, kTolerance); // 5.5 repeats 1.5
    // The index still names the original segment from 1 to 2, while the cached times are moved by
    // two spans of 2, to 5 and 6. Another time in that copy can then be answered without wrapping
    // it first.
    EXPECT_EQ(curve.m_Cache.index, 1);
    EXPECT_EQ(curve.m_Cache.time, 5.0f);
    EXPECT_EQ(curve.m_Cache.timeEnd, 6.0f);
}

TEST(AnimationCurve, EvaluateClampTable)
{
    struct Case
    {
        float x;
        float value;
    };
    const Case cases[] = {{-7.0f, 0.0f},    {0.0f, 0.0f}, {0.5f, 0.5f}, {1.5f, 2.0f},
                          {1.75f, 2.6875f}, {2.0f, 3.0f}, {40.0f, 3.0f}};
    // If the modes were applied, -7 would repeat to 1 and give 1, and 40 would ping-pong to 0 and
    // give 0. The outer rows therefore tell clamping apart from wrapping.
    AnimationCurve curve = RisingCurve(kRepeat, kPingPong); // wrap modes play no part
    for (const Case& c : cases)
        EXPECT_NEAR(curve.EvaluateClamp(c.x), c.value, kTolerance) << c.x;
    EXPECT_EQ(curve.m_Cache.time, kInf); // the other cache is untouched
}

TEST(AnimationCurve, FindIndexForSamplingTable)
{
    AnimationCurve curve;
    // Key i sits at time i, so inside the keys the expected left index is x rounded down.
    for (int i = 0; i < 10; ++i)
        curve.m_Curve.push_back(Keyframe(float(i), 0.0f));

    struct Case
    {
        int hint;
        float x;
        int left;
        int right;
    };
    // The hint may change how the pair is found, but not the pair: left is the last key at or
    // before x, right the one after it. Outside that pattern both sides name the same key, so the
    // results can always be used as indices.
    const Case cases[] = {
        {-1, 4.5f, 4, 5},                    // no hint
        {4, 4.5f, 4, 5},                     // same segment
        {4, 6.5f, 6, 7},                     // two ahead
        {4, 7.5f, 7, 8},                     // beyond the forward look: binary search
        {4, 4.0f, 4, 5},                     // on the hinted key
        {4, 2.5f, 2, 3},                     // two back
        {4, 0.5f, 0, 1},                     // beyond the backward look
        {3, 9.0f, 9, 9},                     // at the last key both sides are the last key
        {0, 0.0f, 0, 1},   {42, 3.5f, 3, 4}, // a stale hint past the keys is ignored
        {-1, -3.0f, 0, 0},                   // before the first key: still a key that exists
    };
    for (const Case& c : cases)
    {
        AnimationCurve::Cache cache;
        cache.index = c.hint;
        const auto [left, right] = curve.FindIndexForSampling(cache, c.x);
        EXPECT_EQ(left, c.left) << "hint " << c.hint << " x " << c.x;
        EXPECT_EQ(right, c.right) << "hint " << c.hint << " x " << c.x;
    }

    AnimationCurve::Cache cache;
    const auto [left, right] = curve.FindIndexForSampling(cache, kNaN);
    // Comparisons with NaN are false, so no segment is the right one. The test asks only for
    // indices in order and within the ten keys.
    EXPECT_TRUE(left >= 0 && left <= right && right < 10) << left << " " << right;
}

TEST(AnimationCurve, KeysSharingOneTimeStayFinite)
{
    // Serialized data may hold keys at one time; nothing may turn into NaN.
    // At the shared time the later key answers; the zero-width segment
    // between them never produces a division by zero.
    AnimationCurve jump = MakeCurve({{0.0f, 1.0f}, {1.0f, 2.0f}, {1.0f, 6.0f}});
    EXPECT_NEAR(jump.EvaluateWithoutCache(0.999f), 2.0f, 1e-3f);
    EXPECT_EQ(jump.EvaluateWithoutCache(1.0f), 6.0f);
    EXPECT_NEAR(jump.Evaluate(0.999f), 2.0f, 1e-3f);
    EXPECT_EQ(jump.Evaluate(1.0f), 6.0f);
    EXPECT_EQ(jump.EvaluateClamp(1.0f), 6.0f);

    for (CurveWrapMode mode : {kClamp, kRepeat, kPingPong})
    {
        // The span is 3 - 3 = 0, which Repeat and PingPong cannot divide by or take a remainder
        // with; the shared value 4 has to come back in every mode.
        AnimationCurve point = MakeCurve({{3.0f, 4.0f}, {3.0f, 4.0f}}, mode, mode);
        for (float x : {-10.0f, 3.0f, 10.0f})
        {
            EXPECT_EQ(point.Evaluate(x), 4.0f) << int(mode) << " " << x;
            EXPECT_EQ(point.EvaluateWithoutCache(x), 4.0f) << int(mode) << " " << x;
        }
    }
}

TEST(AnimationCurve, AddKeyKeepsOrderAndRefusesDuplicateTimes)
{
    AnimationCurve curve = MakeCurve({{1.0f, 10.0f}, {3.0f, 30.0f}});
    // Fills m_Cache with the segment from 1 to 3. That old segment also gives 10 + 20 * 0.5 = 20
    // at time 2, so the check of m_Cache.time below, not the final value, shows that adding keys
    // resets the cache.
    curve.Evaluate(2.0f);

    struct Case
    {
        float time;
        int index;
    };
    // The rows build on one another: each index is the key's place among the keys present at that
    // moment. Time 4 lands at 4 because 0, 1, 2 and 3 precede it, and pushes 5 on to place 5. A
    // time already present returns -1 and adds nothing.
    const Case cases[] = {{2.0f, 1}, {0.0f, 0}, {5.0f, 4}, {3.0f, -1}, {4.0f, 4}, {0.0f, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(curve.AddKey(Keyframe(c.time, c.time * 10.0f)), c.index) << c.time;

    const float times[] = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    ASSERT_EQ(curve.m_Curve.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(curve.m_Curve[i].time, times[i]);
    EXPECT_EQ(curve.m_Cache.time, kInf);
    EXPECT_NEAR(curve.Evaluate(2.0f), 20.0f, kTolerance);
}

TEST(AnimationCurve, RemoveKeysDropsARangeAndInvalidates)
{
    AnimationCurve curve = MakeCurve({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 3.0f}});
    curve.EvaluateClamp(2.5f);
    // The end is exclusive: keys 1 and 2 go, and the key at time 3 moves down to index 1.
    curve.RemoveKeys(1, 3);
    ASSERT_EQ(curve.m_Curve.size(), 2u);
    EXPECT_EQ(curve.m_Curve[1].time, 3.0f);
    EXPECT_EQ(curve.m_ClampCache.time, kInf);

    curve.RemoveKeys(1, 99); // an end past the keys stops at the last key
    EXPECT_EQ(curve.m_Curve.size(), 1u);
}

TEST(AnimationCurve, RemoveNonFiniteKeysKeepsTheOthersInOrder)
{
    AnimationCurve curve =
        MakeCurve({{0.0f, 1.0f}, {1.0f, kNaN}, {2.0f, 2.0f}, {kInf, 5.0f}, {3.0f, -kInf}, {4.0f, 3.0f}});
    curve.Evaluate(0.5f);
    // Dropping keys here leaves the cached range as it was, unlike RemoveKeys. Only the times are
    // compared, because the cached segment runs to the key whose value is NaN, and a NaN
    // coefficient would not equal itself.
    const AnimationCurve::Cache before = curve.m_Cache;
    curve.RemoveNonFiniteKeys();

    const float values[] = {1.0f, 2.0f, 3.0f};
    ASSERT_EQ(curve.m_Curve.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(curve.m_Curve[i].value, values[i]);
    EXPECT_EQ(curve.m_Cache.time, before.time);
    EXPECT_EQ(curve.m_Cache.timeEnd, before.timeEnd);
}

TEST(AnimationCurve, ScaleTimeStretchesTimesAndFlattensSlopes)
{
    AnimationCurve curve = MakeCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, kTolerance);
    // Times are multiplied and slopes divided by the factor, so the shape stays the same: the
    // value at time 1.0 is now what 0.5 gave before.
    curve.ScaleTime(2.0f);
    EXPECT_EQ(curve.m_Curve[1].time, 2.0f);
    EXPECT_EQ(curve.m_Curve[0].outSlope, 0.5f);
    EXPECT_EQ(curve.m_Curve[1].inSlope, 0.5f);
    EXPECT_EQ(curve.GetRange(), std::make_pair(0.0f, 2.0f));
    EXPECT_NEAR(curve.Evaluate(1.0f), 0.5f, kTolerance); // not the stale cubic of the old range
}

TEST(AnimationCurveVec3, InfiniteSlopeHoldsOnlyItsComponent)
{
    AnimationCurveVec3 curve;
    // Only the y component of the out slope is infinite. x and z still blend to 0.5 halfway, while
    // y keeps 0 until the second key's time, where it jumps to 1.
    curve.m_Curve.push_back(KeyframeVec3(0.0f, Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, kInf, 0)));
    curve.m_Curve.push_back(KeyframeVec3(1.0f, Vector3f(1, 1, 1)));

    const Vector3f middle = curve.EvaluateClamp(0.5f);
    EXPECT_NEAR(middle.x, 0.5f, kTolerance);
    EXPECT_EQ(middle.y, 0.0f);
    EXPECT_NEAR(middle.z, 0.5f, kTolerance);
    EXPECT_EQ(curve.EvaluateClamp(1.0f), Vector3f(1, 1, 1));
    EXPECT_EQ(curve.EvaluateClamp(-1.0f), Vector3f(0, 0, 0));
}

TEST(AnimationCurveQuat, InfiniteSlopeHoldsTheWholeRotation)
{
    const Quaternionf from(0.0f, 0.0f, 0.0f, 1.0f);
    const Quaternionf to(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    const Quaternionf zero(0.0f, 0.0f, 0.0f, 0.0f);

    AnimationCurveQuat stepped;
    // One infinite component, here z, is enough to hold all four, unlike the vector curve, which
    // steps each component separately.
    stepped.m_Curve.push_back(KeyframeQuat(0.0f, from, zero, Quaternionf(0.0f, 0.0f, kInf, 0.0f)));
    stepped.m_Curve.push_back(KeyframeQuat(1.0f, to, zero, zero));
    EXPECT_EQ(stepped.EvaluateClamp(0.5f), from);
    EXPECT_EQ(stepped.EvaluateClamp(1.0f), to);

    AnimationCurveQuat smooth;
    smooth.m_Curve.push_back(KeyframeQuat(0.0f, from, zero, zero));
    smooth.m_Curve.push_back(KeyframeQuat(1.0f, to, zero, zero));
    // The components are blended one by one and not normalized: y is about 0.3536 and w about
    // 0.8536, a length of about 0.924. A caller that needs a unit rotation has to normalize the
    // result.
    const Quaternionf middle = smooth.EvaluateClamp(0.5f);
    EXPECT_NEAR(middle.y, 0.70710677f * 0.5f, kTolerance);
    EXPECT_NEAR(middle.w, 1.0f + (0.70710677f - 1.0f) * 0.5f, kTolerance);
    EXPECT_EQ(smooth.GetRange(), std::make_pair(0.0f, 1.0f));
}
} // namespace
