#pragma once

#include "Runtime/Animator/Halvane/Skeleton.h"

#include <vector>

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

// One identity matrix per node.
std::vector<NodeMatrix> CreateSkeletonMatrices(const Skeleton& skeleton);

// The translation keeps its fourth component.
NodeMatrix XformToMatrix(const xform& x);

// Over the nodes both hold.
void PoseToMatricesFromBlob(const OffsetArray<xform>& pose, std::vector<NodeMatrix>& matrices);
// matrices[index[i]] from pose[i] for i < count; an index out of range is
// passed over.
void PoseToMatricesByIndex(const std::vector<xform>& pose, std::vector<NodeMatrix>& matrices, uint32_t count,
                           const int32_t* index);

// global = parent's global x local, down the skeleton or along one chain
// (node and its ancestors up to and including stop, parents first).
void SkeletonMatricesComputeGlobal(const Skeleton& skeleton, const std::vector<NodeMatrix>& local,
                                   std::vector<NodeMatrix>& global);
void SkeletonMatricesComputeGlobalChain(const Skeleton& skeleton, const std::vector<NodeMatrix>& local,
                                        std::vector<NodeMatrix>& global, uint32_t node, uint32_t stop);
// local = inverse of parent's global x global, through the full affine
// inverse, so non-uniform scales come back; the translation's fourth
// component is 0.
void SkeletonMatricesComputeLocalChain(const Skeleton& skeleton, const std::vector<NodeMatrix>& global,
                                       std::vector<NodeMatrix>& local, uint32_t node, uint32_t stop);
} // namespace halvane::animation
