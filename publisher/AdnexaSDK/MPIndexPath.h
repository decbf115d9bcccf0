#pragma once
// A place in a sectioned list: a section and a row in it, both unsigned, as
// the list views number them. Paths order by section, then row. Row
// arithmetic wraps, as the list views' own does.

#include <compare>
#include <cstdint>
#include <string>

namespace adnexa
{
// The row of a path that names no place, and what a search finds nothing as.
inline constexpr uint64_t kMPNotFound = 2147483647;

struct MPIndexPath
{
    uint64_t section = 0;
    uint64_t row = 0;
    auto operator<=>(const MPIndexPath&) const = default;
};

// As log lines show a path: "(section, row)".
inline std::string MPIndexPathDescription(const MPIndexPath& path)
{
    return "(" + std::to_string(path.section) + ", " + std::to_string(path.row) + ")";
}
} // namespace adnexa
