// The camera's scene-culling jobs against the same tests run on one thread.
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Jobs/JobFenceCollection.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/SceneCulling.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
// Culls 100,000 random boxes against a six-plane frustum, once through the scheduled culling jobs
// and once in a plain loop. Both cases share one lazily built scene and write the visible indices
// into its single index buffer. They also report the visible count, so their results can be
// compared as well as their times.
constexpr size_t kRenderers = 100000;

struct Scene
{
    std::vector<AABB> bounds = std::vector<AABB>(kRenderers);
    std::vector<SceneNode> nodes = std::vector<SceneNode>(kRenderers);
    std::vector<int32_t> visible = std::vector<int32_t>(kRenderers);
    SceneCullingParameters parameters;

    Scene()
    {
        // The fixed seed gives both cases the same boxes, and repeats them from run to run.
        std::mt19937 random(1);
        std::uniform_real_distribution<float> position(-200.0f, 200.0f);
        std::uniform_real_distribution<float> size(0.1f, 3.0f);
        for (size_t i = 0; i < kRenderers; ++i)
        {
            bounds[i] = AABB(Vector3f(position(random), position(random), position(random)),
                             Vector3f(size(random), size(random), size(random)));
            // A made-up non-null address with no renderer behind it: these nodes may only go
            // through code that does not dereference the pointer.
            nodes[i].renderer = reinterpret_cast<BaseRenderer*>(uintptr_t(16));
        }
        // A frustum looking along -z from the origin, about a quarter of the boxes inside.
        const Plane planes[6] = {Plane(0.8f, 0, -0.6f, 0), Plane(-0.8f, 0, -0.6f, 0), Plane(0, 0.8f, -0.6f, 0),
                                 Plane(0, -0.8f, -0.6f, 0), Plane(0, 0, -1, -0.3f), Plane(0, 0, 1, 200)};
        for (int i = 0; i < 6; ++i)
            parameters.cullingPlanes[i] = planes[i];
        parameters.cullingPlaneCount = 6;
    }
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void SceneCullOurs(benchmark::State& state)
{
    // The job system has to exist before anything is scheduled, and is created here only if
    // nothing else has done so.
    if (!JobSystemExists())
        JobSystem::Create("Orvex Job System", "Worker Thread");
    Scene& scene = GetScene();
    RendererCullList lists[kRendererListCount] = {};
    lists[kDynamicRenderers] = {scene.bounds.data(), scene.nodes.data(), static_cast<uint32_t>(kRenderers)};
    CullingOutput outputs[kRendererListCount] = {};
    // The index buffer has one entry per renderer, enough even if every box is visible.
    outputs[kDynamicRenderers].indices = scene.visible.data();
    for (auto _ : state)
    {
        JobFenceCollection fences;
        ScheduleSceneCullingJobs(fences, JobFence(), scene.parameters, lists, outputs);
        // The jobs use the lists and outputs set up above, so the count is read only after this
        // wait.
        fences.Complete();
        benchmark::DoNotOptimize(outputs[kDynamicRenderers].visibleCount);
    }
    state.counters["workers"] = GetJobWorkerCount();
    state.counters["visible"] = outputs[kDynamicRenderers].visibleCount;
    state.SetItemsProcessed(state.iterations() * int64_t(kRenderers));
}
BENCHMARK(SceneCullOurs)->Name("SceneCull/ours")->UseRealTime();

void SceneCullBaseline(benchmark::State& state)
{
    Scene& scene = GetScene();
    uint32_t count = 0;
    for (auto _ : state)
    {
        // Starting again from 0 makes each iteration overwrite the previous indices; count is also
        // the next write position and cannot pass the number of boxes.
        count = 0;
        for (size_t i = 0; i < kRenderers; ++i)
        {
            if (IntersectAABBPlaneBounds(scene.bounds[i], scene.parameters.cullingPlanes,
                                         scene.parameters.cullingPlaneCount))
                scene.visible[count++] = static_cast<int32_t>(i);
        }
        benchmark::DoNotOptimize(count);
    }
    state.counters["visible"] = count;
    state.SetItemsProcessed(state.iterations() * int64_t(kRenderers));
}
BENCHMARK(SceneCullBaseline)->Name("SceneCull/baseline")->UseRealTime();
} // namespace
