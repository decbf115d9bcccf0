#pragma once

#include "Runtime/Animator/Halvane/HumanBodyConstant.h"

#include <span>

// Between a human pose and a humanoid avatar's skeleton pose: the body frame
// (mass centre and orientation) a skeleton pose stands in, the folding of the
// muscles of bones the avatar lacks, muscles written as the nodes' local
// rotations, and the hint a limb goal bends towards.
namespace halvane::human
{
// `global` is a global pose of the human skeleton. A bone the avatar lacks,
// or whose node the pose does not hold, stands at the origin.
float4 GetBoneCenter(const HumanConstant& human, std::span<const xform> global, uint32_t bone);
float4 ComputeBodyRotation(const HumanConstant& human, std::span<const xform> global);
// Mass centre and body orientation; scale 1.
void ComputeBodyFrame(xform& out, const HumanConstant& human, std::span<const xform> global);

// Moves the muscles of a missing neck, chest or shoulder onto the bones next
// to it, which then bend for it.
void FoldMissingBoneMuscles(const HumanConstant& human, HumanPose& pose);

// Write muscles as rotations of `local`, a local pose of the human skeleton;
// translations and scales stay as they are.
void SetBoneMuscleRotation(const HumanConstant& human, const HumanPose& pose, std::span<xform> local,
                           uint32_t bone);
void SetHandMuscleRotations(const HandConstant& hand, const animation::Skeleton& skeleton,
                            const StaticArray<float, kHandMuscleCount>& fingerMuscles,
                            std::span<xform> local);
// Every bone but the hips, then each hand the avatar has.
void SetMuscleRotations(const HumanConstant& human, const HumanPose& pose, std::span<xform> local);

// The point a limb bends towards: the elbow itself for a hand; for a foot,
// the knee moved a quarter of the body scale against the foot's y axis, so
// the hint stays clear of the limb's own line.
float4 ComputeGoalHint(const HumanConstant& human, std::span<const xform> global, uint32_t goal);
} // namespace halvane::human
