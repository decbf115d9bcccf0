/*
 * Measures a body's centre and orientation from global joint positions, and turns muscle values
 * into local joint rotations. For measuring, ComputeBodyFrame weighs the centre of each bone
 * present by its mass and takes the orientation from ComputeBodyRotation. For writing,
 * FoldMissingBoneMuscles has to run before SetMuscleRotations, which skips absent bones and would
 * otherwise drop their muscle values. One side reads global poses and the other writes local ones;
 * nothing here converts between them, so the caller must refresh the globals before measuring a
 * pose just written.
 */
#include "Runtime/Animator/Halvane/HumanBody.h"

#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/SkeletonMuscles.h"

namespace halvane::human
{
namespace
{
using namespace math;

// A bone without a node, or with one past the end of the pose, reads as the origin. Averages would
// be pulled towards it, so GetBoneCenter tests optional bones with HasBone first.
float4 PositionOf(const HumanConstant& human, std::span<const xform> global, uint32_t bone)
{
    const int32_t node = human.m_BoneNode[bone];
    return node >= 0 && static_cast<size_t>(node) < global.size() ? global[node].t : float4{};
}

float4 Average(const float4& a, const float4& b)
{
    return Scale(Add(a, b), 0.5f);
}
float4 Average(const float4& a, const float4& b, const float4& c)
{
    return Scale(Add(Add(a, b), c), 1.0f / 3.0f);
}
float4 Average(const float4& a, const float4& b, const float4& c, const float4& d)
{
    return Scale(Add(Add(a, b), Add(c, d)), 0.25f);
}

float4 Normalize3(const float4& v)
{
    const float lengthSquared = Dot3(v, v);
    // A zero vector is returned as zero; scaling it by FastRsqrt(0), which is infinity, would give
    // NaN.
    return lengthSquared > 0.0f ? Scale(float4{v.x, v.y, v.z, 0.0f}, FastRsqrt(lengthSquared)) : float4{};
}

// The rotation of the orthogonal frame whose columns are x, y and z.
float4 QuatFromColumns(const float4& x, const float4& y, const float4& z)
{
    const float m00 = x.x, m10 = x.y, m20 = x.z;
    const float m01 = y.x, m11 = y.y, m21 = y.z;
    const float m02 = z.x, m12 = z.y, m22 = z.z;
    float4 q;
    // Each branch builds the quaternion scaled by four times one component, chosen by sign so that
    // this component's lane is at least 1 and the normalisation stays well conditioned. The
    // identity gives (0, 0, 0, 4); a half turn about x has m11 + m22 = -2 and gives (4, 0, 0, 0).
    // Columns that are all zero give the identity.
    if (m00 >= 0.0f)
        q = m11 + m22 >= 0.0f ? float4{m21 - m12, m02 - m20, m10 - m01, 1.0f + m00 + m11 + m22}
                              : float4{1.0f + m00 - m11 - m22, m10 + m01, m02 + m20, m21 - m12};
    else
        q = m11 >= m22 ? float4{m10 + m01, 1.0f - m00 + m11 - m22, m21 + m12, m02 - m20}
                       : float4{m02 + m20, m21 + m12, 1.0f - m00 - m11 + m22, m10 - m01};
    return QuatNormalize(q);
}

// When `missing` is absent, `scale` times muscle `from` is added to muscle `to`. No row's target
// is another row's source, so a folded value is not passed on again. A value of 0.5 in muscle 34
// adds 0.075 to muscle 36.
struct Fold
{
    Bone missing;
    uint32_t from;
    uint32_t to;
    float scale;
};

// In order; a bone's muscles are zeroed once all its folds are done.
constexpr Fold kFolds[] = {
    {kNeck, 6, 9, 1.0f},
    {kNeck, 7, 10, 1.0f},
    {kNeck, 8, 11, 1.0f},
    {kChest, 3, 0, 1.0f},
    {kChest, 4, 1, 1.0f},
    {kChest, 5, 2, 1.0f},
    {kLeftShoulder, 34, 36, 0.15f},
    {kLeftShoulder, 35, 37, 0.28125f},
    {kRightShoulder, 43, 45, 0.15f},
    {kRightShoulder, 44, 46, 0.28125f},
};

void SetNodeMuscles(const animation::Skeleton& skeleton, std::span<xform> local, int32_t node,
                    const float4& muscles)
{
    // A negative node marks a joint the skeleton lacks, such as a missing finger bone, and is
    // skipped.
    if (node >= 0)
        animation::SetMuscleValues(skeleton, local, muscles, static_cast<uint32_t>(node));
}
} // namespace

float4 GetBoneCenter(const HumanConstant& human, std::span<const xform> global, uint32_t bone)
{
    auto at = [&](Bone b) { return PositionOf(human, global, b); };
    switch (bone)
    {
    case kHips:
        return Average(at(kLeftUpperLeg), at(kRightUpperLeg), at(kSpine));
    case kLeftUpperLeg:
    case kRightUpperLeg:
    case kLeftLowerLeg:
    case kRightLowerLeg:
        // Each leg bone's centre is halfway to the next bone down the leg.
        return Average(at(static_cast<Bone>(bone)), at(static_cast<Bone>(bone + 2)));
    case kSpine:
        if (human.HasBone(kChest))
            return Average(at(kSpine), at(kChest));
        // The weights sum to 1 (0.1 + 2 * 0.45): a spine at height 1.0 and upper arms at 1.4 put
        // the centre at 1.36.
        return Add(Scale(at(kSpine), 0.1f), Scale(Add(at(kLeftUpperArm), at(kRightUpperArm)), 0.45f));
    case kChest:
        // All three optional bones are needed for the four-point average; if one is absent, the
        // upper arms replace them.
        if (human.HasBone(kNeck) && human.HasBone(kLeftShoulder) && human.HasBone(kRightShoulder))
            return Average(at(kChest), at(kNeck), at(kLeftShoulder), at(kRightShoulder));
        return Average(at(kChest), at(kLeftUpperArm), at(kRightUpperArm));
    case kNeck:
        return Average(at(kNeck), at(kHead));
    case kLeftShoulder:
    case kRightShoulder:
    case kLeftUpperArm:
    case kRightUpperArm:
    case kLeftLowerArm:
    case kRightLowerArm:
        // Shoulder to upper arm to lower arm to hand: two bones on.
        return Average(at(static_cast<Bone>(bone)), at(static_cast<Bone>(bone + 2)));
    default:
        // Bones with no case of their own use their joint position as centre, and an index past
        // the last bone gives zero.
        return bone < kBoneCount ? at(static_cast<Bone>(bone)) : float4{};
    }
}

float4 ComputeBodyRotation(const HumanConstant& human, std::span<const xform> global)
{
    auto at = [&](Bone b) { return PositionOf(human, global, b); };
    const float4 hips = Average(at(kLeftUpperLeg), at(kRightUpperLeg));
    const float4 shoulders = Average(at(kLeftUpperArm), at(kRightUpperArm));
    const float4 up = Normalize3(Sub(shoulders, hips));
    // Leg and arm lines are added before normalising, so the wider pair has more say in the
    // sideways direction.
    const float4 right = Normalize3(
        Add(Sub(at(kRightUpperLeg), at(kLeftUpperLeg)), Sub(at(kRightUpperArm), at(kLeftUpperArm))));
    const float4 forward = Cross3(right, up);
    // The second cross product removes whatever part of `right` lies along `up`: right (0.8, 0.6,
    // 0) with up (0, 1, 0) gives side (0.8, 0, 0).
    const float4 side = Cross3(up, forward);
    const float4 measured = QuatFromColumns(side, up, forward);
    // Taking off the rest rotation makes the result relative: a pose whose measured frame equals
    // m_RestRootX.q gives the identity.
    return QuatNormalize(QuatMul(measured, QuatConj(human.m_RestRootX.q)));
}

void ComputeBodyFrame(xform& out, const HumanConstant& human, std::span<const xform> global)
{
    float4 weighted{};
    float massSum = 0.0f;
    for (uint32_t bone = 0; bone < kBoneCount; ++bone)
    {
        if (!human.HasBone(bone))
            continue;
        const float mass = human.m_BoneMass[bone];
        weighted = Add(weighted, Scale(GetBoneCenter(human, global, bone), mass));
        massSum += mass;
    }
    // Absent bones add neither position nor mass, so the mean covers just the bones present:
    // masses 1 and 3 at heights 0 and 2 give 1.5. A zero mass sum skips the division.
    out.t = massSum != 0.0f ? Scale(weighted, 1.0f / massSum) : weighted;
    out.q = ComputeBodyRotation(human, global);
    out.s = float4{1.0f, 1.0f, 1.0f, 1.0f};
}

void FoldMissingBoneMuscles(const HumanConstant& human, HumanPose& pose)
{
    for (const Fold& fold : kFolds)
        if (!human.HasBone(fold.missing))
            pose.m_DoFArray[fold.to] += fold.scale * pose.m_DoFArray[fold.from];
    // Sources are cleared only after every addition, and a second call on the same pose then adds
    // zero.
    for (const Fold& fold : kFolds)
        if (!human.HasBone(fold.missing))
            pose.m_DoFArray[fold.from] = 0.0f;
}

void SetBoneMuscleRotation(const HumanConstant& human, const HumanPose& pose, std::span<xform> local,
                           uint32_t bone)
{
    const animation::Skeleton* skeleton = human.m_HumanSkeleton.Get();
    if (skeleton == nullptr || !human.HasBone(bone))
        return;
    float lanes[3] = {0.0f, 0.0f, 0.0f};
    // A lane with no muscle stays at 0, so that axis of the bone is set to its zero-muscle
    // position rather than left as it was.
    for (uint32_t lane = 0; lane < 3; ++lane)
        if (const int32_t muscle = GetBoneMuscle(bone, lane); muscle >= 0)
            lanes[lane] = pose.m_DoFArray[static_cast<uint32_t>(muscle)];
    SetNodeMuscles(*skeleton, local, human.m_BoneNode[bone], float4{lanes[0], lanes[1], lanes[2], 0.0f});
}

void SetHandMuscleRotations(const HandConstant& hand, const animation::Skeleton& skeleton,
                            const StaticArray<float, kHandMuscleCount>& fingerMuscles, std::span<xform> local)
{
    // Proximal, intermediate and distal phalanges each bend by their own
    // stretch; only the proximal one spreads.
    constexpr FingerDoF kStretchOf[kPhalanxCount] = {kFingerStretch1, kFingerStretch2, kFingerStretch3};
    for (uint32_t finger = 0; finger < kFingerCount; ++finger)
    {
        const uint32_t first = finger * kFingerDoFCount;
        for (uint32_t phalanx = 0; phalanx < kPhalanxCount; ++phalanx)
        {
            const float spread = phalanx == 0 ? fingerMuscles[first + kFingerSpread] : 0.0f;
            const float stretch = fingerMuscles[first + kStretchOf[phalanx]];
            // Nodes are stored finger by finger: with three phalanges, finger 2 and phalanx 1 read
            // entry 7. The first lane, twist, is always 0 for fingers.
            SetNodeMuscles(skeleton, local, hand.m_FingerNode[finger * kPhalanxCount + phalanx],
                           float4{0.0f, spread, stretch, 0.0f});
        }
    }
}

void SetMuscleRotations(const HumanConstant& human, const HumanPose& pose, std::span<xform> local)
{
    // Bones numbered before kLeftUpperLeg are not written, so their local rotations stay as the
    // caller set them.
    for (uint32_t bone = kLeftUpperLeg; bone < kBoneCount; ++bone)
        SetBoneMuscleRotation(human, pose, local, bone);
    const animation::Skeleton* skeleton = human.m_HumanSkeleton.Get();
    // The loop above copes with a null skeleton by itself, but the hand function takes a reference
    // and needs this check.
    if (skeleton == nullptr)
        return;
    if (const HandConstant* left = human.m_LeftHandData.Get(); human.m_LeftHandPresent && left != nullptr)
        SetHandMuscleRotations(*left, *skeleton, pose.m_LeftHandPose.m_DoFArray, local);
    if (const HandConstant* right = human.m_RightHandData.Get(); human.m_RightHandPresent && right != nullptr)
        SetHandMuscleRotations(*right, *skeleton, pose.m_RightHandPose.m_DoFArray, local);
}

float4 ComputeGoalHint(const HumanConstant& human, std::span<const xform> global, uint32_t goal)
{
    const GoalLimb& limb = GetGoalLimb(goal);
    const float4 middle = PositionOf(human, global, limb.middle);
    if (goal == kLeftHandGoal || goal == kRightHandGoal)
        return middle;
    const int32_t foot = human.m_BoneNode[limb.end];
    // Without a usable foot node there is no direction to shift along, so the hint is the middle
    // joint itself.
    if (foot < 0 || static_cast<size_t>(foot) >= global.size())
        return middle;
    const animation::Skeleton* skeleton = human.m_HumanSkeleton.Get();
    const animation::SkeletonAxes* axes =
        skeleton != nullptr ? skeleton->AxesOf(static_cast<uint32_t>(foot)) : nullptr;
    const float4 post = axes != nullptr ? axes->m_PostQ : Identity();
    const float4 up =
        QuatRotate(QuatNormalize(QuatMul(global[foot].q, post)), float4{0.0f, 1.0f, 0.0f, 0.0f});
    // The hint moves against the foot's up axis by a quarter of the body scale: a middle joint at
    // (0, 0.5, 0), an unturned foot and scale 1 give (0, 0.25, 0).
    return Sub(middle, Scale(up, 0.25f * human.m_BodyScale));
}
} // namespace halvane::human
