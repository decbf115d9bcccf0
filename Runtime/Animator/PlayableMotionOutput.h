#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"

// The root-motion result that travels through an animation graph beside the
// values, and the generic-root-motion combinations the mixers apply to it:
// the velocity group (both velocities and the gravity weight) and the motion
// group (the current, start and stop transforms).
namespace halvane::animation
{
struct alignas(16) MotionOutput
{
    float m_DeltaTime = 0.0f;
    float4 m_Velocity;
    float4 m_AngularVelocity;
    xform m_PrevMotionX;
    xform m_MotionX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    xform m_PrevRootX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    float m_GravityWeight = 0.0f;
    float m_PivotFactor = 0.0f;
    float m_LeftFootSpeedT = 0.0f;
    float m_LeftFootSpeedQ = 0.0f;
    float m_RightFootSpeedT = 0.0f;
    float m_RightFootSpeedQ = 0.0f;
};

// Delta time, velocities, gravity and pivot 0, transforms identity; the
// previous motion transform and the foot speeds stay.
void ResetMotionOutput(MotionOutput& out);
// The start of a weighted sum: rotations all four lanes 0, so rotations can be
// summed into them.
void ClearMotionOutput(MotionOutput& out);
void CopyMotionOutput(MotionOutput& out, const MotionOutput& in, bool hasRootMotion);
// Rotations are sign-aligned with the running sum before they are added;
// scales are not summed.
void AccumulateMotionOutput(MotionOutput& out, const MotionOutput& in, float weight, bool hasRootMotion);
// The weight a sum lacks is filled with the identity rotation; velocities and
// translations stay weight sums.
void FinishMotionOutput(MotionOutput& out, bool hasRootMotion, float weightSum);
// A layer of `weight` over what the layers below gave; 1 or more replaces.
void BlendMotionOutputLayer(MotionOutput& out, const MotionOutput& in, float weight, bool hasRootMotion);
} // namespace halvane::animation
