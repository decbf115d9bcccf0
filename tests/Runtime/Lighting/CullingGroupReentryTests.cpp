#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/CullingGroup.h"
#include "Runtime/Lighting/CullingGroupUpdate.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Script callbacks that act on the groups while their events are delivered,
// groups whose spheres or bands change between culls, and a group large
// enough to fill every range job.
namespace
{
constexpr int32_t kCamera = 7;
// Keeps x >= 0.
const Plane kRightHalf{Vector3f(1.0f, 0.0f, 0.0f), 0.0f};
const CullingGroupView kView{kCamera, &kRightHalf, 1};

struct Delivery
{
    CullingGroup* group;
    std::vector<CullingGroupEvent> events;
};

std::vector<Delivery> g_Delivered;
std::function<void(CullingGroup&)> g_OnEvents;

void Record(CullingGroup& group, const CullingGroupEvent* events, int32_t count)
{
    g_Delivered.push_back({&group, std::vector<CullingGroupEvent>(events, events + count)});
    if (g_OnEvents)
    {
        // A callback that re-enters the update must not run itself again.
        std::function<void(CullingGroup&)> callback = std::move(g_OnEvents);
        g_OnEvents = nullptr;
        callback(group);
    }
}

class CullingGroupReentry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Delivered.clear();
        g_OnEvents = nullptr;
    }
    void TearDown() override { g_OnEvents = nullptr; }

    // One sphere that comes into view and one that leaves it.
    CullingGroup* AddAppearingAndHiding()
    {
        auto* group = new CullingGroup();
        group->targetCamera = kCamera;
        group->SetSpheres(m_AppearsAndHides, 2);
        group->state = {0x00, 0x80};
        group->previousState = {0x00, 0x80};
        m_List.Add(group);
        return group;
    }
    void Update() { UpdateCullingGroups(m_List, kView, &Record); }

    // Every event delivered to the group, in order.
    static std::vector<int32_t> IndicesFor(const CullingGroup* group)
    {
        std::vector<int32_t> indices;
        for (const Delivery& delivery : g_Delivered)
        {
            if (delivery.group != group)
                continue;
            for (const CullingGroupEvent& event : delivery.events)
                indices.push_back(event.index);
        }
        return indices;
    }

    Sphere m_AppearsAndHides[2] = {{Vector3f(5, 0, 0), 1}, {Vector3f(-5, 0, 0), 1}};
    CullingGroupList m_List;
};

// The first callback of the cull runs the whole update again, disposing the
// second group and making a new one from inside the inner delivery.
TEST_F(CullingGroupReentry, AnUpdateRunFromACallbackReportsEachChangeOnce)
{
    CullingGroup* first = AddAppearingAndHiding();
    CullingGroup* second = AddAppearingAndHiding();
    CullingGroup* third = AddAppearingAndHiding();
    CullingGroup* made = nullptr;
    g_OnEvents = [&](CullingGroup&) {
        g_OnEvents = [&](CullingGroup& inner) {
            m_List.Destroy(second);
            made = AddAppearingAndHiding();
            EXPECT_EQ(&inner, first);
        };
        Update();
    };
    Update();

    EXPECT_EQ(IndicesFor(first), (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(IndicesFor(second).empty());
    EXPECT_EQ(IndicesFor(third), (std::vector<int32_t>{0, 1}));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(IndicesFor(made).empty()) << "a group made during a delivery waits for the next cull";
    ASSERT_EQ(m_List.Count(), 3);

    g_Delivered.clear();
    Update();
    EXPECT_EQ(IndicesFor(made), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(g_Delivered.size(), 2u) << "only the new group had changes left";
}

// The callback of the first batch resizes its group's spheres.
TEST_F(CullingGroupReentry, ResizingTheSpheresInACallbackReportsOnlySpheresStillThere)
{
    struct Case
    {
        const char* name;
        int32_t countInCallback;
        std::vector<int32_t> thisCull;
        std::vector<int32_t> nextCull;
    };
    const Case cases[] = {
        {"shrunk below the hiding one", 1, {0}, {}},
        {"emptied", 0, {0}, {}},
        // The third sphere starts invisible in band 0, which it is.
        {"grown", 3, {0, 1}, {}},
    };
    Sphere three[3] = {m_AppearsAndHides[0], m_AppearsAndHides[1], {Vector3f(-9, 0, 0), 1}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        g_Delivered.clear();
        CullingGroup* group = AddAppearingAndHiding();
        g_OnEvents = [&](CullingGroup& target) { target.SetSpheres(three, test.countInCallback); };
        Update();
        EXPECT_EQ(IndicesFor(group), test.thisCull);
        g_Delivered.clear();
        Update();
        EXPECT_EQ(IndicesFor(group), test.nextCull);
        m_List.Destroy(group);
    }
}

TEST_F(CullingGroupReentry, ClearingTheBandsLeavesOnlyTheVisibleBit)
{
    static const float bands[] = {1.0f, 4.0f, 9.0f};
    CullingGroup* group = AddAppearingAndHiding();
    group->SetBandDistances(bands, 3);
    group->reportOnlyInBands = true;
    Update();
    ASSERT_EQ(group->state, (std::vector<uint8_t>{0x83, 0x03}));

    group->SetBandDistances(nullptr, 0);
    g_Delivered.clear();
    Update();

    EXPECT_EQ(group->state, (std::vector<uint8_t>{0x80, 0x00}));
    ASSERT_EQ(g_Delivered.size(), 2u) << "the band change is a change";
    EXPECT_EQ(g_Delivered[0].events[0].index, 0);
    EXPECT_EQ(g_Delivered[0].events[0].currentState, 0x80);
    EXPECT_EQ(g_Delivered[1].events[0].index, 1);
    EXPECT_EQ(g_Delivered[1].events[0].currentState, 0x00);
}

// Bands given out of order still count the thresholds a sphere passes.
TEST_F(CullingGroupReentry, UnsortedBandsCountThePassedThresholds)
{
    static const float unsorted[] = {9.0f, 1.0f, 4.0f};
    Sphere spheres[3] = {{Vector3f(0.5f, 0, 0), 0}, {Vector3f(1.5f, 0, 0), 0}, {Vector3f(2.5f, 0, 0), 0}};
    auto* group = new CullingGroup();
    group->targetCamera = kCamera;
    group->SetSpheres(spheres, 3);
    group->SetBandDistances(unsorted, 3);
    m_List.Add(group);
    Update();
    EXPECT_EQ(group->state, (std::vector<uint8_t>{0x80, 0x81, 0x82}));
}

TEST_F(CullingGroupReentry, AHundredThousandSpheresOnAllWorkersReportEveryNewlyVisibleOneFirst)
{
    constexpr int32_t kCount = 100000;
    std::vector<Sphere> spheres;
    spheres.reserve(kCount);
    for (int32_t i = 0; i < kCount; ++i)
        spheres.emplace_back(Vector3f(i % 3 == 0 ? 2.0f : -2.0f, 0, 0), 1.0f);
    auto* group = new CullingGroup();
    group->targetCamera = kCamera;
    group->SetSpheres(spheres.data(), kCount);
    m_List.Add(group);

    JobSystem::Create("Orvex Job System", "Worker Thread", 6);
    Update();
    DestroyJobSystem();

    // The invisible ones were invisible before: only the visible are news.
    ASSERT_EQ(g_Delivered.size(), 1u);
    const std::vector<CullingGroupEvent>& events = g_Delivered[0].events;
    ASSERT_EQ(events.size(), static_cast<size_t>((kCount + 2) / 3));
    for (size_t k = 0; k < events.size(); ++k)
        ASSERT_EQ(events[k].index, static_cast<int32_t>(3 * k)) << k;
    int32_t wrong = 0;
    for (int32_t i = 0; i < kCount; ++i)
        wrong += group->state[i] == (i % 3 == 0 ? 0x80 : 0x00) ? 0 : 1;
    EXPECT_EQ(wrong, 0);
}
} // namespace
