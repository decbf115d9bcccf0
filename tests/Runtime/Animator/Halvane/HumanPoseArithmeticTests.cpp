/*
 * Checks the arithmetic on whole human poses: subtracting, adding, weighting, mirroring, weighted
 * mixing and layering. Inputs come mostly from SamplePose, called with different numbers to get
 * different poses, and expected values are worked out by hand or with the quaternion helpers.
 * Functions write through their first argument, which in several tests is also an input. Mixing is
 * the one operation with a fixed call sequence: zero the pose, accumulate each input with its
 * weight, then finish with the total weight. A tolerance of 0.0f marks results that must come
 * through without rounding.
 */
#include "Runtime/Animator/Halvane/HumanPoseArithmetic.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "tests/Runtime/Animator/Halvane/HumanPoseSamples.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace halvane::human;
using namespace halvane::math;
using namespace human_pose_samples;

// Takes the pose by value, so the caller's sample keeps its scales. The body frame and the goal
// frames are the places where a scale is reset.
HumanPose WithUnitScales(HumanPose pose)
{
    pose.m_RootX.s = float4{1, 1, 1, 1};
    for (uint32_t k = 0; k < kGoalCount; ++k)
        pose.m_GoalArray[k].m_X.s = float4{1, 1, 1, 1};
    return pose;
}

TEST(HumanPoseArithmetic, SubtractingThenAddingBackGivesThePose)
{
    const HumanPose a = SamplePose(0.2f);
    const HumanPose b = WithUnitScales(SamplePose(0.7f));

    // A pose minus itself must be the default pose, which therefore serves as the identity for
    // these operations.
    HumanPose self;
    HumanPoseSub(self, a, a);
    ExpectAnimatedPartsNear(self, HumanPose{}, 1e-5f);

    // The base is the second argument of the addition and the difference the third. The order
    // matters because rotations do not commute: delta is a seen from b, so it has to go back on
    // top of b.
    HumanPose delta;
    HumanPoseSub(delta, a, b);
    HumanPose back;
    HumanPoseAdd(back, b, delta);
    // Subtraction does not divide scales, so only the unit-scale base gives
    // the scale back.
    ExpectAnimatedPartsNear(back, a, 1e-4f, false);

    // In place, the output aliasing either input.
    HumanPose inPlace = b;
    // Zero tolerance against the separate-output result: an implementation that wrote part of the
    // output before it had finished reading that part of an input would differ here.
    HumanPoseAdd(inPlace, inPlace, delta);
    ExpectAnimatedPartsNear(inPlace, back, 0.0f);
    HumanPose inPlaceDelta = delta;
    HumanPoseAdd(inPlaceDelta, b, inPlaceDelta);
    ExpectAnimatedPartsNear(inPlaceDelta, back, 0.0f);
}

// Traced through: the offset (1, 0, 0) doubles to (2, 0, 0), the quarter turn about y takes it to
// (0, 0, -2), and the base translation makes it (1, 0, -2). Without the scale z would be -1;
// without the turn the result would be (3, 0, 0).
TEST(HumanPoseArithmetic, AddScalesTheOffsetByTheBaseScaleThenTurnsIt)
{
    HumanPose a;
    a.m_RootX.t = float4{1, 0, 0, 0};
    // A quaternion holds the half angle, hence a quarter of pi for a turn of half pi.
    a.m_RootX.q = float4{0, std::sin(0.25f * kPi), 0, std::cos(0.25f * kPi)}; // quarter turn about y
    a.m_RootX.s = float4{2, 2, 2, 1};
    HumanPose b;
    b.m_RootX.t = float4{1, 0, 0, 0};
    HumanPose out;
    HumanPoseAdd(out, a, b);
    ExpectNear(out.m_RootX.t, float4{1, 0, -2, 0}, 1e-5f, "t");
    ExpectNear(out.m_RootX.s, float4{2, 2, 2, 1}, 0.0f, "s");
}

TEST(HumanPoseArithmetic, WeightZeroGivesTheIdentityAndWeightScalesValues)
{
    const HumanPose pose = SamplePose(0.6f);
    HumanPose zero;
    HumanPoseWeight(zero, pose, 0.0f);
    ExpectAnimatedPartsNear(zero, HumanPose{}, 1e-5f); // the fast normalisation's error

    // Weighted in place, so the expected values below are read from the untouched pose.
    HumanPose half = pose;
    HumanPoseWeight(half, half, 0.5f);
    EXPECT_FLOAT_EQ(half.m_DoFArray[12], 0.5f * pose.m_DoFArray[12]);
    EXPECT_FLOAT_EQ(half.m_LeftHandPose.m_DoFArray[3], 0.5f * pose.m_LeftHandPose.m_DoFArray[3]);
    ExpectNear(half.m_TDoFArray[5], Scale(pose.m_TDoFArray[5], 0.5f), 1e-6f, "tdof");
    ExpectNear(half.m_RootX.t, Scale(pose.m_RootX.t, 0.5f), 1e-6f, "t");
    // Scale is not multiplied by the weight; a halved scale would shrink whatever the weighted
    // pose is later added to.
    ExpectNear(half.m_GoalArray[2].m_X.s, float4{1, 1, 1, 1}, 0.0f, "s");
    const float4 q = pose.m_RootX.q;
    // Weighting scales x, y and z but not w, then normalises, which scales the tangent of the half
    // angle and not the angle itself. A 90 degree turn at weight 0.5 becomes 2 * atan(0.5), about
    // 53 degrees, not 45.
    ExpectNear(half.m_RootX.q, QuatNormalize(float4{0.5f * q.x, 0.5f * q.y, 0.5f * q.z, q.w}), 1e-6f, "q");
}

TEST(HumanPoseMirror, ExchangesSidesAndTwiceIsTheStart)
{
    const HumanPose pose = SamplePose(0.3f);
    HumanPose mirrored = pose;
    HumanPoseMirror(mirrored);

    const struct
    {
        // Index into the mirrored pose; the expected value is read from the source pose. The leg
        // rows pair indices eight apart (18 with 26), the arm rows nine apart (34 with 43).
        uint32_t muscle;
        float expected;
    } muscles[] = {
        {0, pose.m_DoFArray[0]},                               // spine front-back keeps its sign
        {1, -pose.m_DoFArray[1]},                              // spine left-right flips
        {9, pose.m_DoFArray[9]},                               // head nod keeps
        {11, -pose.m_DoFArray[11]},                            // head turn flips
        {12, pose.m_DoFArray[12]},                             // the left eye stays the left eye
        {13, -pose.m_DoFArray[13]},                            // and its in-out flips
        {17, -pose.m_DoFArray[17]}, {18, pose.m_DoFArray[26]}, // legs exchange
        {33, pose.m_DoFArray[25]},  {34, pose.m_DoFArray[43]}, // arms exchange
        {51, pose.m_DoFArray[42]},
    };
    for (const auto& m : muscles)
        EXPECT_FLOAT_EQ(mirrored.m_DoFArray[m.muscle], m.expected) << m.muscle;

    EXPECT_EQ(mirrored.m_LeftHandPose.m_DoFArray[7], pose.m_RightHandPose.m_DoFArray[7]);
    EXPECT_EQ(mirrored.m_RightHandPose.m_DoFArray[0], pose.m_LeftHandPose.m_DoFArray[0]);
    // The grab value stays on its own side although the hand muscles around it are exchanged.
    EXPECT_EQ(mirrored.m_LeftHandPose.m_Grab, pose.m_LeftHandPose.m_Grab);

    // The left foot goal comes from the right one, mirrored and turned half
    // about y; weights stay with their goal slot.
    const xform& right = pose.m_GoalArray[kRightFootGoal].m_X;
    // Reflection across the plane x = 0 negates the y and z parts of a rotation and keeps x and w.
    const float4 flipped{right.q.x, -right.q.y, -right.q.z, right.q.w};
    ExpectNear(mirrored.m_GoalArray[kLeftFootGoal].m_X.t, float4{-right.t.x, right.t.y, right.t.z, right.t.w},
               1e-6f, "left foot t");
    // The half turn multiplies on the right, so it acts in the goal's own frame. Feet use y and
    // hands use z; reflection inverts a half turn about either axis, so a second mirroring cancels
    // it.
    ExpectSameRotation(mirrored.m_GoalArray[kLeftFootGoal].m_X.q, QuatMul(flipped, float4{0, 1, 0, 0}), 1e-5f,
                       "left foot q");
    EXPECT_EQ(mirrored.m_GoalArray[kLeftFootGoal].m_WeightT, pose.m_GoalArray[kLeftFootGoal].m_WeightT);
    const xform& leftHand = pose.m_GoalArray[kLeftHandGoal].m_X;
    ExpectSameRotation(
        mirrored.m_GoalArray[kRightHandGoal].m_X.q,
        QuatMul(float4{leftHand.q.x, -leftHand.q.y, -leftHand.q.z, leftHand.q.w}, float4{0, 0, 1, 0}), 1e-5f,
        "right hand q");

    // The body frame has no post-rotation.
    ExpectNear(mirrored.m_RootX.q, MulPerComponent(pose.m_RootX.q, float4{1, -1, -1, 1}), 1e-6f, "root q");
    EXPECT_FLOAT_EQ(mirrored.m_RootX.t.x, -pose.m_RootX.t.x);

    // Translations: x flips, upper legs and shoulders exchange, the spine stays.
    ExpectNear(mirrored.m_TDoFArray[0], MulPerComponent(pose.m_TDoFArray[0], float4{-1, 1, 1, 1}), 0.0f,
               "spine");
    ExpectNear(mirrored.m_TDoFArray[3], MulPerComponent(pose.m_TDoFArray[4], float4{-1, 1, 1, 1}), 0.0f,
               "leg");
    ExpectNear(mirrored.m_TDoFArray[6], MulPerComponent(pose.m_TDoFArray[5], float4{-1, 1, 1, 1}), 0.0f,
               "shoulder");

    // Also covers the return direction of the exchanges, which the checks above sample from one
    // side.
    HumanPose twice = mirrored;
    HumanPoseMirror(twice);
    ExpectAnimatedPartsNear(twice, pose, 1e-5f);
}

TEST(HumanPoseMix, WeightsBelowOneAreCompletedByTheIdentityRotation)
{
    HumanPose a = SamplePose(0.2f);
    HumanPose b = SamplePose(0.5f);
    // The same turn written with the other sign must add, not cancel.
    b.m_GoalArray[1].m_X.q = Scale(a.m_GoalArray[1].m_X.q, -1.0f);

    // Starts from a filled pose so that anything ZeroHumanPose failed to clear would leak into the
    // sums.
    HumanPose mix = SamplePose(0.9f);
    ZeroHumanPose(mix);
    HumanPoseAccumulate(mix, a, 0.25f);
    HumanPoseAccumulate(mix, b, 0.25f);
    // The total is 0.25 + 0.25. The missing 0.5 goes to the identity rotation as 0.5 on w, while
    // muscles and translations stay plain weighted sums and are not divided by the total.
    HumanPoseBlendFinish(mix, 0.5f);

    EXPECT_FLOAT_EQ(mix.m_DoFArray[20], 0.5f * 0.5f * (a.m_DoFArray[20] + b.m_DoFArray[20]));
    EXPECT_FLOAT_EQ(mix.m_RightHandPose.m_DoFArray[4],
                    0.25f * (a.m_RightHandPose.m_DoFArray[4] + b.m_RightHandPose.m_DoFArray[4]));
    ExpectNear(mix.m_RootX.t, Add(Scale(a.m_RootX.t, 0.25f), Scale(b.m_RootX.t, 0.25f)), 1e-6f, "t");
    const float4 rootSum = Add(Scale(a.m_RootX.q, 0.25f), Scale(b.m_RootX.q, 0.25f));
    ExpectNear(mix.m_RootX.q, QuatNormalize(Add(rootSum, float4{0, 0, 0, 0.5f})), 1e-6f, "root q");
    // With b's copy brought to the same sign the sum is 0.25 + 0.25 of a's rotation. Added as
    // written, the two would cancel and leave just the identity.
    const float4 goalSum = Scale(a.m_GoalArray[1].m_X.q, 0.5f);
    ExpectNear(mix.m_GoalArray[1].m_X.q, QuatNormalize(Add(goalSum, float4{0, 0, 0, 0.5f})), 1e-6f, "goal q");
    // Scales are not summed.
    ExpectNear(mix.m_RootX.s, float4{1, 1, 1, 1}, 0.0f, "s");
}

TEST(HumanPoseLayer, OverrideReplacesBlendsOrLeavesByWeightAndMask)
{
    const HumanPose source = SamplePose(0.8f);
    const HumanPose base = SamplePose(0.1f);
    const HumanPoseMask full = FullHumanPoseMask();

    HumanPose replaced = base;
    HumanPoseLayerBlendOverride(replaced, source, 1.0f, full);
    ExpectAnimatedPartsNear(replaced, source, 0.0f);

    // Both blends run in turn on the same pose, so a change made by either one shows up.
    for (float nothing : {0.0f, -0.5f})
    {
        HumanPose untouched = base;
        HumanPoseLayerBlendOverride(untouched, source, nothing, full);
        HumanPoseLayerBlendAdditive(untouched, source, nothing, full);
        ExpectAnimatedPartsNear(untouched, base, 0.0f);
    }

    HumanPose blended = base;
    HumanPoseLayerBlendOverride(blended, source, 0.25f, full);
    EXPECT_FLOAT_EQ(blended.m_DoFArray[5], 0.75f * base.m_DoFArray[5] + 0.25f * source.m_DoFArray[5]);
    ExpectNear(blended.m_RootX.s, Add(Scale(base.m_RootX.s, 0.75f), Scale(source.m_RootX.s, 0.25f)), 1e-6f,
               "s");
    ExpectNear(blended.m_RootX.q,
               QuatNormalize(Add(Scale(base.m_RootX.q, 0.75f), Scale(source.m_RootX.q, 0.25f))), 1e-6f, "q");

    HumanPoseMask withoutBody = full;
    // Bit 0 of the first word governs the body frame.
    withoutBody.m_Words[0] &= ~1u;
    // The loop variable deduces a single function pointer type, so the two blends must keep
    // identical signatures.
    for (auto blend : {HumanPoseLayerBlendOverride, HumanPoseLayerBlendAdditive})
    {
        HumanPose layered = base;
        blend(layered, source, 0.5f, withoutBody);
        ExpectNear(layered.m_RootX, base.m_RootX, 0.0f, "body frame");
        // Muscle 0 must still move, which shows that the cleared bit holds back the body frame and
        // not the whole layer.
        EXPECT_NE(layered.m_DoFArray[0], base.m_DoFArray[0]);
    }
}

// At weight 0.5 the two opposite quaternions would sum to zero if blended as written, leaving
// nothing to normalise; the signs have to be aligned first.
TEST(HumanPoseLayer, OverrideTakesTheShortWayRound)
{
    HumanPose base;
    HumanPose source;
    // The same half-turn-ish rotation, written with opposite signs.
    source.m_RootX.q = Scale(QuatNormalize(float4{0, 0.6f, 0, 0.8f}), -1.0f);
    base.m_RootX.q = QuatNormalize(float4{0, 0.6f, 0, 0.8f});
    HumanPoseLayerBlendOverride(base, source, 0.5f, FullHumanPoseMask());
    ExpectSameRotation(base.m_RootX.q, QuatNormalize(float4{0, 0.6f, 0, 0.8f}), 1e-6f, "q");
}

TEST(HumanPoseLayer, AdditiveAddsWeightedValuesAndTurnsFramesPartway)
{
    const HumanPose base = SamplePose(0.1f);
    HumanPose source;
    source.m_DoFArray[40] = 0.4f;
    source.m_LeftHandPose.m_DoFArray[2] = -0.2f;
    source.m_TDoFArray[1] = float4{0.2f, 0, 0, 0};
    source.m_RootX.t = float4{1, 0, 0, 0};
    source.m_RootX.q = QuatNormalize(float4{0.3f, 0, 0, 0.9f});

    HumanPose layered = base;
    HumanPoseLayerBlendAdditive(layered, source, 0.5f, FullHumanPoseMask());
    EXPECT_FLOAT_EQ(layered.m_DoFArray[40], base.m_DoFArray[40] + 0.2f);
    // The source leaves this muscle at its default, so the neighbour of the changed one must not
    // move.
    EXPECT_FLOAT_EQ(layered.m_DoFArray[39], base.m_DoFArray[39]);
    EXPECT_FLOAT_EQ(layered.m_LeftHandPose.m_DoFArray[2], base.m_LeftHandPose.m_DoFArray[2] - 0.1f);
    ExpectNear(layered.m_TDoFArray[1], Add(base.m_TDoFArray[1], float4{0.1f, 0, 0, 0}), 1e-6f, "tdof");
    const xform& b = base.m_RootX;
    // The weight applies to the offset first; the base then scales and turns it, as in
    // HumanPoseAdd.
    ExpectNear(layered.m_RootX.t, Add(b.t, QuatRotate(b.q, MulPerComponent(b.s, float4{0.5f, 0, 0, 0}))),
               1e-6f, "t");
    // The base is on the left, so the weighted turn happens in the base's own frame.
    ExpectNear(layered.m_RootX.q, QuatNormalize(QuatMul(b.q, WeightRotation(source.m_RootX.q, 0.5f))), 1e-6f,
               "q");
    ExpectNear(layered.m_RootX.s, b.s, 0.0f, "s");
    // The goal frames took the identity on top.
    ExpectNear(layered.m_GoalArray[0].m_X, base.m_GoalArray[0].m_X, 1e-6f, "goal");
}
} // namespace
