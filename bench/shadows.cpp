// The shadow casters' sort as every shadowed frame runs it, against a
// one-thread std::sort of the same items by the same key.
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/Shadows/ShadowCasterSort.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
// Fills one fixed list of random items and times sorting a fresh copy of it, with the engine's
// job-based sort on one side and std::sort on the other.
constexpr size_t kCasterItems = 100000;

const std::vector<ShadowSortItem>& GetUnsortedItems()
{
    static const std::vector<ShadowSortItem> items = []
    {
        // The fixed seed gives every run of a build the same items. With 200 materials, about 500
        // items share each one.
        std::mt19937 random(1);
        std::uniform_int_distribution<uint32_t> material(0, 199);
        std::uniform_int_distribution<uint32_t> depth(0, 0x3FFF);
        std::vector<ShadowSortItem> made(kCasterItems);
        for (size_t i = 0; i < kCasterItems; ++i)
            made[i] = {depth(random), material(random), static_cast<uint32_t>(i), static_cast<uint32_t>(i)};
        return made;
    }();
    return items;
}

void CasterSortOurs(benchmark::State& state)
{
    if (!JobSystemExists())
        JobSystem::Create("Orvex Job System", "Worker Thread");
    std::vector<ShadowSortItem> items;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Sorting works in place, so without a new copy later passes would sort sorted data.
        items = GetUnsortedItems();
        state.ResumeTiming();
        SortShadowItems(items.data(), items.size());
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["workers"] = GetJobWorkerCount();
}

void CasterSortBaseline(benchmark::State& state)
{
    std::vector<ShadowSortItem> items;
    for (auto _ : state)
    {
        state.PauseTiming();
        items = GetUnsortedItems();
        state.ResumeTiming();
        std::sort(items.begin(), items.end());
        benchmark::DoNotOptimize(items.data());
    }
}
} // namespace

// Real time is needed because the default, the main thread's CPU time, would miss work done on the
// worker threads.
BENCHMARK(CasterSortOurs)->Name("CasterSort/ours")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(CasterSortBaseline)->Name("CasterSort/baseline")->Unit(benchmark::kMicrosecond)->UseRealTime();
