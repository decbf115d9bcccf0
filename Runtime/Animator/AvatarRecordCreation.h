#pragma once

#include "Runtime/Animator/AnimationEvaluation.h"
#include "Runtime/Animator/Halvane/Allocator.h"
#include "Runtime/Animator/Halvane/AvatarRecords.h"

#include <cstdint>

// Making and releasing an animator's avatar records through the allocator its
// bindings use. Every creator answers null when the allocator runs dry, with
// nothing left allocated; releasing null does nothing.
namespace halvane::animation
{
// Points at the given records (null for none). A human's skeleton nodes are
// mapped to the avatar skeleton's nodes of the same id and back; without a
// human, a root-motion node's chain is mapped so. With no avatar at all:
// every pointer null, index -1 and the identity transform.
AvatarConstant* CreateAvatarConstant(const Skeleton* avatarSkeleton, const SkeletonPose* avatarSkeletonPose,
                                     const SkeletonPose* defaultPose, const human::HumanConstant* human,
                                     const Skeleton* rootMotionSkeleton, int32_t rootMotionNodeIndex,
                                     const xform& rootMotionNodeX, memory::Allocator& allocator);
void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator);

AvatarInput* CreateAvatarInput(memory::Allocator& allocator);
void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator);

AvatarMemory* CreateAvatarMemory(memory::Allocator& allocator);
void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator);

// With a human of at least one node on an avatar skeleton: three poses of
// the human's skeleton.
AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& constant, memory::Allocator& allocator);
void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator);

// A pose of the avatar skeleton for a human whose transform hierarchy is
// written, else the avatar skeleton's matrices; a motion output when the
// avatar is human, has a root-motion node or root motion is applied, and the
// two human poses for a human. The values and their mask are the binding
// step's to fill; they go with the output.
AvatarOutput* CreateAvatarOutput(const AvatarConstant& constant, bool writesTransformHierarchy,
                                 bool applyRootMotion, memory::Allocator& allocator);
void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator);

// Avatar constants stored before their skeleton fields were renamed load
// into the new names. Called once at module start-up.
void RegisterAvatarConstantRenames();
} // namespace halvane::animation
