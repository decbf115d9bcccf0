#pragma once

#include "Runtime/Animator/Halvane/HumanBodyConstant.h"

#include <cstdint>
#include <span>

// Inverse kinematics on a humanoid's human skeleton: the body, head and eyes
// turned to look at a point, and the four limbs reaching for their goals'
// positions, bending towards their hints and taking their goals' rotations.
namespace halvane::human
{
// The whole pass over `local`, which it edits; `global` must hold the global
// transforms of `local` on entry and is kept current only along the chains
// the pass touches; `scratch` is a third pose of the human skeleton.
void EvaluateHumanIK(const HumanConstant& human, const HumanPose& pose, std::span<xform> local,
                     std::span<xform> global, std::span<xform> scratch);

// Spreads twist along the arms and legs by the human's twist shares.
void DistributeLimbTwist(const HumanConstant& human, std::span<xform> local, std::span<xform> scratch);

// The limb solvers take a limb's three nodes, which both poses must hold.
// `global` is read for the limb's positions and left current only down to
// the node each turns, so callers refresh before reading further down.
//
// Lengthens the lower two segments (by up to `stretch`, relative) when the
// target lies beyond 1 - stretch of the limb's length; `global` is not
// refreshed at all.
void StretchLimb(uint32_t top, uint32_t middle, uint32_t end, const float4& target, float stretch,
                 std::span<xform> local, std::span<xform> global);
// Bends the middle joint so the end can reach the goal's position, then aims
// the top bone at it; the bend follows `weight`, the aim 1 - (1 - weight)^4.
void SolveLimbIK(const animation::Skeleton& skeleton, uint32_t top, uint32_t middle, uint32_t end,
                 const xform& goal, float weight, std::span<xform> local, std::span<xform> global);
// Swings the middle joint about the top-to-end line towards `hint`; a limb
// within `threshold` of straight is left alone, one close to it turns less.
void ApplyLimbHint(const animation::Skeleton& skeleton, uint32_t top, uint32_t middle, uint32_t end,
                   const float4& hint, float weight, std::span<xform> local, std::span<xform> global,
                   float threshold);
} // namespace halvane::human
