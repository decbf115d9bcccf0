#pragma once

#include "Runtime/Animator/Halvane/Skeleton.h"

#include <span>

// A skeleton pose as 4x4 affine matrices, the form skinning and transform
// write-back read: per node the rotation's axes scaled by the scale, then
// the translation.
namespace halvane::animation
{
struct NodeMatrix
{
    float4 x{1.0f, 0.0f, 0.0f, 0.0f};
    float4 y{0.0f, 1.0f, 0.0f, 0.0f};
    float4 z{0.0f, 0.0f, 1.0f, 0.0f};
    float4 t{0.0f, 0.0f, 0.0f, 0.0f};
};

struct SkeletonMatrices
{
    OffsetArray<NodeMatrix> m_X;

    std::span<NodeMatrix> Matrices() { return {m_X.data(), m_X.size()}; }
    std::span<const NodeMatrix> Matrices() const { return {m_X.data(), m_X.size()}; }
};

// One identity matrix per node; null, with nothing left taken, when the
// allocator runs dry. Destroy accepts null.
SkeletonMatrices* CreateSkeletonMatrices(const Skeleton& skeleton, memory::Allocator& allocator);
void DestroySkeletonMatrices(SkeletonMatrices* matrices, memory::Allocator& allocator);

// The translation keeps its fourth component.
NodeMatrix XformToMatrix(const xform& x);

// Over the nodes both hold.
void PoseToMatricesFromBlob(const OffsetArray<xform>& pose, std::span<NodeMatrix> matrices);
// matrices[index[i]] from pose[i] for i < count; an index out of range is
// passed over.
void PoseToMatricesByIndex(std::span<const xform> pose, std::span<NodeMatrix> matrices, uint32_t count,
                           const int32_t* index);

// global = parent's global x local, down the skeleton or along one chain
// (node and its ancestors up to and including stop, parents first).
void SkeletonMatricesComputeGlobal(const Skeleton& skeleton, std::span<const NodeMatrix> local,
                                   std::span<NodeMatrix> global);
void SkeletonMatricesComputeGlobalChain(const Skeleton& skeleton, std::span<const NodeMatrix> local,
                                        std::span<NodeMatrix> global, uint32_t node, uint32_t stop);
// local = inverse of parent's global x global, through the full affine
// inverse, so non-uniform scales come back; the translation's fourth
// component is 0.
void SkeletonMatricesComputeLocalChain(const Skeleton& skeleton, std::span<const NodeMatrix> global,
                                       std::span<NodeMatrix> local, uint32_t node, uint32_t stop);
} // namespace halvane::animation
