#pragma once

#include "Runtime/Animator/Halvane/HumanBodyConstant.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <cmath>
#include <cstdint>
#include <span>

// Reading a humanoid's bones off its human skeleton: the node carrying a
// bone, a node's axes rotations and the frame its muscles turn in.
namespace halvane::human
{
// The node carrying `bone` when the skeleton and a pose of `poseSize`
// transforms both hold it, else -1.
inline int32_t HumanNode(const HumanConstant& human, size_t poseSize, uint32_t bone)
{
    const animation::Skeleton* skeleton = human.m_HumanSkeleton.Get();
    if (skeleton == nullptr || !human.HasBone(bone))
        return -1;
    const int32_t node = human.m_BoneNode[bone];
    return static_cast<uint32_t>(node) < skeleton->NodeCount() && static_cast<size_t>(node) < poseSize ? node
                                                                                                       : -1;
}

inline float4 NodePreRotation(const animation::Skeleton& skeleton, uint32_t node)
{
    const animation::SkeletonAxes* axes = skeleton.AxesOf(node);
    return axes != nullptr ? axes->m_PreQ : math::Identity();
}
inline float4 NodePostRotation(const animation::Skeleton& skeleton, uint32_t node)
{
    const animation::SkeletonAxes* axes = skeleton.AxesOf(node);
    return axes != nullptr ? axes->m_PostQ : math::Identity();
}

// The global rotation of the node's axes: its bone points along this frame's x.
inline float4 NodeFrame(const animation::Skeleton& skeleton, std::span<const xform> global, uint32_t node)
{
    return math::QuatNormalize(math::QuatMul(global[node].q, NodePostRotation(skeleton, node)));
}

inline float Length3(const float4& v)
{
    return std::sqrt(math::Dot3(v, v));
}
} // namespace halvane::human
