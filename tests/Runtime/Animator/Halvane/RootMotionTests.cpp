/*
 * Drives the root motion of hand-built muscle clips and checks the distance, turn and time that
 * come out. A builder makes a two-frame clip whose chosen transform slides and turns; the input
 * gives a previous and a current normalised time and a direction. The evaluation writes speeds,
 * from which the delta is read back as speed times time. Looping clips add whole cycles between
 * the two times, while held clips stop at the end. Further tests go below that, to how single
 * channels find their curves and how stored start and stop values differ from samples.
 */
#include "Runtime/Animator/Halvane/MotionOutputSampling.h"
#include "Runtime/Animator/Halvane/RootMotion.h"
#include "tests/Runtime/Animator/Halvane/HumanPoseSamples.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
using namespace halvane::animation;
using namespace animator_constants;
using human_pose_samples::ExpectNear;
using human_pose_samples::ExpectSameRotation;

// Converts the clip's orientation offset, given in degrees, to the radians the yaw checks use.
constexpr float kDegree = 0.017453292f;
// Rotations leave the samplers through the fast normalisation.
constexpr float kNormalised = 1e-5f;

// Channel k of the transform whose channels start at `first`.
constexpr uint32_t TX(uint32_t first)
{
    return first;
}
// A transform's first three channels are its translation; q.x, q.y, q.z and q.w follow at 3 to 6.
constexpr uint32_t QY(uint32_t first)
{
    return first + 4;
}
constexpr uint32_t QW(uint32_t first)
{
    return first + 6;
}

// A one-second clip whose transform on `first` moves from x 0 to x 2 and
// turns from `startYaw` to `stopYaw` (dense curves 0 to 2: x, q.y, q.w).
MuscleClipDescription MovingClip(uint32_t first, float startYaw = 0.0f, float stopYaw = 0.0f, float length = 1.0f)
{
    // The samples lie frame by frame, three curves to a row. With a rate of 1 / length the two
    // frames are length seconds apart: a length of 2 gives 0.5 frames a second, so the second
    // frame falls at 2 s.
    MuscleClipDescription d;
    d.clip.denseFrameCount = 2;
    d.clip.denseCurveCount = 3;
    d.clip.sampleRate = 1.0f / length;
    d.clip.samples = {0.0f, std::sin(0.5f * startYaw), std::cos(0.5f * startYaw),
                      2.0f, std::sin(0.5f * stopYaw),  std::cos(0.5f * stopYaw)};
    d.channels = {{TX(first), 0}, {QY(first), 1}, {QW(first), 2}};
    // One start and stop pair per curve. They repeat the first and last frame because the start
    // and stop transforms are read from here and not from the samples.
    d.deltas = {{0.0f, 2.0f},
                {std::sin(0.5f * startYaw), std::sin(0.5f * stopYaw)},
                {std::cos(0.5f * startYaw), std::cos(0.5f * stopYaw)}};
    d.stopTime = length;
    return d;
}

ClipInput Span(float previous, float current, float direction = 1.0f)
{
    ClipInput input;
    input.previousNormalizedTime = previous;
    input.normalizedTime = current;
    input.direction = direction;
    return input;
}

class RootMotion : public testing::Test
{
protected:
    CountingAllocator records;

    MotionOutput Evaluate(MuscleClipBlocks& clip, const ClipInput& input)
    {
        ClipMemory& memory =
            *CreateClipMemory(*clip.Get().m_Clip.Get(), GetClipCurveCount(clip.Get()), records);
        MotionOutput out;
        // Neither value can come from evaluating these clips, so a field left unwritten shows up
        // in the checks.
        out.m_DeltaTime = -1.0f;
        out.m_MotionStartX.t.x = -7.0f;
        EvaluateGenericRootMotion(clip.Get(), input, out, memory);
        return out;
    }
    static float DeltaX(const MotionOutput& out) { return GetMotionDeltaX(out).t.x; }
};

TEST_F(RootMotion, LoopsKeepMovingForwardAcrossTheLoopPoint)
{
    // x covers 2 m a cycle, so 0.9 is at 1.8 and 1.2 wraps to 0.4: the remaining 0.2 plus 0.4
    // makes 0.6. At 3.2 two whole cycles come on top, 4.6. The time is the cycles covered times
    // the length over the size of the direction, 0.3 * 1 / 2 = 0.15 in the last row. A negative
    // direction turns the delta round but keeps the time positive.
    const struct
    {
        const char* name;
        float length, previous, current, direction, deltaX, deltaTime;
    } cases[] = {
        {"within a cycle", 1, 0.2f, 0.5f, 1, 0.6f, 0.3f},
        {"one boundary", 1, 0.9f, 1.2f, 1, 0.6f, 0.3f},
        {"two boundaries", 1, 0.9f, 2.2f, 1, 2.6f, 1.3f},
        {"three boundaries", 1, 0.9f, 3.2f, 1, 4.6f, 2.3f},
        {"a longer clip covers more seconds", 2, 0.9f, 1.2f, 1, 0.6f, 0.6f},
        {"backwards through the loop point", 1, 0.9f, 1.2f, -1, -0.6f, 0.3f},
        {"backwards through two", 1, 0.9f, 2.2f, -1, -2.6f, 1.3f},
        {"a slower backwards play covers fewer seconds", 1, 0.9f, 1.2f, -2, -0.6f, 0.15f},
    };
    for (const auto& c : cases)
    {
        MuscleClipDescription d = MovingClip(kMotionChannel, 0.0f, 0.0f, c.length);
        MuscleClipBlocks clip(std::move(d));
        clip.Get().m_LoopTime = true;
        const MotionOutput out = Evaluate(clip, Span(c.previous, c.current, c.direction));
        EXPECT_NEAR(out.m_DeltaTime, c.deltaTime, 1e-5f) << c.name;
        EXPECT_NEAR(DeltaX(out), c.deltaX, 1e-4f) << c.name;
        EXPECT_EQ(out.m_MotionStartX.t.x, 0.0f) << c.name;
        EXPECT_EQ(out.m_MotionStopX.t.x, 2.0f) << c.name;
    }
}

TEST_F(RootMotion, AFarTimeComposesItsCyclesWithoutWalkingThemOneByOne)
{
    MuscleClipBlocks clip(MovingClip(kMotionChannel));
    clip.Get().m_LoopTime = true;
    // 2^40 cycles, each 2 m: counted one at a time this never ends.
    const float far = 1099511627776.0f;
    ClipMemory& memory = *CreateClipMemory(*clip.Get().m_Clip.Get(), GetClipCurveCount(clip.Get()), records);
    MotionOutput out;
    EvaluateGenericRootMotion(clip.Get(), Span(0.9f, far), out, memory);
    // Floats near 2^40 are 131072 apart, so the 0.2 m left of the first cycle vanishes and 2 m
    // times the cycle count is the whole answer.
    EXPECT_FLOAT_EQ(out.m_Velocity.x * out.m_DeltaTime, 2.0f * far);

    // A cycle that also turns: each squaring doubles the rotation's rounding
    // error in its length, so unless it is renormalised on the way a far
    // seek turns the delta into infinities.
    MuscleClipBlocks turning(MovingClip(kMotionChannel, 0.0f, 0.3f));
    turning.Get().m_LoopTime = true;
    ClipMemory& turningMemory =
        *CreateClipMemory(*turning.Get().m_Clip.Get(), GetClipCurveCount(turning.Get()), records);
    EvaluateGenericRootMotion(turning.Get(), Span(0.9f, far), out, turningMemory);
    // A 2 m step with a turn of 0.3 rad is a chord of a circle of radius 1 / sin 0.15 = 6.69 m, so
    // whole cycles get no further than 13.4 m away. With the partial ones that makes at most 15.4
    // m, under the limit of 16.
    const xform delta = GetMotionDeltaX(out);
    EXPECT_TRUE(std::isfinite(delta.t.x) && std::isfinite(delta.t.z)) << delta.t.x << " " << delta.t.z;
    // The cycles' steps lie on a circle 13.4 m across; the two partial cycles add 2 m.
    EXPECT_LT(std::hypot(delta.t.x, delta.t.z), 16.0f);
    EXPECT_TRUE(std::isfinite(out.m_AngularVelocity.y)) << out.m_AngularVelocity.y;

    // A time of no size at all still ends, and crosses nothing.
    EvaluateGenericRootMotion(clip.Get(), Span(0.9f, std::numeric_limits<float>::infinity()), out, memory);
    EvaluateGenericRootMotion(clip.Get(), Span(0.9f, std::numeric_limits<float>::quiet_NaN()), out, memory);
    // Coming back from the two calls is the whole test; their results aren't compared.
    SUCCEED();
}

xform AlongX(float x)
{
    xform f;
    f.t.x = x;
    return f;
}

TEST(LoopDelta, AddsAWholeCyclePerCrossing)
{
    // A cycle moves 2 m along x: from 1.8 to 0.4 across one boundary is the
    // rest of one cycle and the start of the next.
    const struct
    {
        float previous;
        float current;
        uint64_t crossings;
        float metres;
    } cases[] = {{1.8f, 0.4f, 1, 0.6f}, {1.8f, 0.4f, 2, 2.6f}, {1.8f, 0.4f, 3, 4.6f}, {0.2f, 1.0f, 0, 0.8f}};
    for (const auto& c : cases)
    {
        xform d;
        // With no crossing the start and stop don't enter: 1.0 - 0.2 = 0.8. With c crossings the
        // sum is (2 - 1.8) + (c - 1) * 2 + (0.4 - 0), so three give 4.6.
        ComputeLoopDelta(d, AlongX(c.current), AlongX(c.previous), AlongX(0), AlongX(2), c.crossings);
        EXPECT_NEAR(d.t.x, c.metres, 1e-5f) << c.crossings;
    }

    // A seek across many cycles composes them all, and a count that is not
    // a number or does not fit crosses none or as many as fit.
    xform far;
    ComputeLoopDelta(far, AlongX(0), AlongX(0), AlongX(0), AlongX(2), uint64_t{1} << 20);
    EXPECT_NEAR(far.t.x, 2.0f * (1u << 20), 1.0f);
    // The sign is dropped, so three cycles back count as 3, and a fraction counts as none. 1e20 is
    // past the largest 64-bit count of about 1.8e19; casting such a float is undefined in C++, so
    // it has to be capped first.
    const struct
    {
        float wholeCycles;
        uint64_t crossings;
    } counts[] = {{0.0f, 0},           {-3.0f, 3},
                  {0.5f, 0},           {std::nanf(""), 0},
                  {1e20f, UINT64_MAX}, {-std::numeric_limits<float>::infinity(), UINT64_MAX}};
    for (const auto& c : counts)
        EXPECT_EQ(LoopCrossings(c.wholeCycles), c.crossings) << c.wholeCycles;

    // Turned cycles compose as rigid motions, not as sums.
    xform quarter;
    // This yaw turns x towards -z. The first step goes to (1, 0, 0), the second adds (0, 0, -1),
    // and the third runs along -x, ending at (0, 0, -1).
    quarter.q = YawRotation(0.5f * halvane::math::kPi);
    quarter.t = float4{1, 0, 0, 0};
    xform twice;
    ComputeLoopDelta(twice, xform{}, xform{}, xform{}, quarter, 2);
    ExpectNear(twice.t, float4{1, 0, -1, 0}, 1e-5f, "two turned steps");
    xform thrice;
    XformPower(thrice, quarter, 3);
    ExpectNear(thrice.t, float4{0, 0, -1, 0}, 1e-5f, "three turned steps");
    ExpectSameRotation(thrice.q, YawRotation(1.5f * halvane::math::kPi), 1e-5f, "three quarter turns");
    xform none;
    XformPower(none, quarter, 0);
    ExpectNear(none, xform{}, 1e-5f, "no steps");
}

TEST_F(RootMotion, HeldClipsMoveBetweenTheTwoTimesOnly)
{
    // m_LoopTime isn't set, so a time of 1.5 is held at 1: x goes from 1.0 in the middle to 2.0 at
    // the stop, a delta of 1.0.
    MuscleClipBlocks clip(MovingClip(kMotionChannel));
    const struct
    {
        const char* name;
        ClipInput input;
        float deltaX;
    } cases[] = {
        {"forward", Span(0.25f, 0.75f), 1.0f},
        {"past the stop holds there", Span(0.5f, 1.5f), 1.0f},
        {"no time passes", Span(0.5f, 0.5f), 0.0f},
    };
    for (const auto& c : cases)
    {
        const MotionOutput out = Evaluate(clip, c.input);
        EXPECT_NEAR(DeltaX(out), c.deltaX, 1e-5f) << c.name;
        EXPECT_EQ(out.m_AngularVelocity.y, 0.0f) << c.name;
    }

    // Standing still in time: no delta, no speed, whatever the clip does.
    const MotionOutput stopped = Evaluate(clip, Span(0.25f, 0.75f, 0.0f));
    // The seconds are found by dividing by the direction's size, so a direction of 0 needs its own
    // answer: zeros, not infinities.
    EXPECT_EQ(stopped.m_DeltaTime, 0.0f);
    EXPECT_EQ(stopped.m_Velocity.x, 0.0f);
    EXPECT_EQ(stopped.m_AngularVelocity.y, 0.0f);
}

TEST_F(RootMotion, AClipWithoutMotionOrRootCurvesOnlyStopsTheMotion)
{
    MuscleClipDescription d = MovingClip(kGoalChannel);
    MuscleClipBlocks clip(std::move(d));
    EXPECT_FALSE(HasMotionCurves(clip.Get()));
    EXPECT_FALSE(HasRootCurves(clip.Get()));
    ClipMemory& memory = *CreateClipMemory(*clip.Get().m_Clip.Get(), GetClipCurveCount(clip.Get()), records);
    MotionOutput out;
    // These values let the checks tell written from left alone: velocity and motion go to 0, while
    // the start transform and the delta time keep what they had.
    out.m_DeltaTime = 0.25f;
    out.m_Velocity.x = 3.0f;
    out.m_MotionX.t.x = 3.0f;
    out.m_MotionStartX.t.x = 4.0f;
    EvaluateGenericRootMotion(clip.Get(), Span(0.1f, 0.6f), out, memory);
    EXPECT_EQ(out.m_Velocity.x, 0.0f);
    EXPECT_EQ(out.m_MotionX.t.x, 0.0f);
    EXPECT_EQ(out.m_MotionStartX.t.x, 4.0f);
    EXPECT_EQ(out.m_DeltaTime, 0.25f);

    for (auto sample : {SampleMotionX, SampleRootX})
    {
        xform x;
        x.t.x = 5.0f;
        sample(x, clip.Get(), memory, 0.5f);
        EXPECT_EQ(x.t.x, 0.0f);
        EXPECT_NEAR(x.q.w, 1.0f, kNormalised);
        EXPECT_EQ(x.s.x, 1.0f);
    }
}

TEST_F(RootMotion, RootCurvesKeepOnlyTheirYawAndTheClipsBakeSettings)
{
    // The root starts turned by 0.4 rad and ends turned by 1.0 rad.
    const float startYaw = 0.4f;
    const float stopYaw = 1.0f;
    {
        MuscleClipBlocks clip(MovingClip(kRootChannel, startYaw, stopYaw));
        clip.Get().m_KeepOriginalPositionY = false;
        clip.Get().m_KeepOriginalOrientation = true;
        clip.Get().m_OrientationOffsetY = 10.0f;
        const MotionOutput out = Evaluate(clip, Span(0.25f, 0.75f));
        // The starting yaw is taken out and the offset added: the start faces 10 degrees, 0.175
        // rad, and the stop 1.0 - 0.4 + 0.175 = 0.775 rad.
        EXPECT_NEAR(Yaw(out.m_MotionStartX.q), 10.0f * kDegree, 1e-6f);
        EXPECT_NEAR(Yaw(out.m_MotionStopX.q), (stopYaw - startYaw) + 10.0f * kDegree, 1e-5f);
        EXPECT_GT(out.m_AngularVelocity.y, 0.0f);
        EXPECT_NEAR(out.m_Velocity.x * out.m_DeltaTime, 1.0f, 0.1f);
    }
    {
        // Loop blending holds the orientation and the horizontal position at
        // the start: no turning, no horizontal speed, the start's place.
        MuscleClipBlocks clip(MovingClip(kRootChannel, startYaw, stopYaw));
        clip.Get().m_LoopTime = true;
        clip.Get().m_LoopBlendOrientation = true;
        clip.Get().m_LoopBlendPositionXZ = true;
        const MotionOutput out = Evaluate(clip, Span(0.9f, 1.2f));
        EXPECT_EQ(out.m_Velocity.x, 0.0f);
        EXPECT_EQ(out.m_Velocity.z, 0.0f);
        EXPECT_EQ(out.m_AngularVelocity.y, 0.0f);
        EXPECT_EQ(out.m_MotionX.t.x, out.m_MotionStartX.t.x);
        EXPECT_EQ(out.m_MotionX.q.y, out.m_MotionStartX.q.y);
    }
    {
        // Tilt on the root never reaches the motion.
        MuscleClipDescription d = MovingClip(kRootChannel, startYaw, stopYaw);
        // Constant curves are numbered after the three dense ones, so this is curve 3. It is bound
        // to q.x below, and its start and stop pair is added with it.
        d.clip.constants = {0.3f};
        d.channels.push_back({kRootChannel + 3, 3});
        d.deltas.push_back({0.3f, 0.3f});
        MuscleClipBlocks clip(std::move(d));
        const MotionOutput out = Evaluate(clip, Span(0.25f, 0.75f));
        EXPECT_EQ(out.m_MotionX.q.x, 0.0f);
        EXPECT_EQ(out.m_MotionX.q.z, 0.0f);
        EXPECT_EQ(out.m_AngularVelocity.x, 0.0f);
        EXPECT_EQ(out.m_AngularVelocity.z, 0.0f);
    }
}

TEST(MotionSampling, ChannelsReadTheirCurvesAndTheClipsEnds)
{
    CountingAllocator records;
    MuscleClipDescription d = MovingClip(kGoalChannel + kChannelsPerTransform, 0.0f, 1.0f);
    // A curve index past the stored start and stop values reads 0 there.
    d.channels.push_back({kGoalChannel + kChannelsPerTransform + 1, 7});
    // The constants follow the dense curves as 3 to 7, so curve 7 holds the 5 that t.y must read
    // when sampled.
    d.clip.constants = {0, 0, 0, 0, 5.0f};
    MuscleClipBlocks clip(std::move(d));
    ClipMemory& memory = *CreateClipMemory(*clip.Get().m_Clip.Get(), GetClipCurveCount(clip.Get()), records);

    xform right;
    SampleGoalX(right, clip.Get(), memory, 0.5f, halvane::human::kRightFootGoal);
    EXPECT_FLOAT_EQ(right.t.x, 1.0f);
    EXPECT_FLOAT_EQ(right.t.y, 5.0f);
    EXPECT_EQ(right.t.w, 0.0f);
    // Half way, the interpolated y and w are about 0.240 and 0.939, a length of 0.969, so the
    // sampler has to normalise.
    EXPECT_NEAR(right.q.x * right.q.x + right.q.y * right.q.y + right.q.w * right.q.w, 1.0f, 1e-5f);
    xform left;
    SampleGoalX(left, clip.Get(), memory, 0.5f, halvane::human::kLeftFootGoal);
    EXPECT_EQ(left.t.x, 0.0f);
    EXPECT_NEAR(left.q.w, 1.0f, kNormalised);

    MuscleClipBlocks motion(MovingClip(kMotionChannel, 0.0f, 1.0f));
    EXPECT_TRUE(HasMotionCurves(motion.Get()));
    EXPECT_FALSE(HasRootCurves(motion.Get()));
    xform start, stop;
    GetMotionStartX(start, motion.Get());
    GetMotionStopX(stop, motion.Get());
    EXPECT_EQ(start.t.x, 0.0f);
    EXPECT_EQ(stop.t.x, 2.0f);
    EXPECT_NEAR(Yaw(stop.q), 1.0f, 1e-5f);
}

TEST(MotionSampling, MotionChannelsReadTheirCurvesOrTheirStartAndStop)
{
    CountingAllocator records;
    MuscleClipDescription d;
    d.clip.constants = {0.5f, 0, 0, 0, 0, 0, 1};
    // The pairs disagree with the constant samples: curve 0 samples as 0.5 but starts at 1 and
    // stops at 4, so the checks show which source a read used.
    d.deltas = {{1, 4}, {0, 0}, {2, 3}, {0, 0}, {0, 0}, {0, 0}, {1, 1}};
    MuscleClipBlocks blocks(std::move(d));
    ClipMuscleConstant& constant = blocks.Get();
    EXPECT_FALSE(HasMotionCurves(constant));
    xform x;
    x.t.x = 5.0f;
    GetMotionStartX(x, constant);
    ExpectNear(x, xform{}, 1e-5f, "unbound start");

    // Only t.x, t.z and q.w get curves, while t.y has none and reads 0. Curve 6 supplies a w of 1,
    // so the rotation stays the identity.
    constant.m_IndexArray[kMotionChannel + 0] = 0;
    constant.m_IndexArray[kMotionChannel + 2] = 2;
    constant.m_IndexArray[kMotionChannel + 6] = 6;
    EXPECT_TRUE(HasMotionCurves(constant));
    GetMotionStartX(x, constant);
    ExpectNear(x.t, float4{1, 0, 2, 0}, 0.0f, "start");
    GetMotionStopX(x, constant);
    ExpectNear(x.t, float4{4, 0, 3, 0}, 0.0f, "stop");
    ClipMemory& memory = *CreateClipMemory(blocks.GetClip(), 7, records);
    SampleMotionX(x, constant, memory, 0.3f);
    ExpectNear(x.t, float4{0.5f, 0, 0, 0}, 0.0f, "sampled");
}

TEST(MotionSampling, PreviousHumanRootIsReadAtThePreviousTime)
{
    CountingAllocator records;
    MuscleClipDescription d = MovingClip(kRootChannel);
    d.clip.denseCurveCount = 4;
    // Two rows of four: the curve count above has to be raised along with the fourth column, or
    // the rows would be read out of step.
    d.clip.samples = {0, 0, 1, 0, 2, 0, 1, 4}; // curve 3 runs 0 to 4
    d.channels.push_back({kMotionChannel, 3});
    d.channels.push_back({kGoalChannel, 3});
    d.channels.push_back({kGoalChannel + kChannelsPerTransform + 2, 0});
    d.stopTime = 1.0f;
    MuscleClipBlocks clip(std::move(d));
    clip.Get().m_LoopTime = true;
    clip.Get().m_CycleOffset = 0.25f;
    ClipMemory& memory = *CreateClipMemory(*clip.Get().m_Clip.Get(), GetClipCurveCount(clip.Get()), records);
    ClipInput input = Span(1.5f, 1.6f);
    input.cycleOffset = 0.1f;
    MotionOutput out;
    out.m_MotionX.t.x = 9.0f;
    // At 0.85 of the cycle, 4 * 0.85 = 3.4 and 2 * 0.85 = 1.7. Reading at the current time of 1.6
    // would land on 0.95 and give 3.8. The preset 9 must survive, as this call leaves the current
    // motion alone.
    SamplePreviousHumanRoot(clip.Get(), input, out, memory);
    // 1.5 + 0.25 + 0.1 wraps to 0.85 of the cycle.
    EXPECT_NEAR(out.m_PrevMotionX.t.x, 3.4f, 1e-5f);
    EXPECT_NEAR(out.m_PrevRootX.t.x, 1.7f, 1e-5f);
    EXPECT_NEAR(out.m_PrevLeftFootX.t.x, 3.4f, 1e-5f);
    EXPECT_NEAR(out.m_PrevRightFootX.t.z, 1.7f, 1e-5f);
    EXPECT_EQ(out.m_MotionX.t.x, 9.0f);
}
} // namespace
