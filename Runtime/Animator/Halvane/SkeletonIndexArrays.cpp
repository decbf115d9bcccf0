/*
 * Turns node ids into node indices, inverts such lists and copies poses through them; an index of
 * -1 stands for no node and is skipped by the inverting and copying loops.
 */
#include "Runtime/Animator/Halvane/SkeletonIndexArrays.h"

#include <algorithm>

namespace halvane::animation
{
std::vector<int32_t> BuildNodeIndexArray(const OffsetArray<uint32_t>& ids, const Skeleton& skeleton)
{
    std::vector<int32_t> indices(ids.size());
    for (uint32_t i = 0; i < ids.size(); ++i)
        indices[i] = FindNodeIndex(skeleton, ids.data()[i]);
    return indices;
}

void BuildReverseIndexArray(std::vector<int32_t>& destination, const int32_t* index, uint32_t count,
                            const Skeleton& skeleton)
{
    destination.assign(skeleton.NodeCount(), -1);
    // For duplicates the highest position wins, since later entries overwrite earlier ones: index
    // {2, -1, 2} over three nodes gives {-1, -1, 2}.
    for (uint32_t i = 0; i < count; ++i)
        if (index[i] >= 0 && static_cast<size_t>(index[i]) < destination.size())
            destination[index[i]] = static_cast<int32_t>(i);
}

void CopyPoseFromBlob(const OffsetArray<xform>& source, std::span<xform> pose)
{
    const size_t count = std::min(size_t{source.size()}, pose.size());
    std::copy_n(source.data(), count, pose.begin());
}

void CopyPoseByIndex(std::span<const xform> source, std::span<xform> destination, uint32_t count,
                     const int32_t* index)
{
    // Destination nodes that no entry names keep the transform they had.
    for (uint32_t i = 0; i < count && i < source.size(); ++i)
        if (index[i] >= 0 && static_cast<size_t>(index[i]) < destination.size())
            destination[index[i]] = source[i];
}
} // namespace halvane::animation
