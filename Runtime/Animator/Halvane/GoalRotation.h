#pragma once

#include "Runtime/Animator/Halvane/HumanBodyConstant.h"

#include <cstdint>
#include <span>

// The rotations the human IK pass is built from: turning a bone to look at a
// point, giving a limb's end bone its goal's rotation, and moving twist
// between the bones of a limb. Poses are of the human skeleton; only
// rotations change.
namespace halvane::human
{
// The turn, by `weight` of the way, that makes the line from `origin` through
// the point `length` along `axis` (turned by `rotation`) short of `point`
// pass through `target`, where length = |target - point|. Degenerate
// directions (no length) give the identity.
float4 ComputeLookAtRotation(const float4& origin, const float4& point, const float4& rotation,
                             const float4& axis, const float4& target, float weight);

// Moves the end bone's twist about its own axis into the middle bone, keeping
// the end bone's rotation in the middle bone's parent's frame. `workGlobal`
// is scratch, left holding rotations relative to the middle bone's parent.
void TransferEndTwist(const HumanConstant& human, std::span<xform> local, std::span<xform> workGlobal,
                      uint32_t middleBone, uint32_t endBone, float toleranceDegrees, int32_t iterations);

// Gives goal `goal`'s end bone the global rotation `rotation` (its parent's
// global rotation read from `global`), then moves the twist that took into
// the middle bone.
void ApplyGoalRotation(const HumanConstant& human, const float4& rotation, uint32_t goal,
                       std::span<xform> local, std::span<const xform> global, std::span<xform> workGlobal);

// Keeps `share` of the top bone's twist muscle in it; the rest passes to the
// child, whose rotation in the top bone's parent's frame stays.
void DistributeTwist(const HumanConstant& human, std::span<xform> local, std::span<xform> workGlobal,
                     uint32_t topBone, uint32_t childBone, float share);
} // namespace halvane::human
