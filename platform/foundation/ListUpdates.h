#pragma once
// The changes one batch update makes to a sectioned list view (a table or a
// collection view), and whether the data source's counts afterwards agree
// with them: rows before, less those deleted (numbered as before the batch),
// plus those inserted (numbered as after it); inserted and reloaded sections
// take what the data source says.

#include "platform/foundation/IndexPath.h"

#include <cstdint>
#include <set>
#include <vector>

namespace foundation
{
struct ListUpdate
{
    enum class Kind
    {
        InsertRows,
        DeleteRows,
        ReloadRows,
        MoveRow,
        InsertSections,
        DeleteSections,
        MoveSection,
        ReloadSections,
    };
    Kind kind;
    // A move's source, then its destination (sections in the section field).
    std::vector<IndexPath> indexPaths;
    std::set<uint64_t> sections;
};

bool ListCountsConfirmUpdates(const std::vector<uint64_t>& before, const std::vector<ListUpdate>& updates,
                              const std::vector<uint64_t>& after);
} // namespace foundation
