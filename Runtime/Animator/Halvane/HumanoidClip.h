#pragma once

#include "Runtime/Animator/Halvane/ClipSampling.h"
#include "Runtime/Animator/Halvane/HumanPose.h"
#include "Runtime/Animator/Halvane/HumanoidClipMotion.h"

#include <span>

// A humanoid clip's sampled curves as a human pose, its body root split into
// the character's motion (position and yaw, with the clip's bake-into-pose
// settings) and the rest of the body relative to it; loop closing, the
// previous feet and their speeds, and mirroring.
namespace halvane::human
{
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
void EvaluateHumanClip(const ClipMuscleConstant& constant, const ClipEvaluationInput& input,
                       std::span<const float> values, MotionOutput& motion, HumanPose& pose,
                       animation::ClipMemory& memory);
} // namespace halvane::human
