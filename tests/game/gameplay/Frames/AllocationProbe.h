#pragma once

// Whether some work takes memory from the engine's lasting allocators (the
// scripting objects' among them), even memory it gives back before it ends:
// each allocator's live bytes are first raised to its peak with a block of
// ballast, so that any block taken meanwhile raises the peak, which the
// allocator statistics keep. The memory manager is started, as in the player,
// so that the temporary stacks (the frame's scratch memory, given back in
// order) are told apart and not counted; the global new operator's allocator
// keeps no statistics and is not seen either. The statistics are the whole
// process's, so a block another thread (a job worker, the loader) takes while
// the work runs is seen too: the work counts as taking memory only when every
// one of three runs of it does.

#include "Runtime/Allocator/MemoryManager.h"

#include <algorithm>
#include <iterator>
#include <vector>

template <typename Work>
bool TakesMemoryOnce(Work& work)
{
    InitializeMemoryManager();
    MemoryLabelManager& manager = GetMemoryLabelManager();
    const BaseAllocator* temporary[] = {manager.AllocatorForLabel(kMemTempAlloc),
                                        manager.AllocatorForLabel(kMemTempJobAlloc)};
    std::vector<BaseAllocator*> allocators{manager.GetFallbackAllocator()};
    for (int i = 0; i < manager.GetRegisteredAllocatorCount(); ++i)
        if (BaseAllocator* allocator = manager.GetRegisteredAllocator(i);
            std::find(std::begin(temporary), std::end(temporary), allocator) == std::end(temporary) &&
            std::find(allocators.begin(), allocators.end(), allocator) == allocators.end())
            allocators.push_back(allocator);
    std::vector<void*> ballast(allocators.size(), nullptr);
    std::vector<size_t> peaks(allocators.size(), 0);
    for (size_t i = 0; i < allocators.size(); ++i)
    {
        const size_t gap = allocators[i]->PeakAllocatedBytes() - allocators[i]->AllocatedBytes();
        if (gap > 0)
            ballast[i] = allocators[i]->Allocate(gap, 16);
        peaks[i] = allocators[i]->PeakAllocatedBytes();
    }
    work();
    bool took = false;
    for (size_t i = 0; i < allocators.size(); ++i)
    {
        took = took || allocators[i]->PeakAllocatedBytes() != peaks[i];
        if (ballast[i] != nullptr)
            allocators[i]->Deallocate(ballast[i]);
    }
    return took;
}

template <typename Work>
bool TakesMemory(Work&& work)
{
    for (int run = 0; run < 3; ++run)
        if (!TakesMemoryOnce(work))
            return false;
    return true;
}
