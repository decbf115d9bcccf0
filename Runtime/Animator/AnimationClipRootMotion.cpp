/*
 * Takes the character's movement out of the animated values of a generic rig, so that it is not
 * applied both as root motion and through the skeleton. Evaluate first asks
 * WritesRootMotionIntoValues whether the avatar has all that is needed, then calls
 * WriteRootMotionBack, which runs WriteRootMotionIntoValues over the sampled values and, for a
 * blended loop, over its start and stop values. Each pass goes from values to a local pose,
 * through global space, and back to values.
 */
#include "Runtime/Animator/AnimationClipPlayable.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/Skeleton.h"
#include "Runtime/Animator/Halvane/SkeletonPoseValues.h"

using namespace halvane::animation;

namespace
{
xform Identity()
{
    xform x;
    x.t = float4{0.0f, 0.0f, 0.0f, 0.0f};
    x.q = float4{0.0f, 0.0f, 0.0f, 1.0f};
    x.s = float4{1.0f, 1.0f, 1.0f, 1.0f};
    return x;
}
} // namespace

// These are the pointers the two writers dereference without a test of their own, so this must
// hold before either runs. A node count above 0 also keeps the last node's index from being
// negative.
bool AnimationClipPlayable::WritesRootMotionIntoValues(const EvaluationConstant& constant)
{
    const AvatarConstant* avatar = constant.m_AvatarConstant;
    return avatar != nullptr && avatar->HasRootMotionNode() && !avatar->m_RootMotionSkeleton.IsNull() &&
           !avatar->m_AvatarSkeletonPose.IsNull() && !avatar->m_AvatarSkeleton.IsNull() &&
           constant.m_SkeletonBindings != nullptr && avatar->m_RootMotionSkeleton.Get()->NodeCount() != 0;
}

// The root-motion node's values re-expressed under `root`: the motion the
// clip moves the character by leaves the node, which then keeps only what
// the body does relative to it.
void AnimationClipPlayable::WriteRootMotionIntoValues(const EvaluationConstant& constant, const xform& root,
                                                      ValueArray& values, SkeletonPose& local,
                                                      SkeletonPose& global)
{
    const AvatarConstant& avatar = *constant.m_AvatarConstant;
    const Skeleton& skeleton = *avatar.m_RootMotionSkeleton.Get();
    const int32_t last = int32_t(skeleton.NodeCount()) - 1;
    const std::span<const TransformValueIndices> indices(constant.m_SkeletonBindings,
                                                         avatar.m_AvatarSkeleton.Get()->NodeCount());
    const std::span<const int32_t> map(avatar.m_RootMotionToAvatarIndex.data(),
                                       avatar.m_RootMotionToAvatarIndex.size());
    const std::span<xform> a = local.Xforms();
    const std::span<xform> b = global.Xforms();
    ValuesToSkeletonPoseChain(skeleton, avatar.m_AvatarSkeletonPose.Get()->Xforms(), values, indices, map, a,
                              last, 0);
    // This fills b with the global pose as animated. The last node's entry must survive until its
    // local transform is recomputed below.
    SkeletonPoseComputeGlobal(skeleton, a, b);
    a[0] = root;
    // Only the nodes above the last are recomputed under the new root, so the last keeps its
    // animated global place and gets a new local one. With the root at x = 5 and the last node at
    // 5.2 directly below it, the local x becomes 0.2. Testing last also keeps last - 1 from
    // wrapping when unsigned.
    if (avatar.m_RootMotionNodeIndex >= 1 && last >= 1)
    {
        SkeletonPoseComputeGlobalChain(skeleton, a, b, uint32_t(last - 1), 0);
        SkeletonPoseComputeLocalChain(skeleton, b, a, uint32_t(last), uint32_t(last));
    }
    // The root goes back to identity, so the movement is not written into the values again.
    a[0] = Identity();
    SkeletonPoseChainToValues(skeleton, a, indices, map, values, last, 0);
}

void AnimationClipPlayable::WriteRootMotionBack(const EvaluationConstant& constant,
                                                const MotionOutput& motion, bool loopBlend,
                                                ValueArray& values, ValueArray* loopStart,
                                                ValueArray* loopStop, halvane::memory::Allocator& scratch)
{
    const Skeleton& skeleton = *constant.m_AvatarConstant->m_RootMotionSkeleton.Get();
    SkeletonPose* local = CreateSkeletonPose(skeleton, scratch);
    SkeletonPose* global = CreateSkeletonPose(skeleton, scratch);
    // If either scratch pose cannot be made, the values stay as sampled. One pair serves all the
    // passes, as each pass fills it afresh.
    if (local != nullptr && global != nullptr)
    {
        if (loopBlend && loopStart != nullptr && loopStop != nullptr)
        {
            // The loop's ends are each re-expressed under the motion at that end, not under the
            // present one.
            WriteRootMotionIntoValues(constant, motion.m_MotionStartX, *loopStart, *local, *global);
            WriteRootMotionIntoValues(constant, motion.m_MotionStopX, *loopStop, *local, *global);
        }
        WriteRootMotionIntoValues(constant, motion.m_MotionX, values, *local, *global);
    }
    DestroySkeletonPose(global, scratch);
    DestroySkeletonPose(local, scratch);
}
