/*
 * Exercises a first-in, first-out byte queue made of a chain of rings, which adds a ring when the
 * current one is full and frees drained ones as reading moves on. The tests cover entries that do
 * not divide a ring evenly, growth, a size limit, and one writer thread against one reader.
 */
#include "Runtime/Loading/ChunkedRingQueue.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <thread>

namespace
{
using Entry = std::array<uint32_t, 3>; // 12 bytes: never a divisor of a ring

TEST(ChunkedRingQueue, EntriesThatWouldCrossARingEndAreWrittenAfterTheGapAndReadInOrder)
{
    // Five entries take 60 of the 64 bytes, and the sixth does not fit in the remaining 4, so it
    // must start in another ring.
    ChunkedRingQueue queue(kMemSerialization, 64);
    // 64 is not a multiple of 12: every ring ends in a gap.
    for (uint32_t i = 0; i < 100; ++i)
    {
        const Entry entry{i, i * 2, i * 3};
        ASSERT_TRUE(queue.Write(&entry, sizeof(entry)));
    }
    EXPECT_GT(queue.GetRingCount(), 1u);
    for (uint32_t i = 0; i < 100; ++i)
    {
        Entry entry{};
        ASSERT_TRUE(queue.Read(&entry, sizeof(entry))) << i;
        EXPECT_EQ(entry, (Entry{i, i * 2, i * 3}));
    }
    Entry none{};
    EXPECT_FALSE(queue.Read(&none, sizeof(none)));
    EXPECT_TRUE(queue.IsEmpty(sizeof(Entry)));
    EXPECT_EQ(queue.GetRingCount(), 1u) << "drained rings with a successor are freed";
}

TEST(ChunkedRingQueue, CapacityDoublesWithEachNewRing)
{
    ChunkedRingQueue queue(kMemSerialization, 16);
    const uint32_t value = 7;
    for (int i = 0; i < 4; ++i)
        queue.Write(&value, sizeof(value));
    // The first ring filled up: a ring of 16 joined (capacity 32).
    EXPECT_EQ(queue.GetCapacity(), 32u);
    for (int i = 0; i < 4; ++i)
        queue.Write(&value, sizeof(value));
    // The second ring of 16 is full too, and a ring as large as the whole capacity so far joins:
    // 32 + 32 = 64.
    EXPECT_EQ(queue.GetCapacity(), 64u);
}

TEST(ChunkedRingQueue, ALimitRefusesWhatDoesNotFit)
{
    // The limit is 8 bytes, so two 4-byte values use it up although the ring itself has room for
    // 16.
    ChunkedRingQueue queue(kMemSerialization, 16, 8);
    const uint32_t value = 1;
    EXPECT_TRUE(queue.Write(&value, sizeof(value)));
    EXPECT_TRUE(queue.Write(&value, sizeof(value)));
    EXPECT_FALSE(queue.Write(&value, sizeof(value)));
}

TEST(ChunkedRingQueue, OneWriterAndOneReaderOnTwoThreadsLoseNothing)
{
    ChunkedRingQueue queue(kMemSerialization, 64);
    constexpr uint32_t kCount = 200000;
    std::thread writer(
        [&]
        {
            for (uint32_t i = 0; i < kCount; ++i)
            {
                // All three words derive from i, so an entry mixed from two writes would not
                // compare equal.
                const Entry entry{i, ~i, i ^ 0x5a5a5a5au};
                queue.Write(&entry, sizeof(entry));
            }
        });
    uint32_t expected = 0;
    while (expected < kCount)
    {
        Entry entry{};
        // A failed read only means that the writer is not there yet, so the loop tries again
        // without advancing.
        if (!queue.Read(&entry, sizeof(entry)))
            continue;
        ASSERT_EQ(entry, (Entry{expected, ~expected, expected ^ 0x5a5a5a5au}));
        ++expected;
    }
    writer.join();
    EXPECT_TRUE(queue.IsEmpty(sizeof(Entry)));
}
} // namespace
