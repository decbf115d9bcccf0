/*
 * Hands out either the animator's finished matrices or a temporary pose, whose token must go back
 * to ReleaseAnimatorSkinningPose.
 */
#include "Runtime/Animator/AnimatorSkinningPose.h"

#include "Runtime/Animator/Halvane/AvatarRecords.h"
#include "Runtime/Animator/Halvane/HalvaneAllocator.h"
#include "Runtime/Animator/Halvane/SkeletonMatrices.h"

using namespace halvane::animation;

namespace
{
// Create and destroy share this one instance, so a pose returns to the allocator it came from.
halvane::memory::HalvaneAllocator& TemporaryAllocator()
{
    static halvane::memory::HalvaneAllocator allocator(kMemTempAlloc);
    return allocator;
}
} // namespace

const SkeletonMatrices* AcquireAnimatorSkinningPose(const AvatarConstant& constant, const AvatarOutput& output,
                                                    const AvatarMemory& memory, SkeletonMatrices*& token)
{
    // The token stays null on the early returns, so releasing it can't destroy matrices that
    // belong to the output.
    token = nullptr;
    if (output.m_SkeletonMatrices == nullptr)
        return nullptr;
    if (memory.m_SkeletonPoseOutputReady)
        return output.m_SkeletonMatrices;
    const Skeleton* skeleton = constant.m_AvatarSkeleton.Get();
    if (skeleton == nullptr)
        return nullptr;
    SkeletonMatrices* pose = CreateSkeletonMatrices(*skeleton, TemporaryAllocator());
    if (pose == nullptr)
        return nullptr;
    std::span<NodeMatrix> matrices = pose->Matrices();
    if (const SkeletonPose* defaults = constant.m_DefaultPose.Get())
        PoseToMatricesFromBlob(defaults->m_X, matrices);
    // Node 0 must hold the avatar's placement before the global step carries it down to the other
    // nodes.
    if (!matrices.empty())
        matrices[0] = XformToMatrix(memory.m_AvatarX);
    SkeletonMatricesComputeGlobal(*skeleton, matrices, matrices);
    token = pose;
    return pose;
}

void ReleaseAnimatorSkinningPose(SkeletonMatrices* token)
{
    DestroySkeletonMatrices(token, TemporaryAllocator());
}
