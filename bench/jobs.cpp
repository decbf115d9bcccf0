// Job dispatch overhead and parallel-for speed-up of the job queue.
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/ProcessorCount.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Times a shared worker queue in two ways: scheduling and completing 256 empty jobs, and a
// parallel-for over about a million floats set against the same transform run in one call on the
// benchmark thread. The queue cases get their queue from Workers(), which builds it on first use,
// before their timed loops start.
void EmptyJob(void*) {}

JobQueue& Workers()
{
    // The calling thread counts as one of the processors, so 8 processors give 7 workers.
    static JobQueue queue(std::max(QueryProcessorCount() - 1, 0), -1, "Bench Jobs", "BenchWorker");
    return queue;
}

// Schedules and completes batches of empty single jobs: what one job costs
// the scheduler end to end.
void EmptyJobDispatch(benchmark::State& state)
{
    JobQueue& queue = Workers();
    constexpr int kJobs = 256;
    JobFence fences[kJobs];
    for (auto _ : state)
    {
        for (JobFence& fence : fences)
            queue.ScheduleJob(fence, &EmptyJob, nullptr);
        // Waiting starts once the whole batch is scheduled, so the jobs can overlap.
        for (JobFence& fence : fences)
            queue.CompleteFence(fence);
    }
    state.SetItemsProcessed(state.iterations() * kJobs);
}
BENCHMARK(EmptyJobDispatch)->UseRealTime();

struct Work
{
    std::vector<float> values = std::vector<float>(1 << 20);
    uint32_t ranges = 1;
};

void Transform(float* values, size_t begin, size_t end)
{
    for (size_t i = begin; i < end; ++i)
    {
        float x = float(i) * 0.001f;
        for (int k = 0; k < 16; ++k)
            x = std::sin(x) + 0.5f;
        values[i] = x;
    }
}

void TransformRange(void* data, uint32_t index)
{
    Work& work = *static_cast<Work*>(data);
    const size_t size = work.values.size();
    // Rounded up so that the ranges reach the end: 12 ranges over 1,048,576 values are 87,382
    // long, and the min below cuts the last to 87,374. ranges must not be 0.
    const size_t per = (size + work.ranges - 1) / work.ranges;
    Transform(work.values.data(), index * per, std::min(size, (index + 1) * per));
}

void ParallelFor_ours(benchmark::State& state)
{
    JobQueue& queue = Workers();
    Work work;
    work.ranges = uint32_t(queue.GetWorkerCount() + 1) * 4;
    for (auto _ : state)
    {
        JobFence fence;
        // The jobs get work by address, so it has to stay alive until the fence completes.
        queue.ScheduleJobForEachWithCombine(fence, &TransformRange, &work, work.ranges, nullptr);
        queue.CompleteFence(fence);
        benchmark::DoNotOptimize(work.values.data());
    }
    state.counters["threads"] = queue.GetWorkerCount() + 1;
}
BENCHMARK(ParallelFor_ours)->Name("ParallelFor/ours")->UseRealTime()->Unit(benchmark::kMillisecond);

void ParallelFor_baseline(benchmark::State& state)
{
    Work work;
    for (auto _ : state)
    {
        Transform(work.values.data(), 0, work.values.size());
        benchmark::DoNotOptimize(work.values.data());
    }
}
BENCHMARK(ParallelFor_baseline)->Name("ParallelFor/baseline")->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace
