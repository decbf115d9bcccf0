#pragma once

#include <cstdint>

// One slice of an item range handed to a job.
struct BlockRange
{
    uint32_t startIndex;
    uint32_t rangeSize;
    // How many ranges the split produced (the same in every record).
    uint32_t rangesTotal;
};

// Splits itemCount items into at most jobCount ranges of equal size (the last
// one holds the rest) and returns how many it wrote; `ranges` must hold
// jobCount records. No items give no ranges; a job count of 0 counts as 1.
uint32_t ConfigureBlockRanges(BlockRange* ranges, uint32_t itemCount, uint32_t jobCount);
