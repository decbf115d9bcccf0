#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

// The velocity that carries a dynamic body by an animator's root-motion
// delta over one frame (the clock's inverse frame time is 0 without a
// clock): in the body's frame its vertical part keeps the body's current
// vertical velocity by the gravity weight (1 leaves falling to gravity, 0
// follows the animation alone).
Vector3f AnimatorMoveVelocity(const Vector3f& delta, float inverseDeltaTime, float gravityWeight,
                              const Quaternionf& bodyRotation, const Vector3f& currentVelocity);
