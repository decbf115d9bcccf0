#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"

// The root-motion result that travels through an animation graph beside the
// values, and the weighted combinations the mixers build from several.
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

// Which parts of a motion output an evaluation carries; every combination
// leaves the others as they are.
struct MotionOutputGroups
{
    bool velocity = false;     // velocities and gravity weight
    bool motion = false;       // the current, start and stop motion transforms
    bool root = false;         // the previous body root
    bool leftFoot = false;     // the previous left foot goal
    bool rightFoot = false;    // the previous right foot goal
    bool humanScalars = false; // pivot factor and the four foot speeds
};

MotionOutputGroups SelectMotionOutputGroups(bool hasRootMotion, bool isHuman, bool maskRoot,
                                            bool maskLeftFoot, bool maskRightFoot);

// Delta time, velocities, gravity and pivot 0, transforms identity; the
// previous motion transform and the foot speeds stay.
void ResetMotionOutput(MotionOutput& out);
void CopyMotionOutput(MotionOutput& out, const MotionOutput& in, const MotionOutputGroups& groups);
// A weighted sum is Clear, one Accumulate per input, then Finish with the
// weight sum. Rotations are sign-aligned with the running sum before they are
// added; scales are not summed; the weight a sum lacks is filled with the
// identity rotation; velocities and translations stay weight sums.
void ClearMotionOutput(MotionOutput& out);
void AccumulateMotionOutput(MotionOutput& out, const MotionOutput& in, float weight,
                            const MotionOutputGroups& groups);
void FinishMotionOutput(MotionOutput& out, const MotionOutputGroups& groups, float weightSum);
// A layer of `weight` over what the layers below gave; 1 or more replaces.
void BlendMotionOutputLayer(MotionOutput& out, const MotionOutput& in, float weight,
                            const MotionOutputGroups& groups);
} // namespace halvane::animation
