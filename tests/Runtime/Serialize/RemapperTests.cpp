#include "Runtime/Serialize/Remapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <vector>

using ::testing::ElementsAre;

namespace
{
SerializedObjectIdentifier Id(int32_t file, int64_t localID)
{
    return SerializedObjectIdentifier{file, localID};
}

SerializedObjectIdentifier Lookup(const Remapper& remapper, int32_t instanceID)
{
    SerializedObjectIdentifier identifier;
    remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier);
    return identifier;
}

// Maps throwaway identifiers of file 0 until the highest id is reached.
void AdvanceTo(Remapper& remapper, int32_t highest)
{
    for (int64_t local = 1000000; remapper.GetHighestInstanceID() < highest; ++local)
        remapper.GetOrCreateInstanceID(Id(0, local));
}

TEST(Remapper, HandsOutAscendingEvenIdsOncePerIdentifier)
{
    Remapper remapper;
    EXPECT_EQ(remapper.GetOrCreateInstanceID(Id(1, 5)), 2);
    EXPECT_EQ(remapper.GetOrCreateInstanceID(Id(1, 6)), 4);
    EXPECT_EQ(remapper.GetOrCreateInstanceID(Id(1, 5)), 2);
    EXPECT_EQ(remapper.GetOrCreateInstanceID(Id(-1, 5)), 0);
    EXPECT_EQ(Lookup(remapper, 4), Id(1, 6));
    SerializedObjectIdentifier unknown{3, 3};
    EXPECT_FALSE(remapper.InstanceIDToSerializedObjectIdentifier(6, unknown));
    EXPECT_EQ(unknown, Id(-1, 0));
}

TEST(Remapper, LocalIdsKeepAllSixtyFourBits)
{
    Remapper remapper;
    const int32_t low = remapper.GetOrCreateInstanceID(Id(1, 7));
    const int32_t high = remapper.GetOrCreateInstanceID(Id(1, (int64_t{1} << 40) + 7));
    EXPECT_NE(low, high);
    EXPECT_EQ(Lookup(remapper, high), Id(1, (int64_t{1} << 40) + 7));
}

TEST(Remapper, RaisingTheFloorMovesOnlyALowerHighest)
{
    Remapper remapper;
    AdvanceTo(remapper, 346);
    remapper.RaiseHighestInstanceID(Remapper::kGlobalManagersInstanceIDFloor);
    EXPECT_EQ(remapper.GetOrCreateInstanceID(Id(2, 1)), 10002);

    Remapper later;
    AdvanceTo(later, 12000);
    later.RaiseHighestInstanceID(Remapper::kGlobalManagersInstanceIDFloor);
    EXPECT_EQ(later.GetOrCreateInstanceID(Id(2, 1)), 12002);
}

TEST(Remapper, RunningOutOfPositiveIdsNamesNothing)
{
    Remapper remapper;
    remapper.RaiseHighestInstanceID(INT_MAX - 3);
    EXPECT_EQ(remapper.GetOrCreateInstanceID(Id(1, 1)), INT_MAX - 1);
    EXPECT_EQ(remapper.GetOrCreateInstanceID(Id(1, 2)), 0);
    EXPECT_EQ(remapper.GetOrCreateInstanceID(Id(1, 1)), INT_MAX - 1);
    EXPECT_FALSE(remapper.ReserveInstanceIDRange(1, 0));
}

TEST(Remapper, ReservedRangeIsArithmeticAndLeavesOutsidersToTheMaps)
{
    Remapper remapper;
    AdvanceTo(remapper, 98);
    const size_t mappedBefore = remapper.GetMappedCount();
    ASSERT_TRUE(remapper.ReserveInstanceIDRange(5, 10));
    EXPECT_EQ(remapper.GetOrCreateInstanceID(Id(5, 7)), 114);
    EXPECT_EQ(Lookup(remapper, 114), Id(5, 7));
    EXPECT_EQ(remapper.GetMappedCount(), mappedBefore);
    // Odd ids inside the range name nothing.
    EXPECT_FALSE(remapper.IsMapped(115));

    // Outside 0..10 the file's local ids get ordinary ids past the range.
    const int32_t negative = remapper.GetOrCreateInstanceID(Id(5, -1));
    const int32_t beyond = remapper.GetOrCreateInstanceID(Id(5, 11));
    EXPECT_EQ(negative, 122);
    EXPECT_EQ(beyond, 124);
    EXPECT_EQ(Lookup(remapper, negative), Id(5, -1));
    EXPECT_EQ(Lookup(remapper, beyond), Id(5, 11));

    EXPECT_FALSE(remapper.ReserveInstanceIDRange(6, 1));
    remapper.ClearInstanceIDRange();
    EXPECT_FALSE(remapper.IsMapped(114));
    EXPECT_EQ(Lookup(remapper, negative), Id(5, -1));
}

TEST(Remapper, RangeThatWouldLeaveThePositiveIdsIsRefused)
{
    struct Case
    {
        int64_t highestLocalID;
        bool accepted;
    };
    for (const Case& c : {Case{-1, false}, Case{int64_t{1} << 40, false}, Case{INT_MAX / 2 - 2, false},
                          Case{INT_MAX / 2 - 3, true}, Case{0, true}})
    {
        SCOPED_TRACE(c.highestLocalID);
        Remapper remapper;
        AdvanceTo(remapper, 4);
        EXPECT_EQ(remapper.ReserveInstanceIDRange(3, c.highestLocalID), c.accepted);
        EXPECT_EQ(remapper.HasInstanceIDRange(), c.accepted);
        if (!c.accepted)
        {
            EXPECT_EQ(remapper.GetHighestInstanceID(), 4);
        }
    }
}

TEST(Remapper, RemoveFileForgetsItsObjectsInLocalIdOrder)
{
    Remapper remapper;
    const int32_t zero = remapper.GetOrCreateInstanceID(Id(1, 0));
    const int32_t other = remapper.GetOrCreateInstanceID(Id(2, 0));
    const int32_t minusOne = remapper.GetOrCreateInstanceID(Id(1, -1));
    const int32_t big = remapper.GetOrCreateInstanceID(Id(1, int64_t{1} << 40));
    std::vector<int32_t> removed;
    remapper.RemoveFile(1, removed);
    EXPECT_THAT(removed, ElementsAre(minusOne, zero, big));
    for (int32_t id : removed)
        EXPECT_FALSE(remapper.IsMapped(id));
    EXPECT_TRUE(remapper.IsMapped(other));
    EXPECT_GT(remapper.GetOrCreateInstanceID(Id(1, 0)), big);

    remapper.Remove(other);
    EXPECT_FALSE(remapper.IsMapped(other));
    EXPECT_EQ(remapper.GetMappedCount(), 1u);
}
} // namespace
