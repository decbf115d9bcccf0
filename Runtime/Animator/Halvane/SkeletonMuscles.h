#pragma once

#include "Runtime/Animator/Halvane/Skeleton.h"

// A node's rotation and its three muscle values (x twist, y and z swings, as
// fractions of the node's limits), converted through the node's axes record.
namespace halvane::animation
{
// The muscles of pose[node]; the fourth component is 0.
float4 GetMuscleValues(const Skeleton& skeleton, std::span<const xform> pose, uint32_t node);

// Writes pose[node]'s rotation from muscle values; translation and scale stay.
void SetMuscleValues(const Skeleton& skeleton, std::span<xform> pose, const float4& muscles, uint32_t node);

// Turns `rotation` by the shortest arc that points its bone axis along the
// bone axis of `reference`.
void AlignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& rotation, uint32_t node);
} // namespace halvane::animation
