#pragma once
// Stands in for the platform's two-level index path of list views: a section
// and a row (an item, in a collection view) in it, both unsigned. Paths
// order by section, then row.

#include <compare>
#include <cstdint>

namespace foundation
{
struct IndexPath
{
    uint64_t section = 0;
    uint64_t row = 0;
    auto operator<=>(const IndexPath&) const = default;
};
} // namespace foundation
