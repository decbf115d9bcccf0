#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"
#include "Runtime/Animator/Halvane/ClipSampling.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <cstdint>

// What a humanoid clip's evaluation reads and writes about the character's
// motion: the motion record, the clip-time mapping, the clip's motion
// channels and the rigid transforms root motion is reckoned in.
namespace halvane::human
{
// How far and how fast the character's motion transform moved over the
// evaluated span, in its previous frame, with the reference transforms the
// later avatar steps need.
struct alignas(16) MotionOutput
{
    float m_DeltaTime = 0.0f;
    float4 m_Velocity;
    float4 m_AngularVelocity; // axis times angle, per second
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

// The clip playable's view of one evaluation.
struct ClipEvaluationInput
{
    float normalizedTime = 0.0f;
    float previousNormalizedTime = 0.0f;
    float direction = 1.0f; // its sign plays the clip backwards, its size slows it
    bool mirror = false;    // flips the clip's own mirror setting
    float cycleOffset = 0.0f;
};

struct ClipTime
{
    float seconds = 0.0f;
    float wrapped = 0.0f; // the normalized time within the cycle
    float wholeCycles = 0.0f;
};

// A normalized time to a time inside the clip: looping clips wrap (after the
// cycle offset), others clamp; a negative direction runs the cycle backwards.
ClipTime ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop,
                         float direction, bool negative);

// Rigid transforms: scales are 1 and the translation's fourth lane 0.
xform RigidCompose(const xform& a, const xform& b);
xform RigidInverse(const xform& a);
float Yaw(const float4& q);
float4 YawRotation(float radians);
// x composed with itself n times; the identity for 0.
xform XformPower(const xform& x, uint32_t n);
// The loop boundaries a difference of whole cycles crosses, saturated; none
// for a difference that is not a number.
uint32_t LoopCrossings(float wholeCycles);
// previous^-1 then `crossings` whole cycles (stop relative to start), then
// current: the motion across loop boundaries.
xform ComputeLoopDelta(const xform& current, const xform& previous, const xform& cycleStart,
                       const xform& cycleStop, uint32_t crossings);

// The rotation vector (axis times angle) of q, whichever sign its w has.
float4 RotationVector(const float4& q);
// Velocities of the delta over the record's delta time; none for no time.
void SetMotionDeltaX(MotionOutput& out, const xform& delta);

// Where the built-in channels start among a clip's bound curves.
inline constexpr uint32_t kMotionChannel = 0;
inline constexpr uint32_t kRootChannel = 7;
inline constexpr uint32_t kGoalChannel = 14; // seven per goal
inline constexpr uint32_t kMuscleChannel = 42;
inline constexpr uint32_t kLeftFingerChannel = 94;
inline constexpr uint32_t kRightFingerChannel = 114;
inline constexpr uint32_t kTDoFChannel = 134; // three per translation
inline constexpr uint32_t kFrameChannelCount = 7;

// The clip's motion channels (MotionT, MotionQ): whether it has any, their
// start and stop values, and their value at a clip time.
bool HasMotionCurves(const ClipMuscleConstant& constant);
xform GetMotionStartX(const ClipMuscleConstant& constant);
xform GetMotionStopX(const ClipMuscleConstant& constant);
xform SampleMotionX(const ClipMuscleConstant& constant, animation::ClipMemory& memory, float time);

// The frame of seven channels from `first` (translation x, y, z, rotation x,
// y, z, w) read through the clip's index array; an unbound channel reads 0,
// a rotation's w 1.
template <class ReadCurve>
xform ReadChannelFrame(const ClipMuscleConstant& constant, uint32_t first, ReadCurve read)
{
    auto channel = [&](uint32_t offset, float unbound)
    {
        const int32_t curve = constant.m_IndexArray[first + offset];
        return curve < 0 ? unbound : read(static_cast<uint32_t>(curve));
    };
    xform x;
    x.t = float4{channel(0, 0.0f), channel(1, 0.0f), channel(2, 0.0f), 0.0f};
    x.q = math::QuatNormalize(float4{channel(3, 0.0f), channel(4, 0.0f), channel(5, 0.0f), channel(6, 1.0f)});
    return x;
}
} // namespace halvane::human
