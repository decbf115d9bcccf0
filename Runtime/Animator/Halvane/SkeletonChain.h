#pragma once

#include "Runtime/Animator/Halvane/Skeleton.h"

#include <algorithm>
#include <array>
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
// The IK and retargeting steps refresh short chains dozens of times a frame,
// so a chain as deep as a body's is gathered without allocating.
template <class Compute>
void ComputeChainParentsFirst(const Skeleton& skeleton, size_t poseCount, uint32_t node, uint32_t stop,
                              Compute compute)
{
    constexpr size_t kShortChain = 32;
    std::array<std::pair<uint32_t, int32_t>, kShortChain> shortChain;
    size_t length = 0;
    std::vector<std::pair<uint32_t, int32_t>> longChain;
    WalkChain(skeleton, poseCount, node, stop,
              [&](uint32_t i, int32_t parent)
              {
                  if (length < kShortChain)
                      shortChain[length] = {i, parent};
                  else
                  {
                      if (longChain.empty())
                          longChain.assign(shortChain.begin(), shortChain.end());
                      longChain.emplace_back(i, parent);
                  }
                  ++length;
              });
    const std::pair<uint32_t, int32_t>* chain = length <= kShortChain ? shortChain.data() : longChain.data();
    for (size_t k = length; k > 0; --k)
        compute(chain[k - 1].first, chain[k - 1].second);
}
} // namespace halvane::animation
