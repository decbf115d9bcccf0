#pragma once

#include "Runtime/Animator/Halvane/Skeleton.h"
#include "Runtime/Animator/Halvane/ValueArray.h"

#include <cstdint>
#include <span>

// Moving a skeleton pose's transforms into value arrays and back: each node
// animated as generic values has a position, a rotation and a scale slot.
namespace halvane::animation
{
// The value slots of one transform's parts, -1 for a part not animated.
struct TransformValueIndices
{
    int32_t m_PositionIndex = -1;
    int32_t m_RotationIndex = -1;
    int32_t m_ScaleIndex = -1;
};

// `node` and its ancestors below `stop` (`stop` itself is never written),
// each from its values: node b's transform entry is j = nodeIndexMap[b], and
// a part without a value slot takes default pose entry j's. Nothing when
// `node` is -1 or `stop`; nodes whose entry names nothing are passed over.
void ValuesToSkeletonPoseChain(const Skeleton& skeleton, std::span<const xform> defaultPose,
                               const ValueArray& values, std::span<const TransformValueIndices> indices,
                               std::span<const int32_t> nodeIndexMap, std::span<xform> pose, int32_t node,
                               int32_t stop);

// The other way: the same nodes' transforms into the value slots they have.
void SkeletonPoseChainToValues(const Skeleton& skeleton, std::span<const xform> pose,
                               std::span<const TransformValueIndices> indices,
                               std::span<const int32_t> nodeIndexMap, ValueArray& values, int32_t node,
                               int32_t stop);

// Every node's transform into its value slots, node i through indices[i].
void SkeletonPoseToValues(const Skeleton& skeleton, std::span<const xform> pose,
                          std::span<const TransformValueIndices> indices, ValueArray& values);
} // namespace halvane::animation
