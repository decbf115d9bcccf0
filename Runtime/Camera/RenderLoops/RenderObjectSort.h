#pragma once

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/JobSystem.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

// The in-place sort of the render loops' records: an introspective quicksort
// that hands large parts to job-system workers (at most four jobs per sort)
// while the caller goes on. Every part is sorted by the same steps whichever
// thread takes it, so the records end in the same order with any number of
// workers, ties included.
namespace RenderObjectSortDetail
{
constexpr size_t kInsertionSortLimit = 31; // ranges up to this many records skip partitioning
constexpr size_t kNintherThreshold = 64;   // above this many steps between ends, the pivot is a ninther
constexpr int32_t kMaxSortJobs = 4;

// How many parts a sort of n records may hand to jobs: none below 64
// records, one more per doubling, at most four.
inline int32_t SortJobLimit(size_t recordCount)
{
    if (recordCount == 0)
        return 0;
    const int32_t log2 = static_cast<int32_t>(std::bit_width(recordCount)) - 1;
    return std::clamp(log2 - 5, 0, kMaxSortJobs);
}

template <class Record, class Less>
struct SortBlock;

template <class Record, class Less>
struct SortSlot
{
    SortBlock<Record, Less>* block = nullptr;
    Record* first = nullptr;
    Record* end = nullptr;
    size_t budget = 0;
    JobFence fence;
};

template <class Record, class Less>
struct alignas(16) SortBlock
{
    SortSlot<Record, Less> slots[kMaxSortJobs];
    std::atomic<int32_t> slotCounter{-1};
    int32_t slotLimit = 0;
    Less less;

    explicit SortBlock(const Less& ordering) : less(ordering) {}
};

template <class Record, class Less>
Record* MedianOfThree(Record* a, Record* b, Record* c, const Less& less)
{
    if (less(*a, *b))
    {
        if (less(*b, *c))
            return b;
        return less(*a, *c) ? c : a;
    }
    if (less(*a, *c))
        return a;
    return less(*b, *c) ? c : b;
}

template <class Record, class Less>
void InsertionSort(Record* first, Record* end, const Less& less)
{
    for (Record* next = first + 1; next < end; ++next)
    {
        Record moving = std::move(*next);
        Record* hole = next;
        for (; hole > first && less(moving, *(hole - 1)); --hole)
            *hole = std::move(*(hole - 1));
        *hole = std::move(moving);
    }
}

// Puts the pivot at the last position of [first, end).
template <class Record, class Less>
void ChoosePivot(Record* first, Record* end, const Less& less)
{
    Record* last = end - 1;
    const size_t steps = static_cast<size_t>(last - first);
    Record* middle = first + steps / 2;
    Record* median;
    if (steps > kNintherThreshold)
    {
        const size_t s = steps / 8;
        median = MedianOfThree(MedianOfThree(first, first + s, first + 2 * s, less),
                               MedianOfThree(middle - s, middle, middle + s, less),
                               MedianOfThree(last - 2 * s, last - s, last, less), less);
    }
    else
    {
        median = MedianOfThree(first, middle, last, less);
    }
    std::swap(*median, *last);
}

// Splits [first, end) around the pivot at end - 1; returns the pivot's final
// place: records before it do not go after it, records after it do not go
// before it.
template <class Record, class Less>
Record* Partition(Record* first, Record* end, const Less& less)
{
    Record* pivot = end - 1;
    Record* low = first;
    Record* high = pivot - 1;
    for (;;)
    {
        while (less(*low, *pivot))
            ++low;
        while (high > low && less(*pivot, *high))
            --high;
        if (low >= high)
            break;
        std::swap(*low, *high);
        ++low;
        --high;
    }
    std::swap(*low, *pivot);
    return low;
}

template <class Record, class Less>
void SortRange(SortBlock<Record, Less>& block, Record* first, Record* end, size_t budget);

template <class Record, class Less>
void SortSlotJob(void* userData)
{
    SortSlot<Record, Less>& slot = *static_cast<SortSlot<Record, Less>*>(userData);
    SortRange(*slot.block, slot.first, slot.end, slot.budget);
}

// A part of 32 records or more goes to a free job slot; without one (or when
// small) this thread sorts it.
template <class Record, class Less>
void HandOn(SortBlock<Record, Less>& block, Record* first, Record* end)
{
    const size_t count = static_cast<size_t>(end - first);
    if (count > kInsertionSortLimit)
    {
        const int32_t slotIndex = block.slotCounter.fetch_add(1, std::memory_order_acq_rel) + 1;
        if (slotIndex >= 0 && slotIndex < block.slotLimit)
        {
            SortSlot<Record, Less>& slot = block.slots[slotIndex];
            slot.block = &block;
            slot.first = first;
            slot.end = end;
            slot.budget = count;
            ScheduleJob(slot.fence, &SortSlotJob<Record, Less>, &slot);
            return;
        }
        block.slotCounter.store(block.slotLimit, std::memory_order_release);
    }
    SortRange(block, first, end, count);
}

template <class Record, class Less>
void SortRange(SortBlock<Record, Less>& block, Record* first, Record* end, size_t budget)
{
    const Less& less = block.less;
    while (budget > 0 && static_cast<size_t>(end - first) > kInsertionSortLimit)
    {
        ChoosePivot(first, end, less);
        Record* pivot = Partition(first, end, less);
        budget = budget / 4 + budget / 2;
        const size_t before = static_cast<size_t>(pivot - first);
        const size_t after = static_cast<size_t>(end - pivot - 1);
        if (before <= after)
        {
            HandOn(block, first, pivot);
            first = pivot + 1;
        }
        else
        {
            HandOn(block, pivot + 1, end);
            end = pivot;
        }
    }
    if (static_cast<size_t>(end - first) > kInsertionSortLimit)
    {
        std::make_heap(first, end, less);
        std::sort_heap(first, end, less);
    }
    else if (end - first > 1)
    {
        InsertionSort(first, end, less);
    }
}

// Waits for the slots in the order they were handed out: a slot is only
// ever claimed by the sorting thread or by the job of an earlier slot, so
// once the earlier slots are done every later claim is visible.
template <class Record, class Less>
void SortCleanupJob(void* userData)
{
    auto* block = static_cast<SortBlock<Record, Less>*>(userData);
    for (SortSlot<Record, Less>& slot : block->slots)
        if (!slot.fence.IsEmpty())
            CompleteJobFence(slot.fence);
    block->~SortBlock();
    ORVEX_FREE(kMemTempJobAlloc, block);
}
} // namespace RenderObjectSortDetail

// Sorts [records, records + count) by `less` (whether a goes before b),
// starting jobs for large parts. Nothing may touch the records until the
// returned fence is completed (CompleteJobFence).
template <class Record, class Less>
JobFence StartRenderObjectSort(Record* records, size_t count, const Less& less)
{
    using namespace RenderObjectSortDetail;
    using Block = SortBlock<Record, Less>;
    const int32_t slotLimit = SortJobLimit(count);
    if (slotLimit == 0)
    {
        // Too few records for jobs: the same steps run here, and nothing is
        // left to wait for.
        Block local(less);
        SortRange(local, records, records + count, count);
        return JobFence();
    }
    void* memory = ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(Block), 16);
    Block* block = new (memory) Block(less);
    block->slotLimit = slotLimit;
    SortRange(*block, records, records + count, count);
    JobFence fence;
    ScheduleJob(fence, &SortCleanupJob<Record, Less>, block, kJobScheduleNoDependency);
    return fence;
}
