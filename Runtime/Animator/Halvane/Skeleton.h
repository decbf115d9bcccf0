#pragma once

#include "Runtime/Animation/Clips/BlobArrays.h"
#include "Runtime/Animation/Clips/MuscleClip.h"
#include "Runtime/Animator/Halvane/Allocator.h"

#include <cstdint>
#include <span>

// A transform hierarchy as a read-only blob, and its poses: one xform per
// node, local (to the parent) or global (to the skeleton's root space).
namespace halvane::animation
{
struct SkeletonNode
{
    int32_t m_ParentId = -1; // -1 for the root
    int32_t m_AxesId = -1;   // -1 when the node has no muscles

    static const char* GetTypeString() { return "Node"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_ParentId);
        TRANSFER(m_AxesId);
    }
};

// How a node's rotation maps to its three muscles: x twists, y and z swing.
struct SkeletonAxes
{
    float4 m_PreQ{0.0f, 0.0f, 0.0f, 1.0f};
    float4 m_PostQ{0.0f, 0.0f, 0.0f, 1.0f};
    float4 m_Sgn{1.0f, 1.0f, 1.0f, 1.0f};
    float4 m_LimitMin{-1.0f, -1.0f, -1.0f, 0.0f};
    float4 m_LimitMax{1.0f, 1.0f, 1.0f, 0.0f};
    float m_Length = 1.0f;
    int32_t m_Type = 1; // 1: swing after twist, 2: twist after swing, 3: Euler angles
    uint32_t m_Padding[2] = {0, 0};

    static const char* GetTypeString() { return "Axes"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_PreQ);
        TRANSFER(m_PostQ);
        TRANSFER(m_Sgn);
        TRANSFER(m_LimitMin);
        TRANSFER(m_LimitMax);
        TRANSFER(m_Length);
        TRANSFER(m_Type);
    }
};

// Nodes come parents first; node 0 is the root. Ids are the nodes' name
// hashes, one per node.
struct Skeleton
{
    OffsetArray<SkeletonNode> m_Node;
    OffsetArray<uint32_t> m_ID;
    OffsetArray<SkeletonAxes> m_AxesArray;

    static const char* GetTypeString() { return "Skeleton"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetArray(m_Node, "m_Node", transfer);
        TransferOffsetArray(m_ID, "m_ID", transfer);
        TransferOffsetArray(m_AxesArray, "m_AxesArray", transfer);
    }

    uint32_t NodeCount() const { return m_Node.size(); }
    // The parent of a node, or -1 when it has none that comes before it (a
    // parent after its child could never have been computed first).
    int32_t ParentOf(uint32_t node) const;
    // The node's axes record, or null when it has none.
    const SkeletonAxes* AxesOf(uint32_t node) const;
};

// The lowest node index whose id is `id`, else -1.
int32_t FindNodeIndex(const Skeleton& skeleton, uint32_t id);

// Pose and matrix blocks start on 16 bytes so that their four-float vectors
// load whole.
constexpr size_t kPoseAlignment = 16;

// One xform per node of a skeleton, in a block of its own.
struct SkeletonPose
{
    OffsetArray<xform> m_X;

    std::span<xform> Xforms() { return {m_X.data(), m_X.size()}; }
    std::span<const xform> Xforms() const { return {m_X.data(), m_X.size()}; }
};

// Every xform identity; null, with nothing left taken, when the allocator
// runs dry. Destroy accepts null.
SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator);
void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator);

// Over the nodes both the skeleton and the poses hold.
void SkeletonPoseComputeGlobal(const Skeleton& skeleton, std::span<const xform> local,
                               std::span<xform> global);
void SkeletonPoseComputeLocal(const Skeleton& skeleton, std::span<const xform> global,
                              std::span<xform> local);

// The same for `node` and its ancestors up to and including `stop` only, so a
// step that moves a few nodes refreshes just those; `stop`'s parent is taken
// as it is. The rotation forms leave translation and scale alone.
void SkeletonPoseComputeGlobalChain(const Skeleton& skeleton, std::span<const xform> local,
                                    std::span<xform> global, uint32_t node, uint32_t stop);
void SkeletonPoseComputeLocalChain(const Skeleton& skeleton, std::span<const xform> global,
                                   std::span<xform> local, uint32_t node, uint32_t stop);
void SkeletonPoseComputeGlobalRotationChain(const Skeleton& skeleton, std::span<const xform> local,
                                            std::span<xform> global, uint32_t node, uint32_t stop);
void SkeletonPoseComputeLocalRotationChain(const Skeleton& skeleton, std::span<const xform> global,
                                           std::span<xform> local, uint32_t node, uint32_t stop);
} // namespace halvane::animation
