/*
 * Sorts shadow draws in place with a quicksort that turns to heap sort when its depth budget runs
 * out and to insertion sort for short ranges. The sorting threads share one context on the
 * caller's stack, whose atomic counter hands out a fixed set of job slots. A claimed slot
 * describes a sub-range, and its job sorts that range with the same function, so it may claim
 * further slots. The fences of the claimed slots must be complete before the context goes out of
 * scope.
 */
#include "Runtime/Lighting/Shadows/ShadowCasterSort.h"

#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/JobSystem.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace
{
constexpr ptrdiff_t kInsertionSortMax = 31;
constexpr ptrdiff_t kNintherAbove = 64;
constexpr ptrdiff_t kJobRangeMin = 32;
constexpr uint32_t kDepthQuantizeMax = 16383;
constexpr uint32_t kDepthMask = 0x3FFF;

struct SortContext;

struct SortSlot
{
    SortContext* owner = nullptr;
    ShadowSortItem* first = nullptr;
    ShadowSortItem* end = nullptr;
    ptrdiff_t depthBudget = 0;
    JobFence fence;
};

struct SortContext
{
    SortSlot slots[kShadowSortSlots];
    // Failed claims raise it too, so it can pass usableSlots and a reader must cap it.
    std::atomic<int32_t> nextSlot{0};
    int32_t usableSlots = 0;
};

void SortRange(SortContext& context, ShadowSortItem* first, ShadowSortItem* end, ptrdiff_t depthBudget);

void SortSlotJob(void* userData)
{
    SortSlot& slot = *static_cast<SortSlot*>(userData);
    SortRange(*slot.owner, slot.first, slot.end, slot.depthBudget);
}

void InsertionSort(ShadowSortItem* first, ShadowSortItem* end)
{
    for (ShadowSortItem* i = first + 1; i < end; ++i)
    {
        const ShadowSortItem value = *i;
        ShadowSortItem* j = i;
        for (; j > first && value < *(j - 1); --j)
            *j = *(j - 1);
        *j = value;
    }
}

const ShadowSortItem& MedianOfThree(const ShadowSortItem& a, const ShadowSortItem& b, const ShadowSortItem& c)
{
    if (a < b)
        return b < c ? b : (a < c ? c : a);
    return a < c ? a : (b < c ? c : b);
}

// Returned by value, because Partition swaps items while it compares them with the pivot.
ShadowSortItem ChoosePivot(const ShadowSortItem* first, const ShadowSortItem* end)
{
    const ptrdiff_t count = end - first;
    const ShadowSortItem* last = end - 1;
    const ShadowSortItem* middle = first + count / 2;
    if (count <= kNintherAbove)
        return MedianOfThree(*first, *middle, *last);
    // With 80 items the step is 10, so the samples sit at 0, 10, 20, then 30, 40, 50, then 59, 69,
    // 79.
    const ptrdiff_t step = count / 8;
    return MedianOfThree(MedianOfThree(first[0], first[step], first[2 * step]),
                         MedianOfThree(middle[-step], middle[0], middle[step]),
                         MedianOfThree(last[-2 * step], last[-step], last[0]));
}

// Hoare partition: answers the split point; [first, split) holds no item
// above the pivot and [split, end) none below it, and both are non-empty.
ShadowSortItem* Partition(ShadowSortItem* first, ShadowSortItem* end, const ShadowSortItem& pivot)
{
    ShadowSortItem* left = first - 1;
    ShadowSortItem* right = end;
    for (;;)
    {
        // The scans need no bounds test: the pivot's own value stops the first ones, and swapped
        // items stop the later ones. A median has another sample not below it, which keeps the
        // right part from being empty.
        do
            ++left;
        while (*left < pivot);
        do
            --right;
        while (pivot < *right);
        if (left >= right)
            return right + 1;
        std::swap(*left, *right);
    }
}

// A large enough range goes to a free slot's job when one is left.
bool SortOnJob(SortContext& context, ShadowSortItem* first, ShadowSortItem* end, ptrdiff_t depthBudget)
{
    if (end - first < kJobRangeMin || context.nextSlot.load(std::memory_order_relaxed) >= context.usableSlots)
        return false;
    // Two threads can both pass the test above, so the value this add returns decides who owns the
    // slot.
    const int32_t index = context.nextSlot.fetch_add(1, std::memory_order_relaxed);
    if (index >= context.usableSlots)
        return false;
    SortSlot& slot = context.slots[index];
    // The slot is filled before it is scheduled, as its job may start at once.
    slot.owner = &context;
    slot.first = first;
    slot.end = end;
    slot.depthBudget = depthBudget;
    ScheduleJob(slot.fence, &SortSlotJob, &slot);
    return true;
}

void SortRange(SortContext& context, ShadowSortItem* first, ShadowSortItem* end, ptrdiff_t depthBudget)
{
    while (end - first > kInsertionSortMax)
    {
        if (depthBudget < 1)
        {
            std::make_heap(first, end);
            std::sort_heap(first, end);
            return;
        }
        // Leaves about three quarters for the next level: 100 becomes 75, then 55. At 0 the heap
        // sort takes over, which bounds the time spent on ranges that split badly.
        depthBudget = depthBudget / 4 + depthBudget / 2;
        ShadowSortItem* split = Partition(first, end, ChoosePivot(first, end));
        // The right part goes to a job or is sorted here after the left.
        if (!SortOnJob(context, split, end, depthBudget))
            SortRange(context, split, end, depthBudget);
        end = split;
        if (SortOnJob(context, first, end, depthBudget))
            return;
    }
    InsertionSort(first, end);
}
} // namespace

uint32_t QuantizeShadowCasterDepth(float depth)
{
    const float clamped = std::clamp(depth, 0.0f, 1.0f);
    // The product is truncated, so 0.5 becomes 8191.
    return static_cast<uint32_t>(clamped * static_cast<float>(kDepthQuantizeMax)) & kDepthMask;
}

int32_t CountShadowSortSlots(size_t count)
{
    int32_t log2 = -1;
    for (size_t value = count; value != 0; value >>= 1)
        ++log2;
    // 200 items have a log2 of 7 and get 2 slots; an empty list has -1, which clamps to 0.
    return std::clamp(log2 - 5, 0, kShadowSortSlots);
}

int32_t SortShadowItems(ShadowSortItem* items, size_t count)
{
    if (count < 2)
        return 0;
    SortContext context;
    context.usableSlots = CountShadowSortSlots(count);
    SortRange(context, items, items + count, static_cast<ptrdiff_t>(count));
    // A slot is claimed either here, before the waits, or by the job of a
    // lower slot before that job ends: waiting in slot order sees them all.
    int32_t waited = 0;
    for (; waited < std::min(context.nextSlot.load(std::memory_order_acquire), context.usableSlots); ++waited)
        CompleteJobFence(context.slots[waited].fence);
    return waited;
}
