#pragma once
// How the list-view placers hand one data-source or delegate operation on
// to the application's own object: only for a content row, with its
// original path in place of the adjusted one, and only when the object is
// there. The operation's own answer says whether the object has it (no value,
// or false, by the view tree's rule); an ad row or a missing object gives
// that same "no call". Main thread only.

#include "publisher/AdnexaSDK/MPStreamAdPlacer.h"

#include <memory>

namespace adnexa
{
template <typename Target, typename Call>
auto MPAdPlacerInvocation(const std::shared_ptr<Target>& target, MPStreamAdPlacer& placer,
                          const MPIndexPath& adjustedPath, Call call) -> decltype(call(*target, adjustedPath))
{
    if (!target || placer.isAdAtIndexPath(adjustedPath))
        return {};
    const std::optional<MPIndexPath> original = placer.originalIndexPathForAdjustedIndexPath(adjustedPath);
    if (!original)
        return {};
    return call(*target, *original);
}
} // namespace adnexa
