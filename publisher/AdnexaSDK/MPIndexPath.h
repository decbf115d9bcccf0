#pragma once
// A place in a sectioned list, as the list views number it. Row arithmetic
// wraps, as the list views' own does.

#include "platform/foundation/IndexPath.h"

#include <cstdint>
#include <string>

namespace adnexa
{
// The row of a path that names no place, and what a search finds nothing as.
inline constexpr uint64_t kMPNotFound = 2147483647;

// The list views' own paths.
using MPIndexPath = foundation::IndexPath;

// As log lines show a path: "(section, row)".
inline std::string MPIndexPathDescription(const MPIndexPath& path)
{
    return "(" + std::to_string(path.section) + ", " + std::to_string(path.row) + ")";
}
} // namespace adnexa
