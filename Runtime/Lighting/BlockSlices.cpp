/*
 * Closes the gaps between the blocks' kept indices, in place.
 */
#include "Runtime/Lighting/BlockSlices.h"

#include <cstring>

uint32_t PackBlockSlices(int32_t* indices, const BlockRange* blocks, const uint32_t* keptCounts,
                         uint32_t blockCount)
{
    uint32_t total = 0;
    for (uint32_t b = 0; b < blockCount; ++b)
    {
        // Memmove, since a block's old and new places can overlap.
        std::memmove(indices + total, indices + blocks[b].startIndex, keptCounts[b] * sizeof(int32_t));
        total += keptCounts[b];
    }
    return total;
}
