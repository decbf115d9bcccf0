/*
 * Checks the sort of shadow casters, which splits its work over jobs, against std::sort, and
 * checks the rounding of depths into sort keys. Lists are made from fixed seeds, sorted in place
 * and compared by key. Equal items are checked separately: their order may differ from std::sort
 * but must not depend on the number of workers.
 */
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/Shadows/ShadowCasterSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
// Few distinct pass keys and depths, as a shadowed frame has: many ties.
std::vector<ShadowSortItem> MakeItems(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<uint32_t> pass(0, 7);
    std::uniform_int_distribution<uint32_t> depth(0, 0x3FFF);
    std::vector<ShadowSortItem> items(count);
    // Pass keys take 16 values: 0 to 7, with the top bit also set on every fifth item. The last
    // two fields follow from i alone, so items with equal keys can still be told apart.
    for (size_t i = 0; i < count; ++i)
        items[i] = {depth(random), pass(random) | (i % 5 == 0 ? 0x80000000u : 0u), static_cast<uint32_t>(i),
                    static_cast<uint32_t>(i * 3)};
    return items;
}

// Compares only the two keys, because std::sort may leave equal items in another order. The
// four-iterator form of std::equal also fails when the lengths differ.
bool SameKeys(const std::vector<ShadowSortItem>& a, const std::vector<ShadowSortItem>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const ShadowSortItem& x, const ShadowSortItem& y)
                      { return x.passKey == y.passKey && x.sortKey == y.sortKey; });
}

class ShadowCasterSortTest : public ::testing::TestWithParam<int32_t>
{
protected:
    void SetUp() override { JobSystem::Create("Orvex Job System", "Worker Thread", GetParam()); }
    void TearDown() override { DestroyJobSystem(); }
};

TEST_P(ShadowCasterSortTest, JobsFollowTheItemCountAndTheOrderIsThatOfAFullSort)
{
    struct Case
    {
        size_t count;
        int32_t jobs;
    };
    // Below 64 items no job is used. From 64 each doubling shown adds one, so 256, two doublings
    // up, gives 3, and the count stops at 4. The figures hold with and without workers, and 0
    // items must be accepted although data() may then be null.
    const Case cases[] = {{0, 0},   {1, 0},   {31, 0},  {63, 0},  {64, 1},
                          {127, 1}, {128, 2}, {256, 3}, {512, 4}, {100000, 4}};
    for (const Case& c : cases)
    {
        std::vector<ShadowSortItem> items = MakeItems(c.count, static_cast<uint32_t>(c.count));
        std::vector<ShadowSortItem> expected = items;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(SortShadowItems(items.data(), items.size()), c.jobs) << c.count << " items";
        EXPECT_TRUE(SameKeys(items, expected)) << c.count << " items";
    }
}

TEST_P(ShadowCasterSortTest, OrderedRunsAndEqualItemsStillSort)
{
    // Ordered, reversed and constant lists are where a poor pivot or a
    // partition that cannot split equal items loops or degrades.
    std::vector<ShadowSortItem> ascending = MakeItems(5000, 3);
    std::sort(ascending.begin(), ascending.end());
    std::vector<ShadowSortItem> descending(ascending.rbegin(), ascending.rend());
    std::vector<ShadowSortItem> constant(5000, ShadowSortItem{7, 1, 0, 0});
    for (std::vector<ShadowSortItem>* items : {&ascending, &descending, &constant})
    {
        // Copied before the call, since the list is sorted in place.
        std::vector<ShadowSortItem> expected = *items;
        std::sort(expected.begin(), expected.end());
        SortShadowItems(items->data(), items->size());
        EXPECT_TRUE(SameKeys(*items, expected));
    }
}

TEST_P(ShadowCasterSortTest, TheOrderOfEqualItemsIsTheSameWithoutWorkers)
{
    std::vector<ShadowSortItem> withWorkers = MakeItems(20000, 11);
    std::vector<ShadowSortItem> alone = withWorkers;
    // The call returns only when the list is sorted, so the job system can be destroyed right
    // after it.
    SortShadowItems(withWorkers.data(), withWorkers.size());
    DestroyJobSystem();
    JobSystem::Create("Orvex Job System", "Worker Thread", 0);
    SortShadowItems(alone.data(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i)
        ASSERT_EQ(withWorkers[i].casterIndex, alone[i].casterIndex) << "item " << i;
}

INSTANTIATE_TEST_SUITE_P(Workers, ShadowCasterSortTest, ::testing::Values(0, -1));

TEST(ShadowCasterDepth, DepthsClampToTheFourteenBitRange)
{
    EXPECT_EQ(QuantizeShadowCasterDepth(-0.5f), 0u);
    EXPECT_EQ(QuantizeShadowCasterDepth(0.0f), 0u);
    // The scale is 16383, the largest 14-bit value, and fractions are cut off: 0.5 x 16383 =
    // 8191.5 becomes 8191. Values outside 0 to 1 are clamped first, so -0.5 gives 0 and 3 gives
    // 16383.
    EXPECT_EQ(QuantizeShadowCasterDepth(0.5f), 8191u);
    EXPECT_EQ(QuantizeShadowCasterDepth(1.0f), 16383u);
    EXPECT_EQ(QuantizeShadowCasterDepth(3.0f), 16383u);
}
} // namespace
