#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"
#include "Runtime/Animator/Halvane/HumanPose.h"

// How far, how fast and which way the character's motion transform moved over
// one evaluated span, with the reference transforms the later steps read, and
// the weighted combinations mixers and layers build from several of them.
namespace halvane::animation
{
struct alignas(16) MotionOutput
{
    // Seconds of clip time the result covers.
    float m_DeltaTime = 0.0f;
    // Both in the motion transform's previous frame; the fourth lanes ride along.
    float4 m_Velocity;
    float4 m_AngularVelocity; // axis times angle, per second
    // Humanoid clips only; never reset, copied or blended.
    xform m_PrevMotionX;
    xform m_MotionX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    xform m_PrevRootX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    float m_GravityWeight = 0.0f;
    // 1 when the clip's horizontal root motion is extracted, 0 when baked in.
    float m_PivotFactor = 0.0f;
    float m_LeftFootSpeedT = 0.0f;
    float m_LeftFootSpeedQ = 0.0f;
    float m_RightFootSpeedT = 0.0f;
    float m_RightFootSpeedQ = 0.0f;
};

// Which parts of a MotionOutput an evaluation carries; the others are left
// as they are by every combination.
struct MotionOutputGroups
{
    bool velocity = false;    // velocities and gravity weight
    bool motion = false;      // the current, start and stop motion transforms
    bool root = false;        // the previous body root
    bool leftFoot = false;    // the previous left foot goal
    bool rightFoot = false;   // the previous right foot goal
    bool humanScalars = false; // pivot factor and the four foot speeds
};

// From the evaluation's root-motion and humanoid flags and whether its pose
// mask selects the body frame and each foot goal.
MotionOutputGroups SelectMotionOutputGroups(bool hasRootMotion, bool isHuman, bool maskRoot, bool maskLeftFoot,
                                            bool maskRightFoot);
// The same with the body frame and foot goals read from a human pose mask.
MotionOutputGroups SelectMotionOutputGroups(bool hasRootMotion, bool isHuman,
                                            const human::HumanPoseMask& mask);

// Nothing moved: identity transforms, zero velocities and delta time. The
// previous humanoid motion and the foot speeds keep their values.
void ResetMotionOutput(MotionOutput& out);
void CopyMotionOutput(MotionOutput& out, const MotionOutput& in, const MotionOutputGroups& groups);

// A weighted sum is Clear, one Accumulate per input, then Finish with the
// weight sum. Weights summing below 1 pull rotations towards the identity;
// velocities and translations stay plain weighted sums.
void ClearMotionOutput(MotionOutput& out);
void AccumulateMotionOutput(MotionOutput& out, const MotionOutput& in, float weight,
                            const MotionOutputGroups& groups);
void FinishMotionOutput(MotionOutput& out, const MotionOutputGroups& groups, float weightSum);

// A layer over `out`: a weight of 1 or more replaces the carried groups.
void BlendMotionOutputLayer(MotionOutput& out, const MotionOutput& in, float weight,
                            const MotionOutputGroups& groups);

// The motion over the span as a transform, and its horizontal part (x, 0, z, 0).
xform GetMotionDeltaX(const MotionOutput& out);
float4 GetMotionDeltaXZ(const MotionOutput& out);
// Velocities that cover `delta` over the span; zero over a span of no time.
void SetMotionDeltaX(MotionOutput& out, const xform& delta);
void SetMotionVelocity(MotionOutput& out, const float4& deltaT);
void SetMotionAngularVelocity(MotionOutput& out, const float4& deltaQ);

// Axis times angle of a rotation, the angle from the vector part alone.
float4 RotationVector(const float4& q);
// The rotation turning by |v| about v; identity for a zero vector.
float4 RotationFromVector(const float4& v);
} // namespace halvane::animation
