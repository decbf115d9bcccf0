#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"

// Rotations animated as three angle curves. Order k names the sequence the
// three axis turns are applied in: 0 x-y-z, 1 x-z-y, 2 y-z-x, 3 y-x-z,
// 4 z-x-y, 5 z-y-x (first named, first applied).
namespace halvane::animation
{
inline constexpr int kEulerRotationOrderCount = 6;

// The rotation of angles x, y, z in degrees, through the runtime's own sine
// and cosine, not normalised (it is unit up to their precision). An order
// outside 0 to 5 names no sequence and gives the identity.
float4 EulerDegreesToQuaternion(float x, float y, float z, int order);
} // namespace halvane::animation
