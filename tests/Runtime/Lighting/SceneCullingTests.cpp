#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Jobs/JobFenceCollection.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/CullingPredicates.h"
#include "Runtime/Lighting/SceneCulling.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <random>
#include <vector>

namespace
{
// Any non-null pointer marks a node as holding a renderer; culling never
// dereferences it.
BaseRenderer* const kSomeRenderer = reinterpret_cast<BaseRenderer*>(uintptr_t(16));

// A list of unit boxes along x; boxes at x >= planeX are culled by the one
// plane "x <= planeX" that ScheduleAndWait's default parameters use.
struct TestList
{
    std::vector<AABB> bounds;
    std::vector<SceneNode> nodes;
    std::vector<int32_t> output;

    explicit TestList(size_t count) : bounds(count), nodes(count), output(count, -7)
    {
        for (SceneNode& node : nodes)
            node.renderer = kSomeRenderer;
    }
    void Place(size_t i, float x, int32_t layer = 0)
    {
        bounds[i] = AABB(Vector3f(x, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
        nodes[i].layer = layer;
    }
    RendererCullList AsList() { return {bounds.data(), nodes.data(), static_cast<uint32_t>(bounds.size())}; }
};

SceneCullingParameters KeepBelowX(float planeX)
{
    SceneCullingParameters parameters;
    parameters.cullingPlanes[0] = Plane(-1, 0, 0, planeX);
    parameters.cullingPlaneCount = 1;
    return parameters;
}

// Culls the lists (missing ones empty) and waits; returns each output's indices.
std::vector<std::vector<int32_t>> Cull(const SceneCullingParameters& parameters, std::vector<TestList*> lists,
                                       bool* scheduledAny = nullptr)
{
    RendererCullList inputs[kRendererListCount];
    CullingOutput outputs[kRendererListCount];
    for (size_t i = 0; i < lists.size(); ++i)
    {
        inputs[i] = lists[i]->AsList();
        outputs[i].indices = lists[i]->output.data();
        outputs[i].visibleCount = 12345;
    }
    JobFenceCollection fences;
    ScheduleSceneCullingJobs(fences, JobFence(), parameters, inputs, outputs);
    if (scheduledAny != nullptr)
        *scheduledAny = fences.IsOpen() || !fences.GetFence().IsEmpty();
    fences.Complete();

    std::vector<std::vector<int32_t>> result;
    for (int32_t i = 0; i < kRendererListCount; ++i)
        result.emplace_back(outputs[i].indices, outputs[i].indices + outputs[i].visibleCount);
    return result;
}

std::vector<int32_t> Range(int32_t first, int32_t end)
{
    std::vector<int32_t> values;
    for (int32_t i = first; i < end; ++i)
        values.push_back(i);
    return values;
}

// 0 runs every job inline on the calling thread; -1 asks for all workers.
class SceneCullingWorkers : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override { JobSystem::Create("Orvex Job System", "Worker Thread", GetParam()); }
    void TearDown() override { DestroyJobSystem(); }
};
} // namespace

TEST_P(SceneCullingWorkers, BlocksArePackedInBlockOrder)
{
    // With workers the 300 renderers form two blocks of 150: 100 visible in
    // the first, 50 in the second.
    TestList list(300);
    for (size_t i = 0; i < 300; ++i)
        list.Place(i, (i < 100 || (i >= 150 && i < 200)) ? 0.0f : 10.0f);

    const auto result = Cull(KeepBelowX(5.0f), {&list});

    std::vector<int32_t> expected = Range(0, 100);
    const std::vector<int32_t> second = Range(150, 200);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(result[0], expected);
    for (int32_t i = 1; i < kRendererListCount; ++i)
        EXPECT_TRUE(result[i].empty());
}

TEST_P(SceneCullingWorkers, NoListNoJob)
{
    bool scheduled = true;
    const auto result = Cull(KeepBelowX(5.0f), {}, &scheduled);
    EXPECT_FALSE(scheduled);
    for (const auto& output : result)
        EXPECT_TRUE(output.empty()); // counts reset, not left at their old value
}

// A list of one block is culled before the call returns: a job would only
// add the hand-over to a worker and back.
TEST_P(SceneCullingWorkers, OnlyListsOfSeveralBlocksGoToTheJobs)
{
    TestList small(4);
    TestList large(300);
    for (TestList* list : {&small, &large})
        for (size_t i = 0; i < list->bounds.size(); ++i)
            list->Place(i, 0.0f);
    bool scheduled = true;
    EXPECT_EQ(Cull(KeepBelowX(5.0f), {&small}, &scheduled)[0], Range(0, 4));
    EXPECT_FALSE(scheduled);
    EXPECT_EQ(Cull(KeepBelowX(5.0f), {&large}, &scheduled)[0], Range(0, 300));
    EXPECT_EQ(scheduled, GetParam() != 0);
}

// However small the list, its cull comes after the work it depends on.
TEST_P(SceneCullingWorkers, ASmallListIsCulledAfterItsDependency)
{
    struct Order
    {
        std::atomic<bool> dependencyRan{false};
        bool sawDependency = false;
    };
    Order order;
    JobFence dependency;
    ScheduleJob(
        dependency, [](void* data) { static_cast<Order*>(data)->dependencyRan.store(true); }, &order);

    TestList list(4);
    for (size_t i = 0; i < 4; ++i)
        list.Place(i, 0.0f);
    SceneCullingParameters parameters = KeepBelowX(5.0f);
    parameters.customCull = [](const SceneNode*, const AABB*, int32_t*, uint32_t&, void* data)
    {
        Order& order = *static_cast<Order*>(data);
        order.sawDependency = order.dependencyRan.load();
    };
    parameters.customCullUserData = &order;
    RendererCullList inputs[kRendererListCount];
    CullingOutput outputs[kRendererListCount];
    inputs[0] = list.AsList();
    outputs[0].indices = list.output.data();
    JobFenceCollection fences;
    ScheduleSceneCullingJobs(fences, dependency, parameters, inputs, outputs);
    fences.Complete();
    CompleteJobFence(dependency);
    EXPECT_TRUE(order.sawDependency);
    EXPECT_EQ(outputs[0].visibleCount, 4u);
}

TEST_P(SceneCullingWorkers, ACustomCallbackEmptyingABlockLeavesTheOthersPacked)
{
    TestList list(300);
    for (size_t i = 0; i < 300; ++i)
        list.Place(i, 0.0f);
    SceneCullingParameters parameters = KeepBelowX(5.0f);
    // Drops everything below 150: one whole block with workers, the first
    // half of the only block without.
    parameters.customCull = [](const SceneNode*, const AABB*, int32_t* indices, uint32_t& count, void*)
    {
        uint32_t kept = 0;
        for (uint32_t i = 0; i < count; ++i)
            if (indices[i] >= 150)
                indices[kept++] = indices[i];
        count = kept;
    };

    EXPECT_EQ(Cull(parameters, {&list})[0], Range(150, 300));
}

TEST_P(SceneCullingWorkers, ACustomCallbackCannotGrowABlock)
{
    TestList list(300);
    for (size_t i = 0; i < 300; ++i)
        list.Place(i, i % 2 == 0 ? 0.0f : 10.0f);
    SceneCullingParameters parameters = KeepBelowX(5.0f);
    parameters.customCull = [](const SceneNode*, const AABB*, int32_t*, uint32_t& count, void*)
    { count += 1000; };

    const auto result = Cull(parameters, {&list});
    ASSERT_EQ(result[0].size(), 150u);
    EXPECT_EQ(result[0][149], 298);
}

TEST_P(SceneCullingWorkers, LayerMaskDistanceAndFreedNodes)
{
    TestList list(4);
    list.Place(0, 0.0f, 3);
    list.Place(1, 0.0f, 4); // layer outside the mask
    list.Place(2, 0.0f, 3);
    list.nodes[2].renderer = nullptr; // a freed slot
    list.Place(3, -20.0f, 3);         // beyond layer 3's spherical distance

    SceneCullingParameters parameters = KeepBelowX(5.0f);
    parameters.cullingMask = 1u << 3;
    parameters.layerCullMode = kLayerCullSpherical;
    parameters.layerCullDistances[3] = 10.0f;
    EXPECT_EQ(Cull(parameters, {&list})[0], std::vector<int32_t>{0});

    parameters.layerCullDistances[3] = 0.0f; // unlimited
    EXPECT_EQ(Cull(parameters, {&list})[0], (std::vector<int32_t>{0, 3}));
}

// Many renderers in all five lists against a frustum-like plane set, random
// layers and a layer mask: the jobs give exactly what one plain loop gives,
// whatever the worker count.
TEST_P(SceneCullingWorkers, MatchesASingleThreadedLoop)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> position(-100.0f, 100.0f);
    std::uniform_int_distribution<int32_t> layer(0, 31);
    const size_t sizes[kRendererListCount] = {50000, 257, 1, 4096 * 3 + 5, 700};
    std::vector<TestList> lists;
    lists.reserve(kRendererListCount);
    for (size_t size : sizes)
    {
        lists.emplace_back(size);
        for (size_t i = 0; i < size; ++i)
        {
            lists.back().Place(i, position(random), layer(random));
            lists.back().bounds[i].m_Center.y = position(random);
        }
    }
    SceneCullingParameters parameters;
    parameters.cullingPlanes[0] = Plane(-1, 0, 0, 40);
    parameters.cullingPlanes[1] = Plane(1, 0, 0, 40);
    parameters.cullingPlanes[2] = Plane(0.6f, 0.8f, 0, 10);
    parameters.cullingPlaneCount = 3;
    parameters.cullingMask = 0x0F0F0F0Fu;
    parameters.layerCullMode = kLayerCullPlanar;
    parameters.farPlaneNormal = Vector3f(0, -1, 0);
    for (int32_t i = 0; i < 32; ++i)
        parameters.layerCullDistances[i] = float(i * 3);

    std::vector<TestList*> pointers;
    for (TestList& list : lists)
        pointers.push_back(&list);
    const auto result = Cull(parameters, pointers);

    for (int32_t l = 0; l < kRendererListCount; ++l)
    {
        std::vector<int32_t> expected;
        const TestList& list = lists[static_cast<size_t>(l)];
        for (size_t i = 0; i < list.bounds.size(); ++i)
        {
            if (IsRendererInLayerMask(list.nodes[i], parameters.cullingMask) &&
                IntersectAABBPlaneBounds(list.bounds[i], parameters.cullingPlanes,
                                         parameters.cullingPlaneCount) &&
                IsWithinLayerCullDistance(parameters, list.nodes[i].layer, list.bounds[i]))
                expected.push_back(static_cast<int32_t>(i));
        }
        EXPECT_FALSE(expected.empty() && l == 0);
        EXPECT_EQ(result[static_cast<size_t>(l)], expected) << "list " << l;
    }
}

INSTANTIATE_TEST_SUITE_P(Workers, SceneCullingWorkers, ::testing::Values(0, -1),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return info.param == 0 ? std::string("NoWorkers") : std::string("AllWorkers"); });

TEST(CullingPredicates, PlanarLayerDistanceIsAPlaneAlongTheViewAxis)
{
    SceneCullingParameters parameters;
    parameters.layerCullMode = kLayerCullPlanar;
    parameters.farPlaneNormal = Vector3f(0, 0, -1); // looking along +z
    parameters.layerCullDistances[2] = 10.0f;
    const AABB near(Vector3f(0, 0, 9), Vector3f(0.5f, 0.5f, 0.5f));
    const AABB straddling(Vector3f(0, 0, 10.4f), Vector3f(0.5f, 0.5f, 0.5f));
    const AABB far(Vector3f(0, 0, 11), Vector3f(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(IsWithinLayerCullDistance(parameters, 2, near));
    EXPECT_TRUE(IsWithinLayerCullDistance(parameters, 2, straddling));
    EXPECT_FALSE(IsWithinLayerCullDistance(parameters, 2, far));
    // Layers outside 0..31 wrap instead of reading past the table.
    EXPECT_FALSE(IsWithinLayerCullDistance(parameters, 34, far));
}

TEST(CullingPredicates, SpheresReachingInsideEveryPlaneSetTheMaskAndOnlyTheMask)
{
    // The cube |x|, |y|, |z| <= 1.
    const Plane cube[6] = {{1, 0, 0, 1},  {-1, 0, 0, 1}, {0, 1, 0, 1},
                           {0, -1, 0, 1}, {0, 0, 1, 1},  {0, 0, -1, 1}};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        Sphere sphere;
        bool inside;
    };
    const Case cases[] = {
        {"centred", {{0, 0, 0}, 0.5f}, true},
        {"larger than the cube", {{0, 0, 0}, 10.0f}, true},
        {"straddling a face", {{1.5f, 0, 0}, 1.0f}, true},
        {"touching a face", {{3, 0, 0}, 2.0f}, true},
        {"just short of a face", {{3, 0, 0}, 1.99f}, false},
        // Planes are tested one at a time: a sphere off a corner that reaches
        // every face's plane is kept, as for boxes.
        {"off a corner, every face's plane reached", {{2, 2, 2}, 1.5f}, true},
        {"off a corner, one face's plane missed", {{2, 2, 2.6f}, 1.5f}, false},
        {"zero radius inside", {{0.9f, -0.9f, 0.9f}, 0.0f}, true},
        {"zero radius on a face", {{0, 1, 0}, 0.0f}, true},
        {"zero radius just outside", {{0, 0, -1.001f}, 0.0f}, false},
        {"far away", {{0, 0, 100}, 1.0f}, false},
        {"centre not a number", {{nan, 0, 0}, 1.0f}, false},
    };
    constexpr size_t kCount = sizeof(cases) / sizeof(cases[0]);
    Sphere spheres[kCount];
    for (size_t i = 0; i < kCount; ++i)
        spheres[i] = cases[i].sphere;

    // Bit 1 is the one culled; bits 0 and 3 belong to others and must survive.
    constexpr uint8_t kMask = 0x02;
    for (bool clearOutside : {false, true})
    {
        for (uint8_t before : {uint8_t(0x09), uint8_t(0x0B)})
        {
            std::vector<uint8_t> visibility(kCount, before);
            CullSpheresAgainstPlanes(spheres, kCount, cube, 6, visibility.data(), kMask, clearOutside);
            for (size_t i = 0; i < kCount; ++i)
            {
                const uint8_t expected = cases[i].inside ? uint8_t(before | kMask)
                                         : clearOutside  ? uint8_t(before & ~kMask)
                                                         : before;
                EXPECT_EQ(visibility[i], expected)
                    << cases[i].what << (clearOutside ? ", clearing" : ", not clearing") << ", before "
                    << int(before);
            }
        }
    }
}

TEST(CullingPredicates, SphereCullingWithoutSpheresOrPlanes)
{
    const Plane plane(1, 0, 0, 0);
    // No spheres: nothing is read or written, not even through null pointers.
    CullSpheresAgainstPlanes(nullptr, 0, &plane, 1, nullptr, 1, true);

    // No planes: every sphere, even one far away, is inside.
    const Sphere spheres[2] = {{{0, 0, 0}, 1.0f}, {{-1e6f, 0, 0}, 0.0f}};
    uint8_t visibility[2] = {0, 4};
    CullSpheresAgainstPlanes(spheres, 2, nullptr, 0, visibility, 1, true);
    EXPECT_EQ(visibility[0], 1);
    EXPECT_EQ(visibility[1], 5);
}
