#pragma once

// Where the animator's transform stands, as the avatar's records keep it:
// world position (fourth component 0), world rotation and lossy scale
// (fourth component 1). A script moving the object between frames moves
// this too, so the animation goes on from there.

#include "Runtime/Animation/Clips/MuscleClip.h"

#include <cstdint>

class Transform;

// The change flags that move it: position, rotation, scale.
inline constexpr uint32_t kAnimatorPlacementPosition = 1u << 0;
inline constexpr uint32_t kAnimatorPlacementRotation = 1u << 1;
inline constexpr uint32_t kAnimatorPlacementScale = 1u << 3;

xform ReadAnimatorPlacement(const Transform& transform);
// Only the parts the flags name.
void UpdateAnimatorPlacement(xform& placement, const Transform& transform, uint32_t changeFlags);
