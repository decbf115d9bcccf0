/*
 * Drives DynamicHeapAllocator through its routes for a request: a shared pool, a separate pool for
 * small sizes, or a block taken straight from the system heap. Most tests plug in
 * FailingSystemHeap, whose static counters show leaks and whose limits provoke refusals.
 * ReservedBytes reveals which route was taken, since a pool adds its full size and a large block
 * adds just its own. The last test swaps in LowLevelAllocator and runs several threads against one
 * heap.
 */
#include "Runtime/Allocator/DynamicHeapAllocator.h"

#include "tests/Runtime/Allocator/FailingSystemHeap.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
using TestHeap = DynamicHeapAllocator<FailingSystemHeap>;
constexpr size_t kPoolSize = 1024 * 1024;

// The counters and limits of FailingSystemHeap are static and shared by the whole test program.
// They are reset on both sides of a test so that a limit set in one cannot refuse requests in the
// next.
class DynamicHeapAllocatorTest : public ::testing::Test
{
protected:
    void SetUp() override { FailingSystemHeap::Reset(); }
    void TearDown() override { FailingSystemHeap::Reset(); }
};

TEST(DynamicHeapAllocatorRounding, RoundsToTheAlignmentThenToTheListSpacing)
{
    struct Case
    {
        size_t size;
        size_t alignment;
        size_t rounded;
    };
    // Two roundings follow each other. For 5000 at 16 the alignment gives 5008, and the list
    // spacing of 128 at that size lifts it to 5120. For 600000 the spacing is 16384, and 37 *
    // 16384 is 606208. Small sizes such as 33 need just the first step, to 48.
    const Case cases[] = {
        {1, 16, 16},      {32, 16, 32},     {33, 16, 48},   {100, 16, 112},
        {1000, 16, 1008}, {5000, 16, 5120}, {100, 64, 128}, {600000, 16, 606208},
    };
    for (const Case& c : cases)
    {
        size_t rounded = 0;
        ASSERT_TRUE(TestHeap::RoundRequest(c.size, c.alignment, rounded)) << c.size;
        EXPECT_EQ(rounded, c.rounded) << c.size << " at " << c.alignment;
    }
    size_t rounded = 0;
    // A size this close to the 32-bit limit is refused through the return value.
    EXPECT_FALSE(TestHeap::RoundRequest(0xFFFFFF00u, 16, rounded));
}

TEST_F(DynamicHeapAllocatorTest, ChoosesPoolsOrTheSystemHeapBySize)
{
    TestHeap heap(kPoolSize, 0, true, "ALLOC_TEST");

    // 2 * 600000 is 1200000, more than the 1048576 bytes of a pool, so the block comes straight
    // from the system heap. 2 * 300000 stays below that, so the next request is served from a
    // pool.
    void* large = heap.Allocate(600000, 16); // twice its size passes the pool size
    ASSERT_NE(large, nullptr);
    // A large block is counted at its exact size, while a pool block is counted at its rounded
    // size, as the 112 for a request of 100 shows below.
    EXPECT_EQ(heap.ReservedBytes(), 600000u);
    EXPECT_EQ(heap.BlockSize(large), 600000u);

    void* medium = heap.Allocate(300000, 16); // gets a pool of its own
    ASSERT_NE(medium, nullptr);
    EXPECT_EQ(heap.ReservedBytes(), 600000u + kPoolSize);

    void* small = heap.Allocate(100, 16); // served by the front pool
    EXPECT_EQ(heap.ReservedBytes(), 600000u + kPoolSize);
    EXPECT_EQ(heap.BlockSize(small), 112u);

    EXPECT_EQ(heap.AllocationCount(), 3u);
    EXPECT_EQ(heap.AllocatedBytes(), 600000u + heap.BlockSize(medium) + 112u);
    for (void* block : {large, medium, small})
        EXPECT_TRUE(heap.Contains(block));
    // Inside a block of the system heap that this allocator never saw.
    char* foreignBlock = static_cast<char*>(malloc(128));
    // Pointing 64 bytes into the block keeps the bytes just before the pointer inside valid
    // memory, so an ownership check that looks there stays in bounds.
    void* foreign = foreignBlock + 64;
    EXPECT_FALSE(heap.Contains(foreign));
    EXPECT_FALSE(heap.TryDeallocate(foreign));
    free(foreignBlock);

    heap.Deallocate(large);
    heap.Deallocate(small);
    // The large block leaves the reserved total at once. The pool stays although small is gone,
    // because medium still lives in it.
    EXPECT_EQ(heap.ReservedBytes(), kPoolSize);
    heap.Deallocate(medium); // the pool's last block: the pool goes back
    EXPECT_EQ(heap.ReservedBytes(), 0u);
    EXPECT_EQ(heap.AllocatedBytes(), 0u);
    EXPECT_EQ(heap.BookkeepingBytes(), 0u);
    EXPECT_EQ(heap.AllocationCount(), 0u);
    // Equal numbers of mallocs and frees show that the pools and any bookkeeping memory went back
    // too, not just the blocks handed out.
    EXPECT_EQ(FailingSystemHeap::Live(), 0);
}

TEST_F(DynamicHeapAllocatorTest, SmallRequestsBelowTheThresholdUseTheirOwnPools)
{
    // With a threshold of 256, the request for 100 bytes and the one for 1000 land in different
    // pools, so two pools of 64 KiB are reserved. Freeing the small block empties its pool and
    // returns that one alone.
    TestHeap heap(64 * 1024, 256, true, "ALLOC_TEST");
    void* small = heap.Allocate(100, 16);
    void* larger = heap.Allocate(1000, 16);
    EXPECT_EQ(heap.ReservedBytes(), 2 * 64 * 1024u);
    heap.Deallocate(small);
    EXPECT_EQ(heap.ReservedBytes(), 64 * 1024u);
    heap.Deallocate(larger);
}

TEST_F(DynamicHeapAllocatorTest, HalvesARefusedPoolButNeverBelowAUsablePool)
{
    {
        TestHeap heap(kPoolSize, 0, true, "ALLOC_TEST");
        // Pool sizes of 1024 KiB and 512 KiB are refused; 256 KiB is the first half below the 300
        // KiB limit.
        FailingSystemHeap::s_RefuseFromBytes = 300 * 1024;
        void* block = heap.Allocate(100, 16);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(heap.ReservedBytes(), 256 * 1024u);
        heap.Deallocate(block);
        EXPECT_EQ(heap.ReservedBytes(), 0u) << "the pool's own size goes back, not the configured one";
    }
    {
        TestHeap heap(kPoolSize, 0, true, "ALLOC_TEST");
        // With every request of at least the minimum pool size refused, halving can never succeed.
        // The request is then served as a single block, which is why exactly 100 bytes are
        // reserved.
        FailingSystemHeap::s_RefuseFromBytes = TlsfPool::kMinPoolBytes;
        void* block = heap.Allocate(100, 16);
        ASSERT_NE(block, nullptr) << "a large block still serves the request";
        EXPECT_EQ(heap.ReservedBytes(), 100u);
        // Proves that a pool was asked for before the allocator turned to the single block.
        EXPECT_GE(FailingSystemHeap::s_LargestRefused, TlsfPool::kMinPoolBytes);
        heap.Deallocate(block);
    }
    EXPECT_EQ(FailingSystemHeap::Live(), 0);
}

TEST_F(DynamicHeapAllocatorTest, ReallocationGrowsInPlaceAndKeepsBytesWhenMoving)
{
    TestHeap heap(kPoolSize, 0, true, "ALLOC_TEST");
    auto* block = static_cast<unsigned char*>(heap.Allocate(100, 16));
    memset(block, 0x33, 100);
    EXPECT_EQ(heap.Reallocate(block, 400, 16), block);
    EXPECT_EQ(heap.AllocatedBytes(), 400u);
    // The 100 bytes were rounded to 112, and growing counts the new 400 before the old 112 is
    // taken off: 112 + 400 is 512.
    EXPECT_EQ(heap.PeakAllocatedBytes(), 512u) << "the peak sees old and new block together";

    // 2 * 700000 exceeds the pool size, so the block has to leave its pool and its bytes must be
    // copied.
    auto* moved = static_cast<unsigned char*>(heap.Reallocate(block, 700000, 16)); // to the large path
    ASSERT_NE(moved, nullptr);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(moved[i], 0x33);
    EXPECT_EQ(heap.AllocationCount(), 1u);
    EXPECT_EQ(heap.Reallocate(moved, 0, 16), nullptr);
    EXPECT_EQ(heap.AllocationCount(), 0u);
    EXPECT_EQ(FailingSystemHeap::Live(), 0);
}

TEST_F(DynamicHeapAllocatorTest, AFailedReallocationKeepsTheOldBlockReadableAndOwned)
{
    TestHeap heap(kPoolSize, 0, true, "ALLOC_TEST");
    auto* block = static_cast<char*>(heap.Allocate(64, 16));
    strcpy(block, "keep me");
    {
        LogCapture quiet;
        // Zero makes FailingSystemHeap refuse from the very next call. It is set after the first
        // allocation, which therefore still succeeds, and put back to -1 before the old block is
        // examined.
        FailingSystemHeap::s_FailAfterCalls = 0;
        EXPECT_EQ(heap.Reallocate(block, 2 * kPoolSize, 16), nullptr); // beyond any pool: the system heap
        FailingSystemHeap::s_FailAfterCalls = -1;
    }
    EXPECT_TRUE(heap.Contains(block));
    EXPECT_STREQ(block, "keep me");
    heap.Deallocate(block);
}

TEST_F(DynamicHeapAllocatorTest, SizeOverflowIsReportedAndAnsweredWithNull)
{
    TestHeap heap(kPoolSize, 0, true, "ALLOC_TEST");
    LogCapture log;
    EXPECT_EQ(heap.Allocate(0xFFFFFFF0u, 16), nullptr);
    const std::vector<LogCapture::Entry> entries = log.Take();
    // Must be an assertion that stops the test, because the lines below index the first entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "Size overflow in allocator.");
    EXPECT_EQ(entries[0].type, kLogTypeError);
}
TEST_F(DynamicHeapAllocatorTest, ThreadsShareOneLockedHeap)
{
    DynamicHeapAllocator<LowLevelAllocator> heap(64 * 1024, 0, true, "ALLOC_TEST");
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread)
    {
        threads.emplace_back(
            [&heap, thread]
            {
                std::vector<unsigned char*> blocks;
                for (int round = 0; round < 2000; ++round)
                {
                    // Sizes run from 16 to 2015 bytes, far below half of the 64 KiB pool, so the
                    // threads contend for shared pools. For thread 1 in round 0 the size is 16 +
                    // 101, which is 117.
                    const size_t size = 16 + (round * 37 + thread * 101) % 2000;
                    auto* block = static_cast<unsigned char*>(heap.Allocate(size, 16));
                    // Marking the first and last byte with the thread number lets the check on the
                    // first byte below notice a block handed to two threads at once.
                    block[0] = static_cast<unsigned char>(thread);
                    block[size - 1] = static_cast<unsigned char>(thread);
                    blocks.push_back(block);
                    // Each thread keeps up to 16 blocks between rounds and frees the oldest first,
                    // so blocks of different threads and ages lie mixed in the pools.
                    if (blocks.size() > 16)
                    {
                        EXPECT_EQ(blocks.front()[0], thread);
                        heap.Deallocate(blocks.front());
                        blocks.erase(blocks.begin());
                    }
                }
                for (unsigned char* block : blocks)
                    heap.Deallocate(block);
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Read after the joins, when no thread holds a block any more, so both totals must be back at
    // zero.
    EXPECT_EQ(heap.AllocationCount(), 0u);
    EXPECT_EQ(heap.ReservedBytes(), 0u);
    EXPECT_TRUE(heap.VerifyIntegrity());
}
} // namespace
