/*
 * Carries a humanoid's pose from the graph's human pose to the avatar's skeleton in three steps:
 * retarget, IK, then output. The local human skeleton pose passes between them in m_HumanPoseA,
 * while m_HumanPoseB is reused as working space. Goal and look-at weights are cleared during
 * retargeting and again after IK, so the IK pass acts on weights set between those two points. The
 * output step reads whatever m_HumanPoseA then holds and places it under the memory's avatar
 * transform.
 */
#include "Runtime/Animator/Halvane/AvatarPoseSteps.h"

#include "Runtime/Animator/Halvane/AvatarMotionSteps.h"
#include "Runtime/Animator/Halvane/HumanBody.h"
#include "Runtime/Animator/Halvane/HumanIK.h"
#include "Runtime/Animator/Halvane/HumanRetarget.h"
#include "Runtime/Animator/Halvane/MatrixDecomposition.h"
#include "Runtime/Animator/Halvane/SkeletonIndexArrays.h"
#include "Runtime/Animator/Halvane/SkeletonMatrices.h"

namespace halvane::animation
{
namespace
{
// Tested as a set: RetargetHumanPose uses just the first two, yet it also does nothing when the
// third is null.
bool HasWorkPoses(const AvatarWorkspace& workspace)
{
    return workspace.m_HumanPoseA != nullptr && workspace.m_HumanPoseB != nullptr &&
           workspace.m_HumanPoseC != nullptr;
}

// Clears weights alone; goal transforms and hint positions stay readable.
void ClearIKWeights(HumanPose& pose)
{
    for (uint32_t goal = 0; goal < human::kGoalCount; ++goal)
    {
        pose.m_GoalArray[goal].m_WeightT = 0.0f;
        pose.m_GoalArray[goal].m_WeightR = 0.0f;
        pose.m_GoalArray[goal].m_HintWeightT = 0.0f;
    }
    pose.m_LookAtWeight = float4{0.0f, 0.0f, 0.0f, 0.0f};
}

// Any weight above 0, goals in order: NaN weights ask for nothing.
bool NeedsIK(const HumanPose& pose)
{
    const float4& look = pose.m_LookAtWeight;
    if (look.x > 0.0f || look.y > 0.0f || look.z > 0.0f || look.w > 0.0f)
        return true;
    for (uint32_t goal = 0; goal < human::kGoalCount; ++goal)
    {
        const HumanGoal& g = pose.m_GoalArray[goal];
        if (g.m_WeightT > 0.0f || g.m_WeightR > 0.0f || g.m_HintWeightT > 0.0f)
            return true;
    }
    return false;
}

// The avatar node carrying the human skeleton's root, or -1.
int32_t HumanRootInAvatar(const AvatarConstant& constant, size_t avatarNodes)
{
    if (constant.m_HumanToAvatarIndex.size() == 0)
        return -1;
    // Entry 0 of the map belongs to the human root. The result is used as an index into the
    // avatar's nodes, so with 60 nodes 59 passes, while 60 and -1 both give -1.
    const int32_t root = constant.m_HumanToAvatarIndex.data()[0];
    return root >= 0 && static_cast<size_t>(root) < avatarNodes ? root : -1;
}

void WriteIntoPose(const AvatarConstant& constant, const Skeleton& humanSkeleton,
                   const Skeleton& avatarSkeleton, std::span<xform> human, SkeletonPose& output,
                   const AvatarMemory& memory)
{
    std::span<xform> out = output.Xforms();
    // The rest pose goes in first, so avatar nodes that no human node maps to have a transform. It
    // is also all the output gets when the human root has no avatar node.
    CopyPoseFromBlob(constant.m_AvatarSkeletonPose.Get()->m_X, out);
    const int32_t root = HumanRootInAvatar(constant, out.size());
    if (out.empty() || root < 0)
        return;
    out[0] = memory.m_AvatarX;
    // The human root comes under the avatar's root through the avatar nodes
    // between them: the hips go global with the human root, then local again
    // to where that root lies in the avatar.
    SkeletonPoseComputeGlobalChain(humanSkeleton, human, human, 1, 1);
    SkeletonPoseComputeGlobalChain(avatarSkeleton, out, out, static_cast<uint32_t>(root), 0);
    // Must sit between the two avatar chains, while out[root] is global. Along one axis without
    // rotation: a human root at 5 with hips 1 further on puts the hips at 6; if out[root] is at 4,
    // the hips' local offset becomes 2 and they stay at 6.
    human[0] = out[root];
    SkeletonPoseComputeLocalChain(avatarSkeleton, out, out, static_cast<uint32_t>(root), 0);
    SkeletonPoseComputeLocalChain(humanSkeleton, human, human, 1, 1);
    // The copy below writes human[0] into the root's slot too, so it needs the local value; the
    // global one would apply the parents' transforms a second time.
    human[0] = out[root];
    CopyPoseByIndex(human, out, constant.m_HumanToAvatarIndex.size(), constant.m_HumanToAvatarIndex.data());
}

// Follows the same order as WriteIntoPose. The avatar's side is held in matrices and the human
// side in xforms, so the root is converted each time it crosses over.
void WriteIntoMatrices(const AvatarConstant& constant, const Skeleton& humanSkeleton,
                       const Skeleton& avatarSkeleton, std::span<xform> human, SkeletonMatrices& output,
                       const AvatarMemory& memory)
{
    std::span<NodeMatrix> out = output.Matrices();
    PoseToMatricesFromBlob(constant.m_AvatarSkeletonPose.Get()->m_X, out);
    const int32_t root = HumanRootInAvatar(constant, out.size());
    if (out.empty() || root < 0)
        return;
    out[0] = XformToMatrix(memory.m_AvatarX);
    SkeletonPoseComputeGlobalChain(humanSkeleton, human, human, 1, 1);
    SkeletonMatricesComputeGlobalChain(avatarSkeleton, out, out, static_cast<uint32_t>(root), 0);
    human[0] = MatrixToXform(out[root]);
    SkeletonMatricesComputeLocalChain(avatarSkeleton, out, out, static_cast<uint32_t>(root), 0);
    SkeletonPoseComputeLocalChain(humanSkeleton, human, human, 1, 1);
    // Read again after the local chain, as the value taken above was global.
    human[0] = MatrixToXform(out[root]);
    PoseToMatricesByIndex(human, out, constant.m_HumanToAvatarIndex.size(),
                          constant.m_HumanToAvatarIndex.data());
}
} // namespace

void RetargetHumanPose(const AvatarConstant& constant, const AvatarInput& input, AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace, bool singleLayer)
{
    if (!IsHumanAvatar(constant) || output.m_HumanPose == nullptr || output.m_BaseHumanPose == nullptr ||
        !HasWorkPoses(workspace))
        return;
    const xform avatarX = memory.m_AvatarX;
    HumanPose layered;
    const HumanPose* evaluated = nullptr;
    if (singleLayer)
    {
        // With a single layer the base pose's former content is replaced, and the null `evaluated`
        // says there is no second pose to layer.
        human::CopyHumanPose(*output.m_BaseHumanPose, *output.m_HumanPose, false);
    }
    else
    {
        // The call below also receives m_HumanPose itself as a writable pose, so the layered
        // source is a copy that cannot change under it.
        human::CopyHumanPose(layered, *output.m_HumanPose, false);
        evaluated = &layered;
    }
    human::RetargetToSkeleton(*constant.m_Human.Get(), *output.m_BaseHumanPose, evaluated, avatarX,
                              *output.m_HumanPose, workspace.m_HumanPoseA->Xforms(),
                              workspace.m_HumanPoseB->Xforms());
    // Has to come before the foot goals, which set their weights to 1; clearing afterwards would
    // leave the IK pass nothing to do for the feet.
    ClearIKWeights(*output.m_HumanPose);
    if (input.m_IKOnFeet)
    {
        SetFootIKGoal(FootSide::kLeft, constant, input, memory, workspace, output);
        SetFootIKGoal(FootSide::kRight, constant, input, memory, workspace, output);
    }
}

void EvaluateAvatarIK(const AvatarConstant& constant, AvatarOutput& output, AvatarMemory& memory,
                      AvatarWorkspace& workspace, bool computeHints)
{
    if (!IsHumanAvatar(constant) || output.m_HumanPose == nullptr || !HasWorkPoses(workspace))
        return;
    const human::HumanConstant& human = *constant.m_Human.Get();
    HumanPose& pose = *output.m_HumanPose;
    std::span<xform> local = workspace.m_HumanPoseA->Xforms();
    std::span<xform> global = workspace.m_HumanPoseB->Xforms();
    const bool needed = NeedsIK(pose);
    // Done even when no IK is needed, because WriteSkeletonOutput takes the body's place from node
    // 0 of this pose.
    if (!local.empty())
        local[0] = pose.m_RootX;
    // Hints and IK share one global pose, so it is computed once for either and skipped when
    // neither is wanted.
    if (needed || computeHints)
    {
        SkeletonPoseComputeGlobal(*human.m_HumanSkeleton.Get(), local, global);
        // Hints are taken before the solve, so they describe the pose as it was without IK.
        if (computeHints)
            for (uint32_t goal = 0; goal < human::kGoalCount; ++goal)
                pose.m_GoalArray[goal].m_HintT = human::ComputeGoalHint(human, global, goal);
        if (needed)
            human::EvaluateHumanIK(human, pose, local, global, workspace.m_HumanPoseC->Xforms());
    }
    // SetFootIKGoal reads these next frame as the previous feet, so they are stored whether or not
    // IK ran, and m_FirstEval keeps it from using them before there are any.
    memory.m_LeftFootX = pose.m_GoalArray[human::kLeftFootGoal].m_X;
    memory.m_RightFootX = pose.m_GoalArray[human::kRightFootGoal].m_X;
    // A weight lasts for one pass: calling this again without setting new weights runs no IK.
    ClearIKWeights(pose);
}

void WriteSkeletonOutput(const AvatarConstant& constant, AvatarOutput& output, const AvatarMemory& memory,
                         AvatarWorkspace& workspace)
{
    if (!IsHumanAvatar(constant) || !HasWorkPoses(workspace) || constant.m_AvatarSkeleton.IsNull() ||
        constant.m_AvatarSkeletonPose.IsNull())
        return;
    const human::HumanConstant& human = *constant.m_Human.Get();
    const Skeleton& humanSkeleton = *human.m_HumanSkeleton.Get();
    const Skeleton& avatarSkeleton = *constant.m_AvatarSkeleton.Get();
    std::span<xform> pose = workspace.m_HumanPoseB->Xforms();
    // Works on a copy, since the twist pass and the root change below alter the pose; m_HumanPoseA
    // keeps the IK result. The global pose held here before is no longer needed.
    CopyPoseFromBlob(workspace.m_HumanPoseA->m_X, pose);
    human::DistributeLimbTwist(human, pose, workspace.m_HumanPoseC->Xforms());
    // The pose wins when both outputs are present, and the matrices are then left as they were.
    // With neither, nothing reaches the avatar's skeleton.
    if (output.m_OutputSkeletonPose != nullptr)
        WriteIntoPose(constant, humanSkeleton, avatarSkeleton, pose, *output.m_OutputSkeletonPose, memory);
    else if (output.m_SkeletonMatrices != nullptr)
        WriteIntoMatrices(constant, humanSkeleton, avatarSkeleton, pose, *output.m_SkeletonMatrices, memory);
}
} // namespace halvane::animation
