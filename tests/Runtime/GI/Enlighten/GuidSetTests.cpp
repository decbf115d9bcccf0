/*
 * Pins down a set of 128-bit hashes: duplicates are dropped, iteration is ordered, and two sets
 * can be compared by a combined hash or by a two-sided difference. Keys are built from small
 * integers so the expected order can be read off directly. The last test stores whole records in
 * the same container and shows that their key alone decides identity.
 */
#include "Runtime/GI/Enlighten/GuidSet.h"

#include <gtest/gtest.h>

namespace
{
Hash128 H(uint64_t first, uint64_t second = 0)
{
    Hash128 hash;
    hash.u64[0] = first;
    hash.u64[1] = second;
    return hash;
}

struct LightRecord
{
    Hash128 hash;
    int32_t instanceID;
};

// Nothing here calls this overload; the set template has to find it by argument-dependent lookup,
// so it must stay in the namespace of LightRecord.
const Hash128& GuidSetKey(const LightRecord& record)
{
    return record.hash;
}
} // namespace

TEST(GuidSet, MembersInAnyOrderHaveOneCombinedHashAndNoDifference)
{
    GuidSet a, b;
    for (uint64_t v : {5, 1, 9, 1})
        a.Insert(H(v));
    for (uint64_t v : {9, 5, 1})
        b.Insert(H(v));
    EXPECT_EQ(a.CombinedHash(), b.CombinedHash());
    EXPECT_TRUE(a.Equal(b));
    dynamic_array<Hash128> onlyB, onlyA;
    EXPECT_EQ(a.Difference(b, onlyB, onlyA), 0u);
    EXPECT_TRUE(onlyA.empty() && onlyB.empty());
    EXPECT_EQ(a.size(), 3u) << "duplicates dropped";

    GuidSet empty;
    EXPECT_NE(a.CombinedHash(), empty.CombinedHash());
}

TEST(GuidSet, DifferenceListsWhatEachSideLacksInOrder)
{
    GuidSet loaded, requested;
    for (uint64_t v : {4, 2, 8})
        loaded.Insert(H(v));
    for (uint64_t v : {8, 3, 1})
        requested.Insert(H(v));
    dynamic_array<Hash128> onlyRequested, onlyLoaded;
    // The return value counts both sides: 1 and 3 are missing from loaded, 2 and 4 from requested,
    // and the shared 8 is in neither list. The first output list receives what the argument has
    // and the callee lacks.
    EXPECT_EQ(loaded.Difference(requested, onlyRequested, onlyLoaded), 4u);
    ASSERT_EQ(onlyRequested.size(), 2u);
    EXPECT_EQ(onlyRequested[0], H(1));
    EXPECT_EQ(onlyRequested[1], H(3));
    ASSERT_EQ(onlyLoaded.size(), 2u);
    EXPECT_EQ(onlyLoaded[0], H(2));
    EXPECT_EQ(onlyLoaded[1], H(4));
}

TEST(GuidSet, OrdersByTheFirstHalfThenTheSecond)
{
    GuidSet set;
    // H(2, 0) goes in first and has the smallest second half, yet must come out last because the
    // first half decides.
    set.Insert(H(2, 0));
    set.Insert(H(1, 9));
    set.Insert(H(1, 3));
    std::vector<Hash128> order(set.begin(), set.end());
    EXPECT_EQ(order, (std::vector<Hash128>{H(1, 3), H(1, 9), H(2, 0)}));
}

TEST(GuidSet, ErasingTheFirstLeavesItUnsortedAndLookupsSortAgain)
{
    GuidSet set;
    for (uint64_t v : {3, 1, 2})
        set.Insert(H(v));
    // Sorting first makes H(1) the front element, which is the erase position this test is about.
    set.Sort();
    set.Erase(H(1));
    EXPECT_TRUE(set.IsUnsorted());
    EXPECT_TRUE(set.Contains(H(2)));
    EXPECT_TRUE(set.Contains(H(3)));
    EXPECT_FALSE(set.Contains(H(1)));
    Hash128 before = set.CombinedHash();
    set.Erase(H(7));
    EXPECT_EQ(set.CombinedHash(), before) << "an absent key changes nothing";
}

TEST(GuidSet, RecordsAreKeyedByTheirHashAndKeepTheFirstOfEqualKeys)
{
    GuidSetOf<LightRecord> lights;
    lights.Insert({H(7), 100});
    lights.Insert({H(3), 200});
    lights.Insert({H(7), 300});
    ASSERT_EQ(lights.size(), 2u);
    // The third insert repeats key 7 with another instance ID and is dropped, so the lookup finds
    // 100 and not 300.
    EXPECT_EQ(lights.Find(H(7))->instanceID, 100);

    GuidSet keys;
    keys.Insert(H(3));
    keys.Insert(H(7));
    // Equal to a set of bare keys, so the instance IDs have no part in the combined hash.
    EXPECT_EQ(lights.CombinedHash(), keys.CombinedHash());
}
