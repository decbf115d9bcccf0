#pragma once

#include <string_view>

// Whether `path` lies under `mountPoint` (given without a trailing "/"): the
// mount point must be followed by the end of the path or by "/", so "/data"
// names "/data/x" but never "/database". A mount point ending in ":" (a scheme
// such as "mem:") may be followed by anything. An empty mount point holds
// every path.
inline bool PathBeginsWithMountPoint(std::string_view path, std::string_view mountPoint)
{
    if (mountPoint.empty())
        return true;
    if (!path.starts_with(mountPoint))
        return false;
    return path.size() == mountPoint.size() || path[mountPoint.size()] == '/' || mountPoint.back() == ':';
}
