#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/CullingGroup.h"
#include "Runtime/Lighting/CullingGroupUpdate.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
constexpr int32_t kCamera = 7;
constexpr int32_t kOtherCamera = 9;

// One plane keeping x >= 0: a sphere reaching x >= 0 is visible.
const Plane kRightHalf{Vector3f(1.0f, 0.0f, 0.0f), 0.0f};

struct Delivered
{
    CullingGroup* group;
    std::vector<CullingGroupEvent> events;
};

// What the sender saw, and a hook the test uses to act inside a callback.
std::vector<Delivered> g_Delivered;
std::function<void(CullingGroup&)> g_OnEvents;

void RecordEvents(CullingGroup& group, const CullingGroupEvent* events, int32_t count)
{
    g_Delivered.push_back({&group, std::vector<CullingGroupEvent>(events, events + count)});
    if (g_OnEvents)
        g_OnEvents(group);
}

class CullingGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Delivered.clear();
        g_OnEvents = nullptr;
    }
    void TearDown() override { g_OnEvents = nullptr; }

    CullingGroup* AddGroup(const std::vector<Sphere>& spheres, int32_t camera)
    {
        m_Spheres.push_back(spheres);
        auto* group = new CullingGroup();
        group->targetCamera = camera;
        group->SetSpheres(m_Spheres.back().data(), static_cast<int32_t>(spheres.size()));
        m_List.Add(group);
        return group;
    }
    void Update(int32_t camera = kCamera)
    {
        const CullingGroupView view{camera, &kRightHalf, 1};
        UpdateCullingGroups(m_List, view, &RecordEvents);
    }

    std::vector<std::vector<Sphere>> m_Spheres{};
    CullingGroupList m_List;
};

TEST_F(CullingGroupTest, RemovingTheMiddleOfThreeMovesTheLastIntoItsSlot)
{
    CullingGroup* a = AddGroup({}, kCamera);
    CullingGroup* b = AddGroup({}, kCamera);
    CullingGroup* c = AddGroup({}, kCamera);
    m_List.Destroy(b);
    ASSERT_EQ(m_List.Count(), 2);
    EXPECT_EQ(m_List[0], a);
    EXPECT_EQ(m_List[1], c);
    EXPECT_EQ(c->listIndex, 1);
    EXPECT_EQ(a->listIndex, 0);
}

TEST_F(CullingGroupTest, WithoutBandsTheStateIsOnlyTheVisibleBit)
{
    CullingGroup* group = AddGroup({{Vector3f(5, 0, 0), 1}, {Vector3f(-5, 0, 0), 1}, {Vector3f(-0.5f, 0, 0), 1}},
                                   kCamera);
    Update();
    EXPECT_EQ(group->state, (std::vector<uint8_t>{0x80, 0x00, 0x80}));
}

// Bands at distances 2 and 4 from the origin (stored squared); the distance
// counted is |centre|^2 - radius^2.
TEST_F(CullingGroupTest, BandIsTheCountOfThresholdsPassed)
{
    static const float bands[] = {4.0f, 16.0f};
    struct Case
    {
        Vector3f centre;
        float radius;
        bool reportOnlyInBands;
        uint8_t expected;
    };
    const Case cases[] = {
        {Vector3f(1, 0, 0), 0.0f, false, 0x80},  // inside the first band
        {Vector3f(3, 0, 0), 0.0f, false, 0x81},  // 9 > 4
        {Vector3f(3, 0, 0), 2.5f, false, 0x80},  // 9 - 6.25 < 4: the radius reaches in
        {Vector3f(5, 0, 0), 0.0f, false, 0x02},  // past the last band: hidden
        {Vector3f(5, 0, 0), 0.0f, true, 0x82},   // unless only bands are reported
        {Vector3f(-3, 0, 0), 0.0f, true, 0x01},  // outside the planes
        {Vector3f(2, 0, 0), 0.0f, false, 0x80},  // on a threshold is not past it
    };
    for (const Case& test : cases)
    {
        CullingGroupList list;
        CullingGroup* group = new CullingGroup();
        const Sphere sphere(test.centre, test.radius);
        group->targetCamera = kCamera;
        group->SetSpheres(&sphere, 1);
        group->SetBandDistances(bands, 2);
        group->reportOnlyInBands = test.reportOnlyInBands;
        list.Add(group);
        const CullingGroupView view{kCamera, &kRightHalf, 1};
        UpdateCullingGroups(list, view, &RecordEvents);
        EXPECT_EQ(group->state[0], test.expected) << test.centre.x << " r " << test.radius;
    }
}

TEST_F(CullingGroupTest, AGroupOfAnotherCameraGetsBandsOnlyAndNoEvents)
{
    static const float bands[] = {4.0f};
    CullingGroup* group = AddGroup({{Vector3f(1, 0, 0), 0}, {Vector3f(-3, 0, 0), 0}}, kOtherCamera);
    group->SetBandDistances(bands, 1);
    group->reportOnlyInBands = true;
    group->state = {0x80, 0x80}; // visible from its own camera's last cull
    Update(kCamera);
    // The second sphere is outside this camera's planes, yet keeps the
    // visibility its own camera gave it; only its band moves.
    EXPECT_EQ(group->state, (std::vector<uint8_t>{0x80, 0x81}));
    EXPECT_TRUE(g_Delivered.empty());
}

TEST_F(CullingGroupTest, NewlyVisibleComeFirstAndOtherChangesSecond)
{
    CullingGroup* group = AddGroup({{Vector3f(5, 0, 0), 1}, {Vector3f(-5, 0, 0), 1}}, kCamera);
    group->state = {0x00, 0x80};
    group->previousState = {0x00, 0x80};
    Update();
    ASSERT_EQ(g_Delivered.size(), 2u);
    ASSERT_EQ(g_Delivered[0].events.size(), 1u);
    EXPECT_EQ(g_Delivered[0].events[0].index, 0);
    EXPECT_EQ(g_Delivered[0].events[0].previousState, 0x00);
    EXPECT_EQ(g_Delivered[0].events[0].currentState, 0x80);
    ASSERT_EQ(g_Delivered[1].events.size(), 1u);
    EXPECT_EQ(g_Delivered[1].events[0].index, 1);
    EXPECT_EQ(g_Delivered[1].events[0].currentState, 0x00);

    g_Delivered.clear();
    Update();
    EXPECT_TRUE(g_Delivered.empty()) << "an unchanged state is reported again";
}

// Spread over enough spheres that the update splits into several ranges:
// each sphere's state must come from its own group and position.
TEST_F(CullingGroupTest, SpheresOfManyGroupsAcrossRangesGetTheirOwnStates)
{
    std::vector<CullingGroup*> groups;
    for (int g = 0; g < 3; ++g)
    {
        std::vector<Sphere> spheres;
        for (int i = 0; i < 700; ++i)
            spheres.emplace_back(Vector3f((i + g) % 2 == 0 ? 3.0f : -3.0f, 0, 0), 1.0f);
        groups.push_back(AddGroup(spheres, kCamera));
    }
    JobSystem::Create("Orvex Job System", "Worker Thread", 3);
    ASSERT_GT(CalculateJobCountForRange(3 * 700, 256), 2u) << "the ranges must cut through the groups";
    Update();
    DestroyJobSystem();
    for (int g = 0; g < 3; ++g)
    {
        for (int i = 0; i < 700; ++i)
            ASSERT_EQ(groups[g]->state[i], (i + g) % 2 == 0 ? 0x80 : 0x00) << "group " << g << " sphere " << i;
    }
}

// A callback may dispose its own group or a later one: the later one is
// skipped, the disposed ones get no second batch, and nothing freed is read.
TEST_F(CullingGroupTest, DisposingGroupsInsideACallbackStopsTheirEvents)
{
    const std::vector<Sphere> appearsAndHides = {{Vector3f(5, 0, 0), 1}, {Vector3f(-5, 0, 0), 1}};
    CullingGroup* first = AddGroup(appearsAndHides, kCamera);
    CullingGroup* second = AddGroup(appearsAndHides, kCamera);
    CullingGroup* third = AddGroup(appearsAndHides, kCamera);
    for (CullingGroup* group : {first, second, third})
    {
        group->state = {0x00, 0x80};
        group->previousState = {0x00, 0x80};
    }
    g_OnEvents = [&](CullingGroup& group) {
        if (&group == first)
        {
            m_List.Destroy(first);
            m_List.Destroy(second);
        }
    };
    Update();
    ASSERT_EQ(g_Delivered.size(), 3u);
    EXPECT_EQ(g_Delivered[0].group, first);
    EXPECT_EQ(g_Delivered[1].group, third);
    EXPECT_EQ(g_Delivered[2].group, third);
    ASSERT_EQ(m_List.Count(), 1);
    EXPECT_EQ(m_List[0], third);
}
} // namespace
