/*
 * Cuts items into consecutive ranges by rounding the range size up, which can leave fewer ranges
 * than jobs.
 */
#include "Runtime/Jobs/BlockRanges.h"

#include <algorithm>

uint32_t ConfigureBlockRanges(BlockRange* ranges, uint32_t itemCount, uint32_t jobCount)
{
    if (itemCount == 0)
        return 0;
    jobCount = std::max(jobCount, 1u);
    // 5 items for 4 jobs give 2 per range, so 3 ranges: 2, 2, 1.
    const uint32_t perRange = itemCount / jobCount + (itemCount % jobCount != 0 ? 1 : 0);
    const uint32_t rangeCount = itemCount / perRange + (itemCount % perRange != 0 ? 1 : 0);
    for (uint32_t i = 0; i < rangeCount; ++i)
    {
        const uint32_t start = i * perRange;
        ranges[i] = {start, std::min(perRange, itemCount - start), rangeCount};
    }
    return rangeCount;
}
