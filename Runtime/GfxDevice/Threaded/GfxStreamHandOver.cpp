/*
 * Tracks stream ids in two process-wide lists behind one mutex. An id goes in through
 * AddPendingGfxStream, moves across in FinishPendingGfxStream and leaves with
 * TakeFinishedGfxStream. Duplicates are kept: an id added twice stays pending until it has been
 * finished twice.
 */
#include "Runtime/GfxDevice/Threaded/GfxStreamHandOver.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
struct HandOverLists
{
    std::mutex mutex;
    std::vector<uint32_t> pending;
    std::vector<uint32_t> finished;
};

HandOverLists& Lists()
{
    // Built on the first call, which C++ makes thread-safe, so callers do not depend on static
    // initialization order.
    static HandOverLists lists;
    return lists;
}
} // namespace

void AddPendingGfxStream(uint32_t id)
{
    HandOverLists& lists = Lists();
    std::lock_guard<std::mutex> lock(lists.mutex);
    lists.pending.push_back(id);
}

bool IsGfxStreamPending(uint32_t id)
{
    HandOverLists& lists = Lists();
    std::lock_guard<std::mutex> lock(lists.mutex);
    return std::find(lists.pending.begin(), lists.pending.end(), id) != lists.pending.end();
}

bool TakeFinishedGfxStream(uint32_t id)
{
    HandOverLists& lists = Lists();
    std::lock_guard<std::mutex> lock(lists.mutex);
    auto found = std::find(lists.finished.begin(), lists.finished.end(), id);
    if (found == lists.finished.end())
        return false;
    lists.finished.erase(found);
    return true;
}

void FinishPendingGfxStream(uint32_t id)
{
    HandOverLists& lists = Lists();
    std::lock_guard<std::mutex> lock(lists.mutex);
    auto found = std::find(lists.pending.begin(), lists.pending.end(), id);
    if (found == lists.pending.end())
        return;
    // Both lists change under one lock, so no thread can find the id in neither.
    lists.pending.erase(found);
    lists.finished.push_back(id);
}
