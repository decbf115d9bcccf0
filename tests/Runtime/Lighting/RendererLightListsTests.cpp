/*
 * Checks which lights each renderer is given and in what order, with the job system created for
 * different worker counts. Tests describe boxes and visible lights, schedule the lists, complete
 * the fence where work may still be running, and then read the result. The result is one shared
 * entry array plus offsets: a renderer's lights lie between its own offset and the next one.
 * Expected orders are written out or computed with a stable sort, so they do not depend on the
 * worker count.
 */
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/RendererLightLists.h"
#include "tests/Runtime/Lighting/VisibleLightsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
// The test parameter is the worker count given to the job system, which is created and destroyed
// around each test.
class RendererLightListsTest : public ::testing::TestWithParam<int32_t>
{
protected:
    void SetUp() override { JobSystem::Create("Orvex Job System", "Worker Thread", GetParam()); }
    void TearDown() override { DestroyJobSystem(); }

    // World bounds, local bounds and matrix describe the same box and must agree: the matrix is a
    // pure translation, so local bounds around the origin land on the world bounds. A centre of
    // (2, 0, 0) with the default half size covers x from 1.5 to 2.5.
    static LightListRenderer Box(const Vector3f& center, float halfSize = 0.5f, int32_t layer = 0)
    {
        LightListRenderer renderer;
        renderer.worldBounds = AABB(center, Vector3f(halfSize, halfSize, halfSize));
        renderer.localBounds = AABB(Vector3f(0, 0, 0), Vector3f(halfSize, halfSize, halfSize));
        renderer.worldMatrix.SetTranslate(center);
        renderer.layer = layer;
        return renderer;
    }

    // The range is kept in the light data, in the visible light and in its bounds, and the three
    // must match for culling to be consistent. Callers write through the returned reference before
    // they add another light.
    static VisibleLight& AddPoint(TestVisibleLights& lights, const Vector3f& position, float range)
    {
        VisibleLight& light = lights.Add(kLightPoint, 0, position);
        light.lightData->m_Range = range;
        light.range = range;
        light.bounds = AABB(position, Vector3f(range, range, range));
        return light;
    }

    // Completes the fence before returning, so callers can read the lists at once. The 1 is the
    // rendering path.
    static RendererLightLists Build(const std::vector<LightListRenderer>& renderers,
                                    const VisibleLightList& lights)
    {
        RendererLightLists lists;
        JobFence fence;
        ScheduleRendererLightLists(fence, 1, renderers, lights, lists);
        CompleteJobFence(fence);
        return lists;
    }

    // With offsets {0, 2, 5}, renderer 1 owns entries 2, 3 and 4. Equal offsets give an empty
    // list. The offsets must not be empty, because the element after the renderer's own is read
    // too.
    static std::vector<int32_t> LightsOf(const RendererLightLists& lists, size_t renderer)
    {
        std::vector<int32_t> indices;
        for (uint32_t e = lists.offsets[renderer]; e < lists.offsets[renderer + 1]; ++e)
            indices.push_back(lists.entries[e].lightIndex);
        return indices;
    }
};

TEST_P(RendererLightListsTest, LightsAreRankedByBiasShadowsAndDistance)
{
    TestVisibleLights lights;
    VisibleLight& sun = lights.Add(kLightDirectional); // importance 1
    VisibleLight& shadowedSun = lights.Add(kLightDirectional);
    shadowedSun.lightData->m_Shadows.m_Type = 1; // 16
    VisibleLight& forced = AddPoint(lights, Vector3f(0, 0, 3), 10.0f);
    forced.renderMode = 1;
    VisibleLight& vertexOnly = AddPoint(lights, Vector3f(0, 0, 1), 10.0f);
    vertexOnly.renderMode = 2;
    AddPoint(lights, Vector3f(0, 0, 50), 5.0f).importance = 100.0f; // out of range
    (void)sun;
    const RendererLightLists lists = Build({Box(Vector3f(0, 0, 0))}, lights.list);
    ASSERT_EQ(lists.offsets.size(), 2u);
    // Indices follow the order in which the lights were added. Render mode 1 comes first and mode
    // 2 last, even though the mode 2 light is the nearer of the two; in between, the shadowed
    // sun's 16 beats the plain sun's 1. Light 4 is missing despite its importance of 100: it
    // reaches from z 50 down to 45, far from the box.
    EXPECT_EQ(LightsOf(lists, 0), (std::vector<int32_t>{2, 1, 0, 3}));
    EXPECT_FLOAT_EQ(lists.entries[1].importance, 16.0f);
}

TEST_P(RendererLightListsTest, APointLightMustReachTheBoxNotOnlyItsBounds)
{
    TestVisibleLights lights;
    // The boxes overlap at the corner, the sphere stays short of it.
    AddPoint(lights, Vector3f(0, 0, 0), 1.0f);
    // The box's nearest corner is (0.9, 0.9, 0.9), inside the light's bounds, which end at 1. Its
    // distance from the light is about 1.56, more than the range of 1.
    const RendererLightLists lists = Build({Box(Vector3f(1.4f, 1.4f, 1.4f), 0.5f)}, lights.list);
    EXPECT_TRUE(LightsOf(lists, 0).empty());
}

TEST_P(RendererLightListsTest, ManyRenderersGiveTheSameListsWithAnyNumberOfWorkers)
{
    TestVisibleLights lights;
    lights.Add(kLightDirectional);
    for (int i = 0; i < 20; ++i)
        AddPoint(lights, Vector3f(static_cast<float>(i * 3), 0, 0), 4.0f + static_cast<float>(i % 3));
    std::vector<LightListRenderer> renderers;
    for (int i = 0; i < 2000; ++i)
        renderers.push_back(
            Box(Vector3f(static_cast<float>(i % 70), static_cast<float>(i % 5), 0), 0.5f, i % 3));
    // Index 0 is the directional light, so index 5 is the point light made with i = 4, at x = 12
    // with range 5.
    lights.list.lights[5].cullingMask = 1; // layer 0 only
    const RendererLightLists lists = Build(renderers, lights.list);
    ASSERT_EQ(lists.offsets.size(), renderers.size() + 1);
    EXPECT_EQ(lists.offsets.back(), lists.entries.size());
    // The first lists are finished, as Build waited for them, so the job system can be replaced.
    // TearDown destroys the new one.
    DestroyJobSystem();
    JobSystem::Create("Orvex Job System", "Worker Thread", 0);
    const RendererLightLists inline_ = Build(renderers, lights.list);
    // Offsets and importances are compared exactly: splitting the work differently must not change
    // a single entry.
    EXPECT_EQ(lists.offsets, inline_.offsets);
    ASSERT_EQ(lists.entries.size(), inline_.entries.size());
    for (size_t e = 0; e < lists.entries.size(); ++e)
    {
        EXPECT_EQ(lists.entries[e].lightIndex, inline_.entries[e].lightIndex);
        EXPECT_EQ(lists.entries[e].importance, inline_.entries[e].importance);
    }
    // Renderer 82 sits at the light's position, but on layer 1.
    const std::vector<int32_t> nearLight = LightsOf(lists, 82);
    // Renderer 82 is at (12, 2, 0) on layer 1, well within the range of light 5, so the culling
    // mask alone keeps that light out. Light 6 at x = 15 with range 6 has no such mask and is
    // listed.
    EXPECT_EQ(std::count(nearLight.begin(), nearLight.end(), 5), 0);
    EXPECT_EQ(std::count(nearLight.begin(), nearLight.end(), 6), 1);
}

// Lights of equal importance keep their order among the visible lights,
// however many touch the renderer. The lists are built twice into the same
// storage: the second build shows nothing of the first.
TEST_P(RendererLightListsTest, EqualImportancesKeepTheLightOrderInShortAndLongLists)
{
    // Declared outside the loop so that each count builds over the offsets and entries of the one
    // before.
    RendererLightLists reused;
    for (const int count : {1, 5, 32, 33, 40})
    {
        TestVisibleLights lights;
        for (int i = 0; i < count; ++i)
            lights.Add(kLightDirectional);
        std::vector<int32_t> expected;
        for (int i = 0; i < count; ++i)
        {
            // Gives repeating importances 0, 3, 2, 1, 0 and so on. For five lights the order is 1,
            // 2, 3, 0, 4: lights 0 and 4 tie at zero and stay in index order.
            lights.list.lights[static_cast<size_t>(i)].importance = static_cast<float>((i * 7) % 4);
            expected.push_back(i);
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](int32_t a, int32_t b) { return (a * 7) % 4 > (b * 7) % 4; });
        // Two renderers that both get every directional light, so the second list has to start
        // where the first ends: offsets {0, 5, 10} for five lights.
        const std::vector<LightListRenderer> renderers{Box(Vector3f(0, 0, 0)), Box(Vector3f(2, 0, 0))};
        JobFence fence;
        ScheduleRendererLightLists(fence, 1, renderers, lights.list, reused);
        CompleteJobFence(fence);
        const RendererLightLists fresh = Build(renderers, lights.list);
        for (size_t renderer = 0; renderer < renderers.size(); ++renderer)
        {
            EXPECT_EQ(LightsOf(fresh, renderer), expected) << count << " lights";
            EXPECT_EQ(LightsOf(reused, renderer), expected) << count << " lights, built again";
        }
        EXPECT_EQ(reused.offsets, fresh.offsets) << count;
    }
}

// A light of NaN importance (a script may give a light a NaN colour or
// intensity) ranks after every other, and the others stay most important
// first, in short and long lists.
TEST_P(RendererLightListsTest, ALightOfNaNImportanceRanksLast)
{
    for (const int count : {3, 40})
    {
        TestVisibleLights lights;
        for (int i = 0; i < count; ++i)
            lights.Add(kLightDirectional);
        // Light 1 gets the NaN. With three lights the importances are 0, NaN and 2, and the
        // expected order is 2, 0, 1.
        const auto importanceOf = [](int i)
        { return i == 1 ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(i % 5); };
        std::vector<int32_t> expected;
        for (int i = 0; i < count; ++i)
        {
            lights.list.lights[static_cast<size_t>(i)].importance = importanceOf(i);
            // The NaN light is left out of the sort and appended afterwards. Comparisons with NaN
            // are false, which would break the ordering std::stable_sort requires.
            if (i != 1)
                expected.push_back(i);
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int32_t a, int32_t b) { return importanceOf(a) > importanceOf(b); });
        expected.push_back(1);
        const RendererLightLists lists = Build({Box(Vector3f(0, 0, 0))}, lights.list);
        EXPECT_EQ(LightsOf(lists, 0), expected) << count << " lights";
    }
}

TEST_P(RendererLightListsTest, NothingIsScheduledWithoutRenderersOrLights)
{
    TestVisibleLights lights;
    RendererLightLists lists;
    JobFence fence;
    // One renderer but no lights: the offsets stay empty instead of becoming {0, 0}, so a reader
    // has to check for that before indexing them.
    ScheduleRendererLightLists(fence, 1, {Box(Vector3f(0, 0, 0))}, lights.list, lists);
    EXPECT_TRUE(fence.IsEmpty());
    EXPECT_TRUE(lists.offsets.empty());
}

// Lists that make one block are built at once: a worker would only add the
// hand-over and the wait for it.
TEST_P(RendererLightListsTest, AFewRenderersAreListedBeforeTheCallReturns)
{
    TestVisibleLights lights;
    lights.Add(kLightDirectional);
    RendererLightLists lists;
    JobFence fence;
    ScheduleRendererLightLists(fence, 1,
                               {Box(Vector3f(0, 0, 0)), Box(Vector3f(3, 0, 0)), Box(Vector3f(6, 0, 0))},
                               lights.list, lists);
    // The fence is not completed here on purpose: it must already be empty and the lists readable,
    // also when the job system has workers.
    EXPECT_TRUE(fence.IsEmpty());
    ASSERT_EQ(lists.offsets.size(), 4u);
    for (size_t renderer = 0; renderer < 3; ++renderer)
        EXPECT_EQ(LightsOf(lists, renderer), std::vector<int32_t>{0}) << renderer;
}

// Runs each test above once per value, with the same expectations for both.
INSTANTIATE_TEST_SUITE_P(Workers, RendererLightListsTest, ::testing::Values(0, -1));
} // namespace
