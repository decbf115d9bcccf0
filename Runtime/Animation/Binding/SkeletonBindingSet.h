#pragma once

#include "Runtime/Animator/Halvane/Allocator.h"

#include <cstdint>

class Transform;

namespace halvane::animation
{
struct AvatarConstant;
struct SkeletonPose;
} // namespace halvane::animation

// A direct child of the animated root standing for a skeleton node, by its
// own path or by the root bone of its skinned mesh.
struct ExposedRenderer
{
    Transform* transform = nullptr;
    int32_t pathNode = -1;
    int32_t skinningRootNode = -1;
};

// Which transform stands for which node of the avatar's skeleton, and the
// pose the scene had when they were bound. Bound transforms that are
// destroyed drop out of the set.
struct SkeletonBindingSet
{
    uint32_t nodeCount = 0;
    Transform** nodeTransforms = nullptr;
    // The change flags a pose write raises: position and rotation when any
    // node has a transform.
    uint32_t changeBits = 0;
    int32_t rootObjectInstanceID = 0;
    uint32_t exposedCount = 0;
    ExposedRenderer* exposed = nullptr;
    halvane::animation::SkeletonPose* pose = nullptr;
};

// With a transform hierarchy: the human bones' transforms and those of their
// ancestors, for a humanoid avatar; the pose from their local values.
SkeletonBindingSet* BindSkeletonTransforms(Transform& root, const halvane::animation::AvatarConstant* avatar,
                                           halvane::memory::Allocator& allocator);
// Without one: only the exposed children of the root; no nodes, no pose.
SkeletonBindingSet* BindExposedRenderers(Transform& root, const halvane::animation::AvatarConstant* avatar,
                                         halvane::memory::Allocator& allocator);
// Null does nothing.
void DestroySkeletonBindingSet(SkeletonBindingSet* set, halvane::memory::Allocator& allocator);
