// The render loops' parallel sort of pass entries against the library's
// sort on one thread, over the same entries and ordering.
#include "Runtime/Camera/RenderLoops/ForwardPassEntry.h"
#include "Runtime/Camera/RenderLoops/RenderObjectSort.h"
#include "Runtime/Jobs/JobSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
struct SortInput
{
    std::vector<RenderObjectData> queue;
    std::vector<ForwardPassEntry> entries;
};

// Opaque objects of a few queues and lightmaps at random distances, two
// passes each, as a busy scene's forward loop sorts them.
SortInput MakeInput(size_t objectCount)
{
    std::mt19937 random(42);
    SortInput input;
    for (size_t index = 0; index < objectCount; ++index)
    {
        RenderObjectData record;
        record.queue = static_cast<int16_t>(2000 + 50 * (random() % 3));
        record.lightmapIndices = 0xFFFF0000u | (random() % 4);
        record.staticBatchID = random() % 5 == 0 ? 7 : 0;
        record.sortDistance = -static_cast<float>(random() % 100000) / 10.0f;
        input.queue.push_back(record);
        for (int pass = 0; pass < 2; ++pass)
        {
            ForwardPassEntry entry;
            entry.objectIndex = static_cast<int32_t>(index);
            entry.flags = ForwardPassEntry::MakeFlags(
                pass, pass == 0 ? kLightModeForwardBase : kLightModeForwardAdd, pass == 0, true);
            input.entries.push_back(entry);
        }
    }
    return input;
}

void RenderObjectSortOurs(benchmark::State& state)
{
    JobSystem::Create("Orvex Job System", "Worker Thread");
    const SortInput input = MakeInput(static_cast<size_t>(state.range(0)));
    const ForwardPassLess less{input.queue.data(), true, true};
    std::vector<ForwardPassEntry> entries;
    for (auto _ : state)
    {
        entries = input.entries;
        JobFence fence = StartRenderObjectSort(entries.data(), entries.size(), less);
        CompleteJobFence(fence);
        benchmark::DoNotOptimize(entries.data());
    }
    DestroyJobSystem();
}

void RenderObjectSortBaseline(benchmark::State& state)
{
    const SortInput input = MakeInput(static_cast<size_t>(state.range(0)));
    const ForwardPassLess less{input.queue.data(), true, true};
    std::vector<ForwardPassEntry> entries;
    for (auto _ : state)
    {
        entries = input.entries;
        std::stable_sort(entries.begin(), entries.end(), less);
        benchmark::DoNotOptimize(entries.data());
    }
}
} // namespace

BENCHMARK(RenderObjectSortOurs)->Name("RenderObjectSort/ours")->Arg(300)->Arg(5000)->UseRealTime();
BENCHMARK(RenderObjectSortBaseline)->Name("RenderObjectSort/baseline")->Arg(300)->Arg(5000)->UseRealTime();
