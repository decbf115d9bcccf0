#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"
#include "Runtime/Animator/Halvane/ClipSampling.h"
#include "Runtime/Animator/Halvane/ClipTime.h"
#include "Runtime/Animator/Halvane/HumanPose.h"
#include "Runtime/Animator/Halvane/MotionOutput.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <cstdint>

// The motion, body root and foot goal transforms a compiled clip carries on
// its built-in channels, read at a clip time or at the clip's ends. A channel
// the clip does not animate reads 0 (1 for a rotation's w); every transform
// comes out with unit scale, translation w 0 and a unit rotation.
namespace halvane::animation
{
inline constexpr uint32_t kMotionChannel = 0;
inline constexpr uint32_t kRootChannel = 7;
inline constexpr uint32_t kGoalChannel = 14; // then one transform per goal
inline constexpr uint32_t kChannelsPerTransform = 7;

// The clip curve a channel is bound to, or -1.
int32_t BoundCurve(const ClipMuscleConstant& constant, uint32_t channel);

// The transform on the seven channels from `firstChannel` (translation x, y,
// z, rotation x, y, z, w), each bound channel's curve value given by
// `read(curve)`.
template <class Read>
xform ReadChannelX(const ClipMuscleConstant& constant, uint32_t firstChannel, Read read)
{
    constexpr uint32_t kRotationW = 6;
    float lanes[kChannelsPerTransform];
    for (uint32_t lane = 0; lane < kChannelsPerTransform; ++lane)
    {
        const int32_t curve = BoundCurve(constant, firstChannel + lane);
        lanes[lane] = curve >= 0 ? read(static_cast<uint32_t>(curve)) : (lane == kRotationW ? 1.0f : 0.0f);
    }
    xform x;
    x.t = float4{lanes[0], lanes[1], lanes[2], 0.0f};
    x.q = halvane::math::QuatNormalize(float4{lanes[3], lanes[4], lanes[5], lanes[6]});
    return x;
}

xform SampleChannelX(const ClipMuscleConstant& constant, ClipMemory& memory, float time,
                     uint32_t firstChannel);
void SampleMotionX(xform& out, const ClipMuscleConstant& constant, ClipMemory& memory, float time);
void SampleRootX(xform& out, const ClipMuscleConstant& constant, ClipMemory& memory, float time);
void SampleGoalX(xform& out, const ClipMuscleConstant& constant, ClipMemory& memory, float time,
                 human::Goal goal);

void GetMotionStartX(xform& out, const ClipMuscleConstant& constant);
void GetMotionStopX(xform& out, const ClipMuscleConstant& constant);
void GetRootStartX(xform& out, const ClipMuscleConstant& constant);
void GetRootStopX(xform& out, const ClipMuscleConstant& constant);

bool HasMotionCurves(const ClipMuscleConstant& constant);
bool HasRootCurves(const ClipMuscleConstant& constant);

// The humanoid's previous motion, body root and feet, at the clip time of the
// input's previous normalized time.
void SamplePreviousHumanRoot(const ClipMuscleConstant& constant, const ClipInput& input, MotionOutput& out,
                             ClipMemory& memory);
} // namespace halvane::animation
