#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"
#include "Runtime/Animator/Halvane/ClipSampling.h"
#include "Runtime/Animator/Halvane/ClipTime.h"
#include "Runtime/Animator/Halvane/MotionOutput.h"

#include <cstdint>

// The motion, body root and foot goal transforms a compiled clip carries on
// its built-in channels, read at a clip time or at the clip's ends. A channel
// the clip does not animate reads 0 (1 for a rotation's w); every transform
// comes out with unit scale, translation w 0 and a unit rotation.
namespace halvane::animation
{
inline constexpr uint32_t kMotionChannel = 0;
inline constexpr uint32_t kRootChannel = 7;
inline constexpr uint32_t kGoalChannel = 14;
inline constexpr uint32_t kChannelsPerTransform = 7;

enum FootGoal : uint32_t
{
    kLeftFootGoal = 0,
    kRightFootGoal = 1,
};

// The transform on the seven channels from `firstChannel`.
xform SampleChannelX(const ClipMuscleConstant& constant, ClipMemory& memory, float time, uint32_t firstChannel);
void SampleMotionX(xform& out, const ClipMuscleConstant& constant, ClipMemory& memory, float time);
void SampleRootX(xform& out, const ClipMuscleConstant& constant, ClipMemory& memory, float time);
void SampleGoalX(xform& out, const ClipMuscleConstant& constant, ClipMemory& memory, float time, FootGoal goal);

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
