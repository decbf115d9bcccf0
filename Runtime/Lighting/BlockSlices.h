#pragma once

#include "Runtime/Jobs/BlockRanges.h"

#include <cstdint>

// The combine step of the culling jobs: each block kept its indices at the
// start of its own range; they move down behind the previous blocks' in
// block order. Returns how many there are in all.
uint32_t PackBlockSlices(int32_t* indices, const BlockRange* blocks, const uint32_t* keptCounts,
                         uint32_t blockCount);
