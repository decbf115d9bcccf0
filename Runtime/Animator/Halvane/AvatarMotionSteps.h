#pragma once

#include "Runtime/Animator/Halvane/AvatarRecords.h"

// A humanoid avatar's motion over one frame: the pivot between the feet that
// corrects the root motion so a planted foot stays put, the root motion
// accumulated into the avatar's transform, and the feet's IK goals held
// steady against the previous frame. Every step leaves a generic avatar alone.
namespace halvane::animation
{
// A humanoid: a human constant with a skeleton of at least one node.
bool IsHumanAvatar(const AvatarConstant& constant);

// Moves the motion output's delta so the pivot of the last frame stays where
// it was, sets the pivot and its weight for this frame, and predicts this
// frame's avatar transform into the workspace.
void ComputeFeetPivot(const AvatarConstant& constant, const AvatarInput& input, AvatarMemory& memory,
                      AvatarWorkspace& workspace, AvatarOutput& output);

// Advances the memory's avatar transform by the motion output's delta; any
// avatar whose root moves, the delta scaled by the body for a humanoid.
void ApplyRootMotion(const AvatarConstant& constant, const AvatarOutput& output, AvatarMemory& memory);

enum class FootSide
{
    kRight = 0,
    kLeft = 1,
};

// Makes the foot's goal a full IK goal, limits how far it moves from the
// previous frame's foot by how fast the root and the foot move (when the
// input asks), and spreads the feet by the human's foot spacing.
void SetFootIKGoal(FootSide side, const AvatarConstant& constant, const AvatarInput& input,
                   AvatarMemory& memory, const AvatarWorkspace& workspace, AvatarOutput& output);
} // namespace halvane::animation
