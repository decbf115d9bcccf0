/*
 * Checks that containers using the allocator take their memory from the label they were given and
 * return it there. A recorder supplies the label and counts the blocks that are live under it. The
 * containers sit in an inner scope, so they are destroyed before the final count of zero and
 * before the recorder itself.
 */
#include "Runtime/Utilities/LabelledAllocator.h"

#include "tests/support/RecordingAllocator.h"

#include <gtest/gtest.h>
#include <sparsehash/dense_hash_map>

#include <functional>
#include <map>
#include <vector>

namespace
{
TEST(LabelledAllocator, ContainerBlocksComeAndGoUnderTheLabel)
{
    RecordingAllocator recorder;
    {
        using Map = std::map<int, double, std::less<int>, LabelledAllocator<std::pair<const int, double>>>;
        Map map{LabelledAllocator<std::pair<const int, double>>(recorder.Label())};
        for (int i = 0; i < 10; ++i)
            map[i] = i * 0.5;
        EXPECT_EQ(recorder.LiveBlockCount(), 10u) << "one node per entry";

        std::vector<int, LabelledAllocator<int>> values{LabelledAllocator<int>(recorder.Label())};
        values.assign(100, 7);
        // Ten map nodes plus one block for the vector, which was empty and gets room for all 100
        // values at once.
        EXPECT_EQ(recorder.LiveBlockCount(), 11u);
        EXPECT_TRUE(recorder.IsLive(values.data()));
        EXPECT_EQ(map.at(9), 4.5);
    }
    EXPECT_EQ(recorder.LiveBlockCount(), 0u);
}

TEST(LabelledAllocator, DenseHashMapBucketsComeAndGoUnderTheLabel)
{
    RecordingAllocator recorder;
    {
        using Allocator = LabelledAllocator<std::pair<const int, int>>;
        google::dense_hash_map<int, int, std::hash<int>, std::equal_to<int>, Allocator> map(
            0, std::hash<int>(), std::equal_to<int>(), Allocator(recorder.Label()));
        // dense_hash_map needs its empty key before the first insert, and that key may not be
        // stored; -1 lies outside the keys 0 to 99 used here.
        map.set_empty_key(-1);
        for (int i = 0; i < 100; ++i)
            map[i] = 2 * i;
        EXPECT_EQ(map[99], 198);
        EXPECT_GT(recorder.Requests().size(), 1u) << "the table grew through the label";
        EXPECT_EQ(recorder.LiveBlockCount(), 1u) << "one bucket array at a time";
    }
    EXPECT_EQ(recorder.LiveBlockCount(), 0u);
}

TEST(LabelledAllocator, AllocatorsAreEqualExactlyWhenTheirLabelsAre)
{
    // The element types differ on purpose: only the label decides equality.
    EXPECT_TRUE(LabelledAllocator<int>(kMemVertexData) == LabelledAllocator<char>(kMemVertexData));
    EXPECT_FALSE(LabelledAllocator<int>(kMemVertexData) == LabelledAllocator<int>(kMemString));
}
} // namespace
