#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"

// What "OnAnimatorMoveBuiltin" carries: a physics body that takes it moves
// itself by the delta and turns to the rotation, the gravity weight saying
// how much of its vertical motion gravity keeps.
struct AnimatorMoveData
{
    float gravityWeight = 0.0f;
    float4 deltaPosition;
    float4 rootRotation{0.0f, 0.0f, 0.0f, 1.0f};
    // Set by the receiver that moved the body.
    bool taken = false;
};
