/*
 * Turns a human pose into local transforms of the human skeleton in a fixed order. The base pose's
 * muscles are applied to the rest pose and the resulting body frame is measured, which fixes where
 * the hips sit under node 0. The evaluated pose's muscles then replace the base ones, translation
 * offsets move single bones, and the avatar-space body frame is written to node 0 last. The work
 * pose carries the frames through all of this while its muscles are replaced.
 */
#include "Runtime/Animator/Halvane/HumanRetarget.h"

#include "Runtime/Animator/Halvane/HumanBody.h"
#include "Runtime/Animator/Halvane/HumanSkeletonNodes.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/SkeletonIndexArrays.h"

#include <algorithm>

namespace halvane::human
{
namespace
{
using namespace math;
using animation::Skeleton;

// Each translated bone and the bone whose frame its offset is in.
constexpr Bone kTranslatedBones[kTDoFCount][2] = {
    {kSpine, kHips},         {kChest, kSpine},        {kNeck, kChest},          {kLeftUpperLeg, kHips},
    {kRightUpperLeg, kHips}, {kLeftShoulder, kChest}, {kRightShoulder, kChest},
};

xform ScaledIntoAvatar(const xform& avatarX, xform x, float bodyScale)
{
    // Only the pose's translation is scaled, not the avatar's: with body scale 0.5, an x of 2
    // becomes 1, and an unrotated, unscaled avatar at x = 10 puts it at 11.
    x.t = Scale(x.t, bodyScale);
    return Compose(avatarX, x);
}

// A foot goal is stored at the sole; the IK pass wants the ankle, a foot's
// length back along the goal's x axis.
void MoveFootGoalToAnkle(const HumanConstant& human, xform& goal, Bone foot)
{
    const Skeleton* skeleton = human.m_HumanSkeleton.Get();
    // The bone check has to come before m_BoneNode[foot] is used as an unsigned node index.
    if (!human.HasBone(foot) || skeleton == nullptr)
        return;
    const animation::SkeletonAxes* axes = skeleton->AxesOf(static_cast<uint32_t>(human.m_BoneNode[foot]));
    if (axes == nullptr)
        return;
    const float4 back = QuatRotate(goal.q, float4{-axes->m_Length * goal.s.x, 0.0f, 0.0f, 0.0f});
    goal.t = float4{goal.t.x + back.x, goal.t.y + back.y, goal.t.z + back.z, goal.t.w};
}

void SetMuscles(const HumanConstant& human, HumanPose& pose, std::span<xform> local)
{
    // Folding takes the pose by mutable reference and runs before the rotations are made, so
    // callers pass the work pose and keep their const inputs.
    FoldMissingBoneMuscles(human, pose);
    SetMuscleRotations(human, pose, local);
}
} // namespace

void RetargetToSkeleton(const HumanConstant& human, const HumanPose& basePose, const HumanPose* evaluatedPose,
                        const xform& avatarX, HumanPose& workPose, std::span<xform> local,
                        std::span<xform> global)
{
    const Skeleton* skeleton = human.m_HumanSkeleton.Get();
    if (skeleton == nullptr)
        return;
    CopyHumanPose(workPose, basePose, false);
    workPose.m_RootX = ScaledIntoAvatar(avatarX, workPose.m_RootX, human.m_BodyScale);
    // The goals follow the evaluated pose when there is one, although the body frame above comes
    // from the base pose.
    const HumanPose& goalSource = evaluatedPose != nullptr ? *evaluatedPose : basePose;
    for (uint32_t goal = 0; goal < kGoalCount; ++goal)
        workPose.m_GoalArray[goal].m_X =
            ScaledIntoAvatar(avatarX, goalSource.m_GoalArray[goal].m_X, human.m_BodyScale);
    MoveFootGoalToAnkle(human, workPose.m_GoalArray[kLeftFootGoal].m_X, kLeftFoot);
    MoveFootGoalToAnkle(human, workPose.m_GoalArray[kRightFootGoal].m_X, kRightFoot);

    // Start from the rest pose, so nothing the caller left in the local pose leaks into the
    // measurement.
    animation::CopyPoseFromBlob(human.m_HumanRestPose, local);
    SetMuscles(human, workPose, local);
    animation::SkeletonPoseComputeGlobal(*skeleton, local, global);
    xform body;
    ComputeBodyFrame(body, human, global);

    // The hips hang from node 0, which takes the pose's body frame: placed
    // relative to the body frame this pose measures, the body lands there.
    const int32_t hips = HumanNode(human, std::min(local.size(), global.size()), kHips);
    // This rules out both a missing hips node (-1) and node 0, which is overwritten at the end.
    if (hips > 0)
    {
        const float4 inverse = QuatConj(body.q);
        const xform& h = global[hips];
        // If the body is measured at height 1.0 and the unrotated hips at 0.9, the hips get -0.1;
        // a pose body at 1.2 then puts them at 1.1.
        local[hips].t = QuatRotate(inverse, Sub(h.t, body.t));
        local[hips].q = QuatNormalize(QuatMul(inverse, h.q));
        local[hips].s = h.s;
    }
    if (evaluatedPose != nullptr)
    {
        // Keeping the frames preserves the avatar-space body and goals computed above.
        CopyHumanPose(workPose, *evaluatedPose, true);
        SetMuscles(human, workPose, local);
    }
    if (human.m_TranslationDoFUsed)
        ApplyTranslationDoF(human, workPose, local, global);
    if (!local.empty())
        local[0] = workPose.m_RootX;
}

void ApplyTranslationDoF(const HumanConstant& human, const HumanPose& pose, std::span<xform> local,
                         std::span<xform> global)
{
    const Skeleton* skeleton = human.m_HumanSkeleton.Get();
    if (skeleton == nullptr)
        return;
    const size_t count = std::min(local.size(), global.size());
    for (uint32_t k = 0; k < kTDoFCount; ++k)
    {
        const int32_t n = HumanNode(human, count, kTranslatedBones[k][0]);
        const int32_t p = HumanNode(human, count, kTranslatedBones[k][1]);
        if (n < 0 || p < 0)
            continue;
        const uint32_t node = static_cast<uint32_t>(n);
        const uint32_t frame = static_cast<uint32_t>(p);
        const int32_t above = skeleton->ParentOf(frame);
        // The chain is worked out in the space of the frame bone's parent. Only the moved node's
        // local transform is read back, so its place in the world does not matter, and each pass
        // starts afresh from the local pose.
        if (above >= 0)
            global[above] = xform{};
        global[frame] = local[frame];
        animation::SkeletonPoseComputeGlobalChain(*skeleton, local, global, node, frame);
        const float4& offset = pose.m_TDoFArray[k];
        const float4 scaled = MulPerComponent(
            global[frame].s, Scale(float4{offset.x, offset.y, offset.z, 0.0f}, human.m_BodyScale));
        // The offset is given along the frame bone's muscle axes, so it is turned by NodeFrame and
        // not by the node's plain rotation.
        const float4 move = QuatRotate(NodeFrame(*skeleton, global, frame), scaled);
        global[node].t = Add(global[node].t, float4{move.x, move.y, move.z, 0.0f});
        animation::SkeletonPoseComputeLocalChain(*skeleton, global, local, node, node);
    }
}
} // namespace halvane::human
