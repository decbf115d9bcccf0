// The render loops' parallel sort of pass entries against the library's
// sort on one thread, over the same entries and ordering; and the loops'
// walk over many queued renderables that leave as they are called, against
// a plain list walk doing the same calls.
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/QueuedRenderable.h"
#include "Runtime/Camera/RenderLoops/ForwardPassEntry.h"
#include "Runtime/Camera/RenderLoops/QueuedRenderableWalk.h"
#include "Runtime/Camera/RenderLoops/RenderObjectSort.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Shaders/GlobalShaderState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <unordered_set>
#include <vector>

namespace
{
// Entries point into the queue by index, so the two vectors belong together and the queue must not
// be reordered.
struct SortInput
{
    std::vector<RenderObjectData> queue;
    std::vector<ForwardPassEntry> entries;
};

// Opaque objects of a few queues and lightmaps at random distances, two
// passes each, as a busy scene's forward loop sorts them.
SortInput MakeInput(size_t objectCount)
{
    // The fixed seed gives both sort benchmarks identical input for the same object count.
    std::mt19937 random(42);
    SortInput input;
    for (size_t index = 0; index < objectCount; ++index)
    {
        RenderObjectData record;
        // Gives queue 2000, 2050 or 2100.
        record.queue = static_cast<int16_t>(2000 + 50 * (random() % 3));
        // The low 16 bits hold 0 to 3, the high 16 bits are all ones.
        record.lightmapIndices = 0xFFFF0000u | (random() % 4);
        // About one object in five is in batch 7; the rest have 0.
        record.staticBatchID = random() % 5 == 0 ? 7 : 0;
        // Distances run from 0 down to -9999.9 in steps of a tenth, so equal ones can occur and
        // the ordering has ties to settle.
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
    // Created and destroyed within each run, outside the timed loop, so starting the workers is
    // not measured.
    JobSystem::Create("Orvex Job System", "Worker Thread");
    const SortInput input = MakeInput(static_cast<size_t>(state.range(0)));
    // Holds a pointer into input.queue, so input has to outlive every sort that uses it.
    const ForwardPassLess less{input.queue.data(), true, true};
    std::vector<ForwardPassEntry> entries;
    for (auto _ : state)
    {
        // Each pass needs unsorted entries again. The copy is timed, but the baseline makes the
        // same one, and after the first pass the vector's memory is reused.
        entries = input.entries;
        JobFence fence = StartRenderObjectSort(entries.data(), entries.size(), less);
        // The jobs work on entries in place, so they must be done before it is read or filled
        // again.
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

// A one-shot renderable (as a projector drawn once): it leaves its registry
// when called.
class LeavingRenderable : public QueuedRenderable
{
public:
    void RenderQueued(const CullResults&, GlobalShaderState&) override
    {
        ++calls;
        // Set by the baseline, where the object leaves that set; null in the other benchmark,
        // where it leaves the render manager.
        if (registry != nullptr)
            registry->erase(this);
        else
            GetRenderManager().RemoveQueuedRenderable(this);
    }
    std::unordered_set<QueuedRenderable*>* registry = nullptr;
    int64_t calls = 0;
};

constexpr int32_t kWalkQueue = 2000;

void QueuedRenderablesOurs(benchmark::State& state)
{
    CreateRenderManager();
    std::vector<LeavingRenderable> renderables(static_cast<size_t>(state.range(0)));
    CullResults results;
    GlobalShaderState context;
    const bool stop = false;
    for (auto _ : state)
    {
        // Every renderable left during the last walk, so all are queued again, inside the timing
        // as in the baseline.
        for (LeavingRenderable& renderable : renderables)
            GetRenderManager().AddQueuedRenderable(&renderable, kWalkQueue);
        QueuedRenderableWalk walk;
        // The limit is one above the renderables' queue, so queue 2000 lies within the walk.
        walk.CallUpTo(0, kWalkQueue + 1, results, context, stop);
    }
    // Counts the last renderable's calls alone, so it shows the number of passes, not passes times
    // renderables. A lower figure would mean a walk missed it.
    state.counters["calls"] = static_cast<double>(renderables.back().calls);
    DestroyRenderManager();
}

void QueuedRenderablesBaseline(benchmark::State& state)
{
    std::vector<LeavingRenderable> renderables(static_cast<size_t>(state.range(0)));
    std::unordered_set<QueuedRenderable*> registry;
    std::vector<QueuedRenderable*> order;
    CullResults results;
    GlobalShaderState context;
    for (LeavingRenderable& renderable : renderables)
        renderable.registry = &registry;
    for (auto _ : state)
    {
        order.clear();
        for (LeavingRenderable& renderable : renderables)
        {
            registry.insert(&renderable);
            order.push_back(&renderable);
        }
        // Walks the separate list, since each call erases from the registry and would disturb a
        // loop over that. The lookup passes over a renderable that has already left.
        for (QueuedRenderable* renderable : order)
            if (registry.count(renderable) != 0)
                renderable->RenderQueued(results, context);
    }
    state.counters["calls"] = static_cast<double>(renderables.back().calls);
}
} // namespace

BENCHMARK(QueuedRenderablesOurs)->Name("QueuedRenderables/ours")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(QueuedRenderablesBaseline)->Name("QueuedRenderables/baseline")->Arg(100000)->Unit(benchmark::kMillisecond);
// Arguments count objects, and each has two entries, so 600 and 10,000 are sorted. Real time is
// used because the main thread's CPU time would leave out work done by the job threads.
BENCHMARK(RenderObjectSortOurs)->Name("RenderObjectSort/ours")->Arg(300)->Arg(5000)->UseRealTime();
BENCHMARK(RenderObjectSortBaseline)->Name("RenderObjectSort/baseline")->Arg(300)->Arg(5000)->UseRealTime();
