/*
 * Checks an allocator that forwards to a system heap, tracks the pointers it handed out in
 * ownership tables and keeps statistics on both. Most tests plug in a heap whose calls can be made
 * to fail and whose live allocations can be counted, which shows whether blocks and tables are
 * given back on success and on failure. That heap keeps its state in statics, so the fixture
 * resets it around each test. The last test uses the low-level heap instead, with several threads
 * sharing one allocator.
 */
#include "Runtime/Allocator/OrvexDefaultAllocator.h"

#include "tests/Runtime/Allocator/FailingSystemHeap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
using TestAllocator = OrvexDefaultAllocator<FailingSystemHeap>;

// Sums one table for each level, with both ends of the range included, so kInteriorLevels + 1
// tables. That is what a single live block costs, since its address needs one table at every
// level; blocks at distant addresses could need more.
size_t AllTablesBytes()
{
    size_t total = 0;
    for (int level = 0; level <= AddressOwnership::kInteriorLevels; ++level)
        total += AddressOwnershipTable<FailingSystemHeap>::TableBytes(level);
    return total;
}

class OrvexDefaultAllocatorTest : public ::testing::Test
{
protected:
    void SetUp() override { FailingSystemHeap::Reset(); }
    // The fixture's members are destroyed after TearDown, so a failure setting left by a test is
    // cleared before the allocator's destructor runs.
    void TearDown() override { FailingSystemHeap::Reset(); }

    TestAllocator m_Allocator{"ALLOC_TEST"};
};

TEST_F(OrvexDefaultAllocatorTest, ABlockCountsItsRequestAndItsBookkeeping)
{
    void* block = m_Allocator.Allocate(100, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    EXPECT_EQ(m_Allocator.BlockSize(block), 100u);
    EXPECT_EQ(m_Allocator.AllocatedBytes(), 100u);
    EXPECT_EQ(m_Allocator.ReservedBytes(), 100u + TestAllocator::kBlockBookkeeping);
    // Tables count as bookkeeping but not as reserved bytes, which is why this sum is larger than
    // the overhead in the line above.
    EXPECT_EQ(m_Allocator.BookkeepingBytes(), TestAllocator::kBlockBookkeeping + AllTablesBytes());
    EXPECT_EQ(m_Allocator.AllocationCount(), 1u);

    m_Allocator.Deallocate(block);
    EXPECT_EQ(m_Allocator.AllocatedBytes(), 0u);
    EXPECT_EQ(m_Allocator.ReservedBytes(), 0u);
    EXPECT_EQ(m_Allocator.BookkeepingBytes(), 0u) << "the emptied tables are released";
    EXPECT_EQ(m_Allocator.AllocationCount(), 0u);
    // The peak survives the free; only the current figures return to zero.
    EXPECT_EQ(m_Allocator.PeakAllocatedBytes(), 100u);
    EXPECT_EQ(FailingSystemHeap::Live(), 0);
}

TEST_F(OrvexDefaultAllocatorTest, HonoursEveryAlignmentAndRecordsTheSize)
{
    std::vector<void*> blocks;
    // All 25 combinations stay allocated until the loop at the end, so each block is filled to its
    // full requested size while the earlier ones are live, and every free has to work with written
    // neighbours.
    for (size_t alignment : {16u, 32u, 64u, 128u, 4096u})
    {
        for (size_t size : {1u, 15u, 16u, 17u, 1000u})
        {
            void* block = m_Allocator.Allocate(size, alignment);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignment, 0u) << alignment;
            EXPECT_EQ(m_Allocator.BlockSize(block), size);
            memset(block, 0x5C, size);
            blocks.push_back(block);
        }
    }
    for (void* block : blocks)
        EXPECT_TRUE(m_Allocator.TryDeallocate(block));
    EXPECT_EQ(FailingSystemHeap::Live(), 0) << "every system block and table went back";
}

TEST_F(OrvexDefaultAllocatorTest, OwnsOnlyTheExactPointersItHandedOut)
{
    char* block = static_cast<char*>(m_Allocator.Allocate(64, 16));
    // Inside a block of the system heap that this allocator never saw.
    char* foreignBlock = static_cast<char*>(malloc(128));
    // The pointer has 64 bytes of the malloc block on either side, so it is surrounded by valid
    // memory. It was never returned by malloc itself, so the block is released through
    // foreignBlock.
    void* foreign = foreignBlock + 64;
    EXPECT_TRUE(m_Allocator.Contains(block));
    // This address is 16-aligned and inside the live 64-byte block, yet it is not owned: a match
    // needs the exact start of a block, not a range.
    EXPECT_FALSE(m_Allocator.Contains(block + 16));
    EXPECT_FALSE(m_Allocator.Contains(block - 16));
    EXPECT_FALSE(m_Allocator.Contains(foreign));
    EXPECT_FALSE(m_Allocator.Contains(nullptr));
    EXPECT_FALSE(m_Allocator.TryDeallocate(foreign));
    free(foreignBlock);
    m_Allocator.Deallocate(block);
    EXPECT_FALSE(m_Allocator.Contains(block));
}

TEST_F(OrvexDefaultAllocatorTest, ReallocationKeepsTheBytesAtAnyAlignment)
{
    for (size_t alignment : {16u, 32u, 256u})
    {
        unsigned char* block = static_cast<unsigned char*>(m_Allocator.Allocate(200, alignment));
        // Multiplying by 7 and cutting to a byte gives 200 different values (index 37 gives 259,
        // stored as 3), so bytes copied from a shifted position would not match.
        for (int i = 0; i < 200; ++i)
            block[i] = static_cast<unsigned char>(i * 7);
        unsigned char* grown = static_cast<unsigned char*>(m_Allocator.Reallocate(block, 5000, alignment));
        ASSERT_NE(grown, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(grown) % alignment, 0u);
        EXPECT_EQ(m_Allocator.BlockSize(grown), 5000u);
        unsigned char* shrunk = static_cast<unsigned char*>(m_Allocator.Reallocate(grown, 50, alignment));
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(shrunk[i], static_cast<unsigned char>(i * 7)) << i;
        // Only the last size may remain. If either reallocation failed to retire its old block,
        // the 200 or 5000 bytes would still be counted.
        EXPECT_EQ(m_Allocator.AllocatedBytes(), 50u);
        m_Allocator.Deallocate(shrunk);
    }
    EXPECT_EQ(m_Allocator.AllocationCount(), 0u);
}

TEST_F(OrvexDefaultAllocatorTest, AFailedReallocationLeavesTheOldBlockOwnedAndIntact)
{
    char* block = static_cast<char*>(m_Allocator.Allocate(32, 16));
    strcpy(block, "still here");
    // The value is the number of heap calls that still succeed, so 0 makes the very next one fail.
    FailingSystemHeap::s_FailAfterCalls = 0;
    EXPECT_EQ(m_Allocator.Reallocate(block, 4096, 16), nullptr);
    // Failing is switched off again before the old block is inspected and freed.
    FailingSystemHeap::s_FailAfterCalls = -1;
    EXPECT_TRUE(m_Allocator.Contains(block));
    EXPECT_STREQ(block, "still here");
    EXPECT_EQ(m_Allocator.AllocatedBytes(), 32u);
    m_Allocator.Deallocate(block);
}

TEST_F(OrvexDefaultAllocatorTest, ABlockTheOwnershipTableCannotRecordIsNeverHandedOut)
{
    // The system block succeeds, the first table does not.
    FailingSystemHeap::s_FailAfterCalls = 1;
    EXPECT_EQ(m_Allocator.Allocate(64, 16), nullptr);
    // The system block obtained before the table failed must be handed back, otherwise one
    // allocation would stay live with no owner.
    EXPECT_EQ(FailingSystemHeap::Live(), 0);
    EXPECT_EQ(m_Allocator.AllocationCount(), 0u);
    EXPECT_EQ(m_Allocator.BookkeepingBytes(), 0u);
}
// Blocks allocated on one thread are freed on another while both keep
// allocating: ownership answers and statistics must come out exact.
TEST(OrvexDefaultAllocatorThreadsTest, BlocksFreedOnOtherThreadsLeaveExactStatistics)
{
    OrvexDefaultAllocator<LowLevelAllocator> allocator("ALLOC_TEST");
    constexpr int kThreads = 4;
    constexpr int kPerThread = 3000;
    // The outer vector gets its full size here and is not resized later, so each thread can append
    // to its own inner vector without a lock.
    std::vector<std::vector<void*>> made(kThreads);

    std::vector<std::thread> makers;
    for (int thread = 0; thread < kThreads; ++thread)
        makers.emplace_back(
            [&, thread]
            {
                for (int index = 0; index < kPerThread; ++index)
                {
                    // Sizes run from 16 to 256: index 6 on thread 0 gives 16 + 240, and on thread
                    // 1 it gives 16 + 241 % 241, which is 16.
                    const size_t size = 16 + (index * 40 + thread) % 241;
                    void* block = allocator.Allocate(size, 16);
                    ASSERT_NE(block, nullptr);
                    memset(block, thread, size);
                    made[thread].push_back(block);
                }
            });
    // The freeing threads read these vectors unlocked, so all makers must have finished first.
    for (std::thread& thread : makers)
        thread.join();
    EXPECT_EQ(allocator.AllocationCount(), size_t(kThreads * kPerThread));

    // Each thread frees its neighbour's blocks, and tries to free them again.
    std::vector<int> freed(kThreads, 0);
    std::vector<std::thread> freers;
    for (int thread = 0; thread < kThreads; ++thread)
        freers.emplace_back(
            [&, thread]
            {
                // The neighbour wraps around, so thread 3 frees the blocks of thread 0 and each
                // list has exactly one freeing thread.
                for (void* block : made[(thread + 1) % kThreads])
                {
                    freed[thread] += allocator.TryDeallocate(block);
                    // Nothing allocates during this phase, so a freed address cannot have been
                    // issued again and the second attempt has to answer false, adding 0.
                    freed[thread] += allocator.TryDeallocate(block);
                }
            });
    for (std::thread& thread : freers)
        thread.join();

    for (int thread = 0; thread < kThreads; ++thread)
        EXPECT_EQ(freed[thread], kPerThread) << "one free per block, the second one refused";
    EXPECT_EQ(allocator.AllocationCount(), 0u);
    EXPECT_EQ(allocator.AllocatedBytes(), 0u);
    EXPECT_EQ(allocator.ReservedBytes(), 0u);
    EXPECT_EQ(allocator.BookkeepingBytes(), 0u);
}
} // namespace
