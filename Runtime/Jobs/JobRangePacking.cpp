/*
 * Cuts each object's items into pieces at job boundaries, carrying the fill level of the last job
 * from call to call in the packing state.
 */
#include "Runtime/Jobs/JobRangePacking.h"

#include <algorithm>

void AppendRangesToJobBatches(dynamic_array<JobRangeBatch>& batches, JobRangePacking& state,
                              uint32_t itemCount, dynamic_array<JobItemRange>& ranges,
                              dynamic_array<uint32_t>& owners)
{
    const uint32_t capacity = std::max(state.itemsPerJob, 1u);
    uint32_t start = 0;
    while (start < itemCount)
    {
        if (batches.empty() || state.itemsInCurrentJob >= capacity)
        {
            batches.push_back({uint32_t(ranges.size()), 0});
            state.itemsInCurrentJob = 0;
        }
        // With 4 items per job, objects of 3 and 6 items give pieces of 3 and 1 in the first job,
        // then 4, then 1.
        const uint32_t piece = std::min(itemCount - start, capacity - state.itemsInCurrentJob);
        ranges.push_back({start, piece});
        owners.push_back(state.objectIndex);
        ++batches.back().rangeCount;
        state.itemsInCurrentJob += piece;
        start += piece;
    }
    ++state.objectIndex;
}
