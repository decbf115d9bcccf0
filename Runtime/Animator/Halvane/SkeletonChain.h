#pragma once

#include "Runtime/Animator/Halvane/Skeleton.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The walk the chain operations of poses and matrices share: a node, then
// its ancestors up to and including `stop` (or the root).
namespace halvane::animation
{
// Each node visited once whatever the stored parents say, child first.
template <class Visit>
void WalkChain(const Skeleton& skeleton, size_t poseCount, uint32_t node, uint32_t stop, Visit visit)
{
    const size_t count = std::min(size_t{skeleton.NodeCount()}, poseCount);
    for (int32_t i = static_cast<int32_t>(node); i >= 0 && static_cast<size_t>(i) < count;
         i = skeleton.ParentOf(static_cast<uint32_t>(i)))
    {
        visit(static_cast<uint32_t>(i), skeleton.ParentOf(static_cast<uint32_t>(i)));
        if (static_cast<uint32_t>(i) == stop)
            break;
    }
}

// Parents first: the chain is gathered child first, then replayed backwards.
template <class Compute>
void ComputeChainParentsFirst(const Skeleton& skeleton, size_t poseCount, uint32_t node, uint32_t stop,
                              Compute compute)
{
    std::vector<std::pair<uint32_t, int32_t>> chain;
    WalkChain(skeleton, poseCount, node, stop,
              [&chain](uint32_t i, int32_t parent) { chain.emplace_back(i, parent); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        compute(it->first, it->second);
}
} // namespace halvane::animation
