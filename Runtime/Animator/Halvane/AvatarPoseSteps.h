#pragma once

#include "Runtime/Animator/Halvane/AvatarRecords.h"

// A humanoid avatar's pose over one frame: the graph's human pose retargeted
// onto the human skeleton, the IK pass, and the avatar's skeleton pose (or
// matrices) written from the result. Every step leaves a generic avatar alone.
namespace halvane::animation
{
// `singleLayer`: the human pose is its own base pose (one layer, or no base
// pose wanted); otherwise the base pose places the body and the human pose
// supplies the muscles and goals. Goal and look-at weights are cleared, then
// the feet get their IK goals when the input asks.
void RetargetHumanPose(const AvatarConstant& constant, const AvatarInput& input, AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace, bool singleLayer);

// Runs the IK pass when the human pose has any goal or look-at weight, fills
// the goals' hints from the pose when `computeHints`, keeps the foot goals
// for the next frame's stabilisation and clears the weights.
void EvaluateAvatarIK(const AvatarConstant& constant, AvatarOutput& output, AvatarMemory& memory,
                      AvatarWorkspace& workspace, bool computeHints);

// The human skeleton's pose, its limb twist spread, placed into the avatar
// skeleton's rest pose under the memory's avatar transform: into the output
// pose when there is one, else into the output matrices.
void WriteSkeletonOutput(const AvatarConstant& constant, AvatarOutput& output, const AvatarMemory& memory,
                         AvatarWorkspace& workspace);
} // namespace halvane::animation
