/*
 * Looks up nodes in a skeleton blob, makes and frees poses, and converts poses between local and
 * global space. The conversions rest on ParentOf, which accepts a parent only at a lower index
 * than its child, so one pass in index order can build globals and one in reverse can undo them.
 * The chain forms apply the same formulas to a node and its ancestors, and the rotation forms to q
 * alone.
 */
#include "Runtime/Animator/Halvane/Skeleton.h"

#include "Runtime/Animator/Halvane/OffsetArrayBlocks.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/SkeletonChain.h"

#include <algorithm>
#include <new>

namespace halvane::animation
{
int32_t Skeleton::ParentOf(uint32_t node) const
{
    if (node >= NodeCount())
        return -1;
    const int32_t parent = m_Node.data()[node].m_ParentId;
    // A node naming itself or a later node as parent is treated as a root, so following parents
    // upward must end. Node 3 with parent id 5 gives -1; with parent id 1 it gives 1.
    return parent >= 0 && static_cast<uint32_t>(parent) < node ? parent : -1;
}

const SkeletonAxes* Skeleton::AxesOf(uint32_t node) const
{
    if (node >= NodeCount())
        return nullptr;
    const int32_t axes = m_Node.data()[node].m_AxesId;
    return axes >= 0 && static_cast<uint32_t>(axes) < m_AxesArray.size() ? m_AxesArray.data() + axes
                                                                         : nullptr;
}

int32_t FindNodeIndex(const Skeleton& skeleton, uint32_t id)
{
    // The id array may be shorter than the node array, so the search stays within both.
    const uint32_t count = std::min(skeleton.NodeCount(), skeleton.m_ID.size());
    const uint32_t* ids = skeleton.m_ID.data();
    for (uint32_t i = 0; i < count; ++i)
        if (ids[i] == id)
            return static_cast<int32_t>(i);
    return -1;
}

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(SkeletonPose), alignof(SkeletonPose));
    if (memory == nullptr)
        return nullptr;
    auto* pose = new (memory) SkeletonPose();
    // A skeleton without nodes succeeds with an empty pose, so null means a failed allocation.
    if (memory::FillOffsetArray(pose->m_X, allocator, skeleton.NodeCount(), xform{}, kPoseAlignment))
        return pose;
    // The failed fill left the array empty, but the record itself still has to go back.
    DestroySkeletonPose(pose, allocator);
    return nullptr;
}

void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator)
{
    if (pose == nullptr)
        return;
    // The array goes first, because the record holds the pointer to its block.
    memory::FreeOffsetArray(pose->m_X, allocator);
    allocator.Deallocate(pose);
}

void SkeletonPoseComputeGlobal(const Skeleton& skeleton, std::span<const xform> local,
                               std::span<xform> global)
{
    const size_t count = std::min({size_t{skeleton.NodeCount()}, local.size(), global.size()});
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t parent = skeleton.ParentOf(i);
        // The parent's global is ready because its index is lower. With unit scale and no
        // rotation, a parent at 1 and a child at local 2 put the child at 3.
        global[i] = parent < 0 ? local[i] : math::Compose(global[parent], local[i]);
    }
}

void SkeletonPoseComputeLocal(const Skeleton& skeleton, std::span<const xform> global, std::span<xform> local)
{
    const size_t count = std::min({size_t{skeleton.NodeCount()}, local.size(), global.size()});
    // Children first, so a pose may be converted in place.
    for (size_t i = count; i-- > 0;)
    {
        const int32_t parent = skeleton.ParentOf(static_cast<uint32_t>(i));
        // Divides by the parent's scale, so no component of that may be 0.
        local[i] = parent < 0 ? global[i] : math::InverseCompose(global[parent], global[i]);
    }
}

void SkeletonPoseComputeGlobalChain(const Skeleton& skeleton, std::span<const xform> local,
                                    std::span<xform> global, uint32_t node, uint32_t stop)
{
    // The step reads the parent's global, so ancestors must be done before descendants. The global
    // of stop's parent is not refreshed and has to be current before the call.
    ComputeChainParentsFirst(skeleton, std::min(local.size(), global.size()), node, stop,
                             [&](uint32_t i, int32_t parent) {
                                 global[i] = parent < 0 ? local[i] : math::Compose(global[parent], local[i]);
                             });
}

void SkeletonPoseComputeLocalChain(const Skeleton& skeleton, std::span<const xform> global,
                                   std::span<xform> local, uint32_t node, uint32_t stop)
{
    // The step reads globals and writes locals, so with separate spans the order of the walk does
    // not affect the result.
    WalkChain(skeleton, std::min(local.size(), global.size()), node, stop,
              [&](uint32_t i, int32_t parent)
              { local[i] = parent < 0 ? global[i] : math::InverseCompose(global[parent], global[i]); });
}

void SkeletonPoseComputeGlobalRotationChain(const Skeleton& skeleton, std::span<const xform> local,
                                            std::span<xform> global, uint32_t node, uint32_t stop)
{
    ComputeChainParentsFirst(skeleton, std::min(local.size(), global.size()), node, stop,
                             [&](uint32_t i, int32_t parent)
                             {
                                 // Normalising at every joint keeps rounding from building up down
                                 // the chain. Global translations below a turned node stay as they
                                 // were; the full chain form updates those.
                                 global[i].q =
                                     parent < 0
                                         ? local[i].q
                                         : math::QuatNormalize(math::QuatMul(global[parent].q, local[i].q));
                             });
}

void SkeletonPoseComputeLocalRotationChain(const Skeleton& skeleton, std::span<const xform> global,
                                           std::span<xform> local, uint32_t node, uint32_t stop)
{
    WalkChain(skeleton, std::min(local.size(), global.size()), node, stop,
              [&](uint32_t i, int32_t parent)
              {
                  // The conjugate undoes the parent's turn only if that rotation is unit length.
                  // About one shared axis, a parent at 30 degrees and a node at 50 leave a local
                  // turn of 20.
                  local[i].q =
                      parent < 0
                          ? global[i].q
                          : math::QuatNormalize(math::QuatMul(math::QuatConj(global[parent].q), global[i].q));
              });
}
} // namespace halvane::animation
