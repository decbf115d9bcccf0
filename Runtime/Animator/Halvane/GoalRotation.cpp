/*
 * Moves twist between neighbouring limb bones while the lower one keeps its orientation, and
 * computes the turn that aims a bone at a point. The two twist functions share one scheme: clear
 * the rotation above the upper bone in `workGlobal`, chain down to the lower bone, change the
 * upper bone, then solve the lower bone's local rotation from the one recorded at entry.
 * ApplyGoalRotation writes the end bone first and then hands the limb to TransferEndTwist. The
 * cleared entry has to survive until the last chain, since every chain from the upper bone starts
 * from it.
 */
#include "Runtime/Animator/Halvane/GoalRotation.h"

#include "Runtime/Animator/Halvane/HumanSkeletonNodes.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/SkeletonMuscles.h"

#include <algorithm>
#include <cmath>

namespace halvane::human
{
namespace
{
using namespace math;
using animation::Skeleton;

constexpr float kDegreesPerRadian = 57.2957802f;
// Replaces a w of exactly zero, which is a half turn, so the division stays finite: x = 1 then
// gives 1e6, still read as about 180 degrees.
constexpr float kSmallestW = 1e-6f;

// The node's rotation with all three muscles at zero.
float4 ZeroMuscleRotation(const Skeleton& skeleton, uint32_t node)
{
    // TransferEndTwist reads muscles from conj(pre) * local * post; setting that product to the
    // identity and solving for local leaves pre * conj(post).
    return QuatNormalize(
        QuatMul(NodePreRotation(skeleton, node), QuatConj(NodePostRotation(skeleton, node))));
}

void ClearParentRotation(const Skeleton& skeleton, std::span<xform> workGlobal, uint32_t node)
{
    const int32_t parent = skeleton.ParentOf(node);
    if (parent >= 0 && static_cast<size_t>(parent) < workGlobal.size())
        workGlobal[parent].q = Identity();
}

// Stores `rotation` as the child's rotation relative to the top bone's
// parent, through the top bone's present rotation.
void KeepChildRotation(const Skeleton& skeleton, std::span<xform> local, std::span<xform> workGlobal,
                       uint32_t child, uint32_t top, const float4& rotation)
{
    // The top bone has just changed, so the rotations down to the child must be refreshed before
    // its local rotation is solved against its parent's.
    animation::SkeletonPoseComputeGlobalRotationChain(skeleton, local, workGlobal, child, top);
    workGlobal[child].q = rotation;
    animation::SkeletonPoseComputeLocalRotationChain(skeleton, workGlobal, local, child, child);
}
} // namespace

float4 ComputeLookAtRotation(const float4& origin, const float4& point, const float4& rotation,
                             const float4& axis, const float4& target, float weight)
{
    // With point (0,0,0), target (0,3,4) and an unturned axis (0,0,1), length is 5 and the aimed
    // point is (0,0,-5). A target equal to the point makes both directions the same, so nothing
    // turns.
    const float length = Length3(Sub(target, point));
    const float4 look = Sub(Sub(point, QuatRotate(rotation, Scale(axis, length))), origin);
    const float4 wanted = Sub(target, origin);
    const float4 turn = QuatFromTo(look, wanted);
    return WeightRotation(turn, weight);
}

void TransferEndTwist(const HumanConstant& human, std::span<xform> local, std::span<xform> workGlobal,
                      uint32_t middleBone, uint32_t endBone, float toleranceDegrees, int32_t iterations)
{
    const size_t count = std::min(local.size(), workGlobal.size());
    const int32_t m = HumanNode(human, count, middleBone);
    const int32_t e = HumanNode(human, count, endBone);
    if (m < 0 || e < 0)
        return;
    const Skeleton& skeleton = *human.m_HumanSkeleton.Get();
    const uint32_t middle = static_cast<uint32_t>(m);
    const uint32_t end = static_cast<uint32_t>(e);

    ClearParentRotation(skeleton, workGlobal, middle);
    animation::SkeletonPoseComputeGlobalRotationChain(skeleton, local, workGlobal, end, middle);
    const float4 middleAtEntry = local[middle].q;
    const float4 endAtEntry = workGlobal[end].q;
    const float4 endPre = NodePreRotation(skeleton, end);
    const float4 endPost = NodePostRotation(skeleton, end);

    float previousError = 360.0f;
    for (int32_t i = 0; i < iterations; ++i)
    {
        const float4 r = QuatNormalize(QuatMul(QuatMul(QuatConj(endPre), local[end].q), endPost));
        const float w = r.w != 0.0f ? r.w : kSmallestW;
        const float4 t{r.x / w, r.y / w, r.z / w, 0.0f};
        // t.x is the tangent of half the twist angle, so a value of 1 is 90 degrees.
        const float error = std::fabs(2.0f * std::atan(t.x)) * kDegreesPerRadian;
        // A twist under the tolerance at the start leaves `local` untouched. The growth test waits
        // for the third pass, so the error left by the first pass's reset may exceed the starting
        // one.
        if (error < toleranceDegrees || (i >= 2 && error > previousError))
            break;
        if (i == 0)
        {
            local[middle].q = ZeroMuscleRotation(skeleton, middle);
            local[end].q = ZeroMuscleRotation(skeleton, end);
            animation::SkeletonPoseComputeGlobalRotationChain(skeleton, local, workGlobal, end, middle);
        }
        else
        {
            // The end bone keeps only its swing: R = swing * rotation about x.
            const float d = 1.0f + t.x * t.x;
            // Swing (0, b, c, 1) times twist (a, 0, 0, 1) is (a, b + ca, c - ba, 1), solved here
            // for b and c: t = (1, 2, 0) gives b = c = 1. d is at least 1, so the division is
            // always defined.
            const float4 swing =
                QuatNormalize(float4{0.0f, (t.y - t.x * t.z) / d, (t.z + t.x * t.y) / d, 1.0f});
            local[end].q = QuatNormalize(QuatMul(QuatMul(endPre, swing), QuatConj(endPost)));
            animation::SkeletonPoseComputeGlobalRotationChain(skeleton, local, workGlobal, end, end);
        }
        // The correction multiplies from the left because it is expressed in the parent's frame;
        // it turns the whole chain so that the end bone lands on its entry rotation.
        local[middle].q =
            QuatNormalize(QuatMul(QuatMul(endAtEntry, QuatConj(workGlobal[end].q)), local[middle].q));
        animation::AlignBoneAxis(skeleton, middleAtEntry, local[middle].q, middle);
        KeepChildRotation(skeleton, local, workGlobal, end, middle, endAtEntry);
        previousError = error;
    }
}

void ApplyGoalRotation(const HumanConstant& human, const float4& rotation, uint32_t goal,
                       std::span<xform> local, std::span<const xform> global, std::span<xform> workGlobal)
{
    const GoalLimb& limb = GetGoalLimb(goal);
    const int32_t end = HumanNode(human, local.size(), limb.end);
    if (end < 0)
        return;
    const int32_t parent = human.m_HumanSkeleton.Get()->ParentOf(static_cast<uint32_t>(end));
    const float4 parentRotation =
        parent >= 0 && static_cast<size_t>(parent) < global.size() ? global[parent].q : Identity();
    local[end].q = QuatNormalize(QuatMul(QuatConj(parentRotation), rotation));
    // With one iteration only the zero-muscle branch can run, and a twist below 0.05 degrees stays
    // in the end bone.
    TransferEndTwist(human, local, workGlobal, limb.middle, limb.end, 0.05f, 1);
}

void DistributeTwist(const HumanConstant& human, std::span<xform> local, std::span<xform> workGlobal,
                     uint32_t topBone, uint32_t childBone, float share)
{
    const size_t count = std::min(local.size(), workGlobal.size());
    const int32_t t = HumanNode(human, count, topBone);
    const int32_t c = HumanNode(human, count, childBone);
    if (t < 0 || c < 0)
        return;
    const Skeleton& skeleton = *human.m_HumanSkeleton.Get();
    const uint32_t top = static_cast<uint32_t>(t);
    const uint32_t child = static_cast<uint32_t>(c);

    ClearParentRotation(skeleton, workGlobal, top);
    animation::SkeletonPoseComputeGlobalRotationChain(skeleton, local, workGlobal, child, top);
    const float4 topAtEntry = local[top].q;
    const float4 childAtEntry = workGlobal[child].q;

    float4 muscles = animation::GetMuscleValues(skeleton, local, top);
    // A twist of 0.8 with a share of 0.25 leaves 0.2 here. The remainder is never computed: it
    // appears in the child's local rotation when KeepChildRotation restores its orientation.
    muscles.x *= share;
    animation::SetMuscleValues(skeleton, local, muscles, top);
    animation::AlignBoneAxis(skeleton, topAtEntry, local[top].q, top);
    KeepChildRotation(skeleton, local, workGlobal, child, top, childAtEntry);
}
} // namespace halvane::human
