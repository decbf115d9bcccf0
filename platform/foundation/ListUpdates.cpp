/*
 * Replays a batch on a small model of the sections and compares the predicted row counts with the
 * ones reported afterwards. The order of the passes matters, since indexes change meaning on the
 * way: row deletions and move sources use the old numbering, then sections are deleted, then
 * inserted or moved, and row insertions and move destinations use the new numbering.
 */
#include "platform/foundation/ListUpdates.h"

#include <algorithm>
#include <cstddef>

namespace foundation
{
bool ListCountsConfirmUpdates(const std::vector<uint64_t>& before, const std::vector<ListUpdate>& updates,
                              const std::vector<uint64_t>& after)
{
    // Deletions count in the numbering before the batch, insertions in the
    // one after it; sections inserted or reloaded take what the data source
    // says.
    struct Section
    {
        // Signed, since deleting more rows than the section has takes it below zero.
        int64_t rows;
        // Set when the section's final count is accepted whatever it is.
        bool free;
    };
    std::vector<Section> sections;
    for (const uint64_t rows : before)
        sections.push_back({static_cast<int64_t>(rows), false});
    // A set, so a section named by two updates is removed once.
    std::set<uint64_t> deletedSections;
    for (const ListUpdate& update : updates)
    {
        if (update.kind == ListUpdate::Kind::DeleteRows)
        {
            for (const IndexPath& path : update.indexPaths)
            {
                if (path.section < sections.size())
                    --sections[path.section].rows;
            }
        }
        else if (update.kind == ListUpdate::Kind::DeleteSections)
            deletedSections.insert(update.sections.begin(), update.sections.end());
        else if (update.kind == ListUpdate::Kind::ReloadSections)
        {
            for (const uint64_t section : update.sections)
            {
                if (section < sections.size())
                    sections[section].free = true;
            }
        }
        else if (update.kind == ListUpdate::Kind::MoveRow && update.indexPaths[0].section < sections.size())
            --sections[update.indexPaths[0].section].rows;
    }
    // Highest first, so the lower indexes still hold: deleting 1 and 3 of five sections erases 3,
    // then 1. The other way round, old section 4 would go instead of 3.
    for (auto section = deletedSections.rbegin(); section != deletedSections.rend(); ++section)
    {
        if (*section < sections.size())
            sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(*section));
    }
    for (const ListUpdate& update : updates)
    {
        if (update.kind == ListUpdate::Kind::InsertSections)
        {
            // The set yields indexes in ascending order, so each one is a final position within
            // this update; one past the end appends.
            for (const uint64_t section : update.sections)
                sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(std::min<uint64_t>(section, sections.size())),
                                Section{0, true});
        }
        else if (update.kind == ListUpdate::Kind::MoveSection)
        {
            const uint64_t from = update.indexPaths[0].section, to = update.indexPaths[1].section;
            if (from < sections.size() && to < sections.size())
            {
                // The count and the free mark travel together. Erasing first makes `to` the final
                // position: moving 0 to 2 in A B C gives B C A.
                const Section moved = sections[from];
                sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(from));
                sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(to), moved);
            }
        }
    }
    for (const ListUpdate& update : updates)
    {
        const bool inserts = update.kind == ListUpdate::Kind::InsertRows;
        const bool moves = update.kind == ListUpdate::Kind::MoveRow;
        if (!inserts && !moves)
            continue;
        // A move's path 0 is its source, already subtracted in the first pass, so only the
        // destination is added.
        for (size_t at = moves ? 1 : 0; at < update.indexPaths.size(); ++at)
        {
            if (update.indexPaths[at].section < sections.size())
                ++sections[update.indexPaths[at].section].rows;
        }
    }

    // Example: from {3, 2}, deleting a row of section 0, inserting a section at 0 and inserting a
    // row in section 1 predicts {free, 3, 2}. Counts {7, 3, 2} agree; {7, 2, 2} do not.
    if (after.size() != sections.size())
        return false;
    for (size_t section = 0; section < after.size(); ++section)
    {
        if (!sections[section].free && sections[section].rows != static_cast<int64_t>(after[section]))
            return false;
    }
    return true;
}
} // namespace foundation
