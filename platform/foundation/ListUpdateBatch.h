#pragma once
// The batch of changes a sectioned list view (a table or a collection view)
// gathers until its outermost batch ends, and the count of batches the data
// source's counts did not confirm.

#include "platform/foundation/IndexPath.h"
#include "platform/foundation/ListUpdates.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace foundation
{
class ListUpdateBatch
{
public:
    void Begin() { ++m_Depth; }
    // True when this ended the outermost batch; an end without a begin ends nothing.
    bool End() { return m_Depth > 0 && --m_Depth == 0; }

    // Queues a change; true when no batch is open, so it stands alone.
    bool Add(ListUpdate change)
    {
        m_Pending.push_back(std::move(change));
        return m_Depth == 0;
    }

    // Empties the queue, counting it inconsistent when the counts `after`
    // do not follow from `before` and the queued changes.
    void Settle(const std::vector<uint64_t>& before, const std::vector<uint64_t>& after)
    {
        const std::vector<ListUpdate> changes = std::move(m_Pending);
        m_Pending.clear();
        if (!ListCountsConfirmUpdates(before, changes, after))
            ++m_Inconsistent;
    }

    int GetInconsistent() const { return m_Inconsistent; }

private:
    std::vector<ListUpdate> m_Pending;
    int m_Depth = 0;
    int m_Inconsistent = 0;
};

// Drops the paths that name a row past its section's count.
inline void ForgetPathsPastCounts(std::set<IndexPath>& paths, const std::vector<uint64_t>& counts)
{
    std::erase_if(paths, [&counts](const IndexPath& path)
                  { return path.row >= (path.section < counts.size() ? counts[path.section] : 0); });
}
} // namespace foundation
