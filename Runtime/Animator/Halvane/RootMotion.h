#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"
#include "Runtime/Animator/Halvane/ClipSampling.h"
#include "Runtime/Animator/Halvane/ClipTime.h"
#include "Runtime/Animator/Halvane/MotionOutput.h"

#include <cstdint>

// The root motion a clip without a human body gives over the span between a
// playable's previous and current time. Transforms here are rigid (scale 1).
namespace halvane::animation
{
// a after b: b expressed in a's frame, taken to the frame a is in.
xform RigidCompose(const xform& a, const xform& b);
xform RigidInverse(const xform& x);

// The twist of a rotation about the vertical axis, and the rotation of a twist.
float Yaw(const float4& q);
float4 YawRotation(float radians);

// The loop boundaries a difference of whole cycles crosses: a far or
// infinite difference saturates, one that is not a number crosses none.
uint64_t LoopCrossings(float wholeCycles);

// x composed with itself n times; identity for n below 1.
void XformPower(xform& out, const xform& x, uint64_t n);

// The motion from `previous` to `current` when `crossings` loop boundaries
// lie between them: to the cycle's stop, the whole cycle crossings - 1 times
// more, then from its start. `crossings` is a count of cycles, so a far time
// saturates it rather than leave the integers.
void ComputeLoopDelta(xform& out, const xform& current, const xform& previous, const xform& cycleStart,
                      const xform& cycleStop, uint64_t crossings);

// The motion transform at the clip's ends and at the span's.
struct MotionFrames
{
    xform start;
    xform stop;
    xform previous;
    xform current;
};

// Frames of raw body root transforms: yaw only, through the clip's
// keep-original, orientation offset and level settings, and (all but the
// start) held at the start's values where loop blending asks.
MotionFrames BakeRootFrames(const ClipMuscleConstant& constant, const MotionFrames& raw);

// The motion from the previous frame to the current one: across the loop
// boundaries between the two ends' whole cycles for a looping clip, none when
// no time passed for one that holds.
xform ComputeSpanDelta(const ClipMuscleConstant& constant, const ClipInput& input, const MotionFrames& frames,
                       float previousCycles, float currentCycles);
// Of a delta between body root frames only the yaw moves the character, and
// none of what loop blending holds.
void KeepRootMotionOfDelta(const ClipMuscleConstant& constant, xform& delta);
// The clip seconds the input's span covers; none when the direction is 0.
float ComputeSpanDeltaTime(const ClipMuscleConstant& constant, const ClipInput& input);

// Writes the delta time, velocities and the current, start and stop motion
// transforms; a clip with neither motion nor root channels only resets the
// current transform and the velocities.
void EvaluateGenericRootMotion(const ClipMuscleConstant& constant, const ClipInput& input, MotionOutput& out,
                               ClipMemory& memory);
} // namespace halvane::animation
