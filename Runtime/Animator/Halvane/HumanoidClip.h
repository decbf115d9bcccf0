#pragma once

#include "Runtime/Animator/Halvane/ClipSampling.h"
#include "Runtime/Animator/Halvane/ClipTime.h"
#include "Runtime/Animator/Halvane/HumanPose.h"
#include "Runtime/Animator/Halvane/MotionOutput.h"

#include <cstdint>
#include <span>

// A humanoid clip's sampled curves as a human pose, its body root split into
// the character's motion (position and yaw, with the clip's bake-into-pose
// settings) and the rest of the body relative to it; loop closing, the
// previous feet and their speeds, and mirroring.
namespace halvane::human
{
// Where the values a human pose carries besides its frames start among a
// clip's built-in channels (the frames' are with the motion samplers).
inline constexpr uint32_t kMuscleChannel = 42;
inline constexpr uint32_t kLeftFingerChannel = 94;
inline constexpr uint32_t kRightFingerChannel = 114;
inline constexpr uint32_t kTDoFChannel = 134; // three per translation

// The parts curves carry, each bound channel read from `values` (one float
// per clip curve); an unbound channel reads 0, a rotation's w 1. Goal frames
// come out relative to the body root; the goals' other fields stay.
void HumanPoseFromValues(const ClipMuscleConstant& constant, std::span<const float> values, HumanPose& pose);
// The same from the start value of each curve.
void HumanPoseFromStartValues(const ClipMuscleConstant& constant, std::span<const ValueDelta> deltas,
                              HumanPose& pose);

// `values` are the clip's curves sampled at the input's current time, and
// `motion` already holds the previous motion, root and feet transforms
// sampled at its previous time. `pose` must be initialised: fields no curve
// carries stay as they are.
void EvaluateHumanClip(const ClipMuscleConstant& constant, const animation::ClipInput& input,
                       std::span<const float> values, animation::MotionOutput& motion, HumanPose& pose,
                       animation::ClipMemory& memory);
} // namespace halvane::human
