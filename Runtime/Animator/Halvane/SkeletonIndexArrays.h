#pragma once

#include "Runtime/Animator/Halvane/Skeleton.h"

#include <vector>

// Maps between a list of nodes (by id or by position) and a skeleton's node
// indices, and the copies of poses they steer.
namespace halvane::animation
{
// The node index of each id, -1 for an id the skeleton lacks.
std::vector<int32_t> BuildNodeIndexArray(const OffsetArray<uint32_t>& ids, const Skeleton& skeleton);

// Per skeleton node, the position i whose index[i] names it, else -1. An
// entry past the skeleton's nodes is passed over.
void BuildReverseIndexArray(std::vector<int32_t>& destination, const int32_t* index, uint32_t count,
                            const Skeleton& skeleton);

// The first xforms both hold.
void CopyPoseFromBlob(const OffsetArray<xform>& source, std::span<xform> pose);
// destination[index[i]] = source[i] for i < count; an index out of range is
// passed over.
void CopyPoseByIndex(std::span<const xform> source, std::span<xform> destination, uint32_t count,
                     const int32_t* index);
} // namespace halvane::animation
