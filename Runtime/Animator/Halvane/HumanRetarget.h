#pragma once

#include "Runtime/Animator/Halvane/HumanBodyConstant.h"

#include <span>

// A blended human pose put onto a humanoid's human skeleton: bone rotations
// from muscles, the body where the pose's body frame says, and the goals
// brought into avatar space for the IK pass.
namespace halvane::human
{
// `basePose` places the body and sets the first muscle pass; `evaluatedPose`,
// when given, supplies the muscles, fingers, translations and goals that are
// finally applied (the hips keep the base pose's placement). `workPose` gets
// the body frame and goals in the space of `avatarX`; `local` the local pose
// of the human skeleton; `global` is scratch, left as it was before the hips
// were placed.
void RetargetToSkeleton(const HumanConstant& human, const HumanPose& basePose, const HumanPose* evaluatedPose,
                        const xform& avatarX, HumanPose& workPose, std::span<xform> local,
                        std::span<xform> global);

// Moves the bones that have translation degrees of freedom by the pose's
// offsets, each in the frame of the bone it hangs from.
void ApplyTranslationDoF(const HumanConstant& human, const HumanPose& pose, std::span<xform> local,
                         std::span<xform> global);
} // namespace halvane::human
