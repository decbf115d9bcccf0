#pragma once
// The list-view helpers' translations between the paths the application
// uses and the ones the view shows; with no stream placer every path is its
// own. Main thread only.

#include "publisher/AdnexaSDK/MPStreamAdPlacer.h"

#include <memory>
#include <optional>
#include <vector>

namespace adnexa
{
inline std::optional<MPIndexPath> MPOriginalPath(const std::shared_ptr<MPStreamAdPlacer>& stream,
                                                 const std::optional<MPIndexPath>& path)
{
    return stream && path ? stream->originalIndexPathForAdjustedIndexPath(path) : path;
}

// Ads' paths left out.
inline std::vector<MPIndexPath> MPOriginalPaths(const std::shared_ptr<MPStreamAdPlacer>& stream,
                                                const std::vector<MPIndexPath>& paths)
{
    return stream ? stream->originalIndexPathsForAdjustedIndexPaths(paths) : paths;
}

inline MPIndexPath MPAdjustedPath(const std::shared_ptr<MPStreamAdPlacer>& stream, const MPIndexPath& path)
{
    return stream ? *stream->adjustedIndexPathForOriginalIndexPath(path) : path;
}

inline std::vector<MPIndexPath> MPAdjustedPaths(const std::shared_ptr<MPStreamAdPlacer>& stream,
                                                const std::vector<MPIndexPath>& paths)
{
    return stream ? stream->adjustedIndexPathsForOriginalIndexPaths(paths) : paths;
}
} // namespace adnexa
