#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

// Packs the items of many objects (vertices of skinned meshes, particles of
// systems) into jobs of at most a fixed number of items, so that small
// objects share a job and large ones spread over several. An object's items
// are cut into pieces at job boundaries; a job owns a run of consecutive
// pieces, and each piece knows its object.

// Items [start, start + count) of one object.
struct JobItemRange
{
    uint32_t start;
    uint32_t count;
};

// One job: pieces [firstRangeIndex, firstRangeIndex + rangeCount) of the
// range array.
struct JobRangeBatch
{
    uint32_t firstRangeIndex;
    uint32_t rangeCount;
};

struct JobRangePacking
{
    // A capacity of 0 counts as 1.
    explicit JobRangePacking(uint32_t itemsPerJob) : itemsPerJob(itemsPerJob) {}

    uint32_t itemsPerJob;
    // Items already in the last job of the batch array.
    uint32_t itemsInCurrentJob = 0;
    // The index the next object's pieces are owned by.
    uint32_t objectIndex = 0;
};

// Appends the next object's itemCount items: the last job is filled first,
// then new jobs are started as each fills up. Every piece adds one range and
// the object's index to `owners`. An object without items adds nothing but
// still takes its index.
void AppendRangesToJobBatches(dynamic_array<JobRangeBatch>& batches, JobRangePacking& state,
                              uint32_t itemCount, dynamic_array<JobItemRange>& ranges,
                              dynamic_array<uint32_t>& owners);
