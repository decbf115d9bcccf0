/*
 * Whole poses are combined part by part. ForEachFrame and ForEachValue walk complete poses in step
 * and hand matching parts to small lambdas, while ForEachSelected walks only what a mask selects
 * and hands it to OverrideBlend or AdditiveBlend. Frames combine through quaternion rotation,
 * whereas muscles, fingers and translations combine as plain numbers. A weighted mix keeps its
 * running sum in the output pose itself, so its rotations are not unit length until
 * HumanPoseBlendFinish has run.
 */
#include "Runtime/Animator/Halvane/HumanPoseArithmetic.h"

#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <algorithm>
#include <utility>

namespace halvane::human
{
namespace
{
using namespace math;

// Visits the body frame and the goal frames of up to three poses alike.
template <class Visit>
void ForEachFrame(HumanPose& out, const HumanPose& a, const HumanPose& b, Visit visit)
{
    visit(out.m_RootX, a.m_RootX, b.m_RootX);
    for (uint32_t k = 0; k < kGoalCount; ++k)
        visit(out.m_GoalArray[k].m_X, a.m_GoalArray[k].m_X, b.m_GoalArray[k].m_X);
}

// Visits every muscle and finger muscle, then every translation.
template <class VisitScalar, class VisitVector>
void ForEachValue(HumanPose& out, const HumanPose& a, const HumanPose& b, VisitScalar scalar,
                  VisitVector vector)
{
    for (uint32_t m = 0; m < kMuscleCount; ++m)
        scalar(out.m_DoFArray[m], a.m_DoFArray[m], b.m_DoFArray[m]);
    for (uint32_t m = 0; m < kHandMuscleCount; ++m)
    {
        scalar(out.m_LeftHandPose.m_DoFArray[m], a.m_LeftHandPose.m_DoFArray[m],
               b.m_LeftHandPose.m_DoFArray[m]);
        scalar(out.m_RightHandPose.m_DoFArray[m], a.m_RightHandPose.m_DoFArray[m],
               b.m_RightHandPose.m_DoFArray[m]);
    }
    for (uint32_t k = 0; k < kTDoFCount; ++k)
        vector(out.m_TDoFArray[k], a.m_TDoFArray[k], b.m_TDoFArray[k]);
}

const float4 kUnitScale{1.0f, 1.0f, 1.0f, 1.0f};
// Reflection across the plane x = 0: a position negates x, while a rotation keeps x and w and
// negates y and z. A 30 degree turn about y becomes -30 degrees; a turn about x stays as it is.
const float4 kMirrorPosition{-1.0f, 1.0f, 1.0f, 1.0f};
const float4 kMirrorRotation{1.0f, -1.0f, -1.0f, 1.0f};
const float4 kHalfTurnY{0.0f, 1.0f, 0.0f, 0.0f};
const float4 kHalfTurnZ{0.0f, 0.0f, 1.0f, 0.0f};

// The spine, chest, neck, head, eye and jaw muscles that bend or turn
// sideways change sign; the eyes and jaw stay on their own side.
constexpr float kMirrorMuscleSign[18] = {1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
// The limb ranges follow the 18 signed muscles without gap or overlap: legs 18-25 and 26-33, arms
// 34-42 and 43-51, which ends exactly at kMuscleCount. A change to one start or count has to move
// the rest.
constexpr uint32_t kFirstLeftLegMuscle = 18, kFirstRightLegMuscle = 26, kLegMuscleCount = 8;
constexpr uint32_t kFirstLeftArmMuscle = 34, kFirstRightArmMuscle = 43, kArmMuscleCount = 9;

// The blend type supplies Frame, Scalar and Vector. Muscles are tested one by one (muscle 10 is
// bit 11), but a single bit admits all 20 finger muscles of a hand.
template <class Blend>
void ForEachSelected(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask, Blend blend)
{
    if (mask.Test(kMaskRootBit))
        blend.Frame(destination.m_RootX, source.m_RootX);
    for (uint32_t k = 0; k < kGoalCount; ++k)
        if (mask.Test(kMaskGoalBit + k))
            blend.Frame(destination.m_GoalArray[k].m_X, source.m_GoalArray[k].m_X);
    for (uint32_t m = 0; m < kMuscleCount; ++m)
        if (mask.Test(kMaskMuscleBit + m))
            blend.Scalar(destination.m_DoFArray[m], source.m_DoFArray[m]);
    if (mask.Test(kMaskLeftHandBit))
        for (uint32_t m = 0; m < kHandMuscleCount; ++m)
            blend.Scalar(destination.m_LeftHandPose.m_DoFArray[m], source.m_LeftHandPose.m_DoFArray[m]);
    if (mask.Test(kMaskRightHandBit))
        for (uint32_t m = 0; m < kHandMuscleCount; ++m)
            blend.Scalar(destination.m_RightHandPose.m_DoFArray[m], source.m_RightHandPose.m_DoFArray[m]);
    for (uint32_t k = 0; k < kTDoFCount; ++k)
        if (mask.Test(kMaskTDoFBit + k))
            blend.Vector(destination.m_TDoFArray[k], source.m_TDoFArray[k]);
}

// Moves the destination towards the source by w. From w = 1 up it copies exactly, so a larger
// weight cannot overshoot.
struct OverrideBlend
{
    float w;
    void Frame(xform& dst, const xform& src) const
    {
        if (w >= 1.0f)
        {
            dst = src;
            return;
        }
        dst.t = Lerp(dst.t, src.t, w);
        // q and -q are the same rotation, so the source is brought to the destination's side
        // first; otherwise the lanes could cancel in the lerp. The lerp shortens the quaternion,
        // hence the normalise.
        dst.q = QuatNormalize(Lerp(dst.q, QuatOnHemisphereOf(dst.q, src.q), w));
        dst.s = Lerp(dst.s, src.s, w);
    }
    // With dst 0.2, src 0.6 and w 0.25 this gives 0.2 + 0.25 * 0.4 = 0.3.
    void Scalar(float& dst, float src) const { dst = w >= 1.0f ? src : dst + w * (src - dst); }
    void Vector(float4& dst, const float4& src) const { dst = w >= 1.0f ? src : Lerp(dst, src, w); }
};

// Adds w times the source on top of the destination. Weights above 1 are not capped and exaggerate
// the motion, and the destination's scale is never changed.
struct AdditiveBlend
{
    float w;
    void Frame(xform& dst, const xform& src) const
    {
        // The offset is read in the destination's own scaled and turned frame, so this must run
        // before the next line changes dst.q.
        dst.t = Add(dst.t, QuatRotate(dst.q, MulPerComponent(dst.s, Scale(src.t, w))));
        dst.q = QuatNormalize(QuatMul(dst.q, WeightRotation(src.q, w)));
    }
    void Scalar(float& dst, float src) const { dst += w * src; }
    void Vector(float4& dst, const float4& src) const { dst = Add(dst, Scale(src, w)); }
};

// Both ranges must lie inside the array and must not overlap, or elements would be swapped twice.
template <size_t kCount>
void SwapRanges(StaticArray<float, kCount>& values, uint32_t first, uint32_t second, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        std::swap(values[first + i], values[second + i]);
}

void MirrorFrame(xform& frame)
{
    frame.t = MulPerComponent(frame.t, kMirrorPosition);
    frame.q = MulPerComponent(frame.q, kMirrorRotation);
}
} // namespace

xform WeightFrame(const xform& x, float w)
{
    xform r;
    r.t = Scale(x.t, w);
    r.q = WeightRotation(x.q, w);
    // Unit scale lets HumanPoseAdd keep the base's scale, because it multiplies the two scales.
    r.s = kUnitScale;
    return r;
}

void HumanPoseAdd(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    ForEachFrame(out, a, b,
                 [](xform& o, const xform& x, const xform& y)
                 {
                     // Building the result in a local keeps aliased inputs intact whatever the
                     // order of the assignments.
                     xform r;
                     r.t = Add(x.t, QuatRotate(x.q, MulPerComponent(x.s, y.t)));
                     r.q = QuatNormalize(QuatMul(x.q, y.q));
                     r.s = MulPerComponent(x.s, y.s);
                     o = r;
                 });
    ForEachValue(
        out, a, b, [](float& o, float x, float y) { o = x + y; },
        [](float4& o, const float4& x, const float4& y) { o = Add(x, y); });
}

void HumanPoseSub(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    ForEachFrame(out, a, b,
                 [](xform& o, const xform& x, const xform& y)
                 {
                     // The conjugate is the inverse only for a unit quaternion, so b's frames must
                     // be normalised. With b at unit scale, adding the result back onto b restores
                     // a's translation and rotation.
                     const float4 inverse = QuatConj(y.q);
                     xform r;
                     r.t = QuatRotate(inverse, Sub(x.t, y.t));
                     r.q = QuatNormalize(QuatMul(inverse, x.q));
                     r.s = kUnitScale;
                     o = r;
                 });
    ForEachValue(
        out, a, b, [](float& o, float x, float y) { o = x - y; },
        [](float4& o, const float4& x, const float4& y) { o = Sub(x, y); });
}

void HumanPoseWeight(HumanPose& out, const HumanPose& in, float w)
{
    ForEachFrame(out, in, in, [w](xform& o, const xform& x, const xform&) { o = WeightFrame(x, w); });
    ForEachValue(
        out, in, in, [w](float& o, float x, float) { o = w * x; },
        [w](float4& o, const float4& x, const float4&) { o = Scale(x, w); });
}

void HumanPoseMirror(HumanPose& pose)
{
    for (uint32_t m = 0; m < std::size(kMirrorMuscleSign); ++m)
        pose.m_DoFArray[m] *= kMirrorMuscleSign[m];
    // Limb muscles change sides without a sign change: equal values on left and right already
    // describe mirrored motion.
    SwapRanges(pose.m_DoFArray, kFirstLeftArmMuscle, kFirstRightArmMuscle, kArmMuscleCount);
    SwapRanges(pose.m_DoFArray, kFirstLeftLegMuscle, kFirstRightLegMuscle, kLegMuscleCount);

    std::swap(pose.m_GoalArray[kLeftFootGoal].m_X, pose.m_GoalArray[kRightFootGoal].m_X);
    std::swap(pose.m_GoalArray[kLeftHandGoal].m_X, pose.m_GoalArray[kRightHandGoal].m_X);
    for (uint32_t k = 0; k < kGoalCount; ++k)
        pose.m_GoalArray[k].m_X = MirrorGoalFrame(pose.m_GoalArray[k].m_X, static_cast<Goal>(k));
    MirrorFrame(pose.m_RootX);

    std::swap(pose.m_LeftHandPose.m_DoFArray, pose.m_RightHandPose.m_DoFArray);

    // Slots 0-2 are the spine, chest and neck and only reflect; 3 and 4 are the upper legs and 5
    // and 6 the shoulders, so those pairs trade places too. The order matches kTranslatedBones in
    // HumanRetarget.cpp.
    for (uint32_t k = 0; k < kTDoFCount; ++k)
        pose.m_TDoFArray[k] = MulPerComponent(pose.m_TDoFArray[k], kMirrorPosition);
    std::swap(pose.m_TDoFArray[3], pose.m_TDoFArray[4]);
    std::swap(pose.m_TDoFArray[5], pose.m_TDoFArray[6]);
}

xform MirrorGoalFrame(const xform& frame, Goal goal)
{
    xform mirrored = frame;
    MirrorFrame(mirrored);
    const bool foot = goal == kLeftFootGoal || goal == kRightFootGoal;
    // Multiplying on the right turns the goal about its own axis, y for a foot and z for a hand.
    // Mirroring twice gives back the first orientation, since the second reflection reverses the
    // half turn.
    mirrored.q = QuatNormalize(QuatMul(mirrored.q, foot ? kHalfTurnY : kHalfTurnZ));
    return mirrored;
}

void HumanPoseAccumulate(HumanPose& out, const HumanPose& in, float w)
{
    ForEachFrame(out, in, in,
                 [w](xform& o, const xform& x, const xform&)
                 {
                     o.t = Add(o.t, Scale(x.t, w));
                     // Each rotation is aligned with the sum so far; q and -q at weight 0.5 each
                     // would otherwise cancel to nothing. Scale is not accumulated.
                     o.q = Add(o.q, Scale(QuatOnHemisphereOf(o.q, x.q), w));
                 });
    ForEachValue(
        out, in, in, [w](float& o, float x, float) { o += w * x; },
        [w](float4& o, const float4& x, const float4&) { o = Add(o, Scale(x, w)); });
}

void HumanPoseBlendFinish(HumanPose& pose, float totalWeight)
{
    // A total of 0.75 adds 0.25 to the w lane, and a total of 1 or more adds nothing. With no
    // inputs the zero sum becomes the identity, so there is something to normalise. Translations
    // and muscles are not divided by the total.
    const float missing = std::clamp(1.0f - totalWeight, 0.0f, 1.0f);
    ForEachFrame(pose, pose, pose,
                 [missing](xform& o, const xform&, const xform&) {
                     o.q = QuatNormalize(Add(o.q, float4{0.0f, 0.0f, 0.0f, missing}));
                 });
}

void HumanPoseLayerBlendOverride(HumanPose& destination, const HumanPose& source, float w,
                                 const HumanPoseMask& mask)
{
    // A NaN weight fails this comparison as well and leaves the destination unchanged.
    if (w > 0.0f)
        ForEachSelected(destination, source, mask, OverrideBlend{w});
}

void HumanPoseLayerBlendAdditive(HumanPose& destination, const HumanPose& source, float w,
                                 const HumanPoseMask& mask)
{
    if (w > 0.0f)
        ForEachSelected(destination, source, mask, AdditiveBlend{w});
}
} // namespace halvane::human
