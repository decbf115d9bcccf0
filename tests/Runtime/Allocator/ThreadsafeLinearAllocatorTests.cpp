/*
 * Tests an allocator that serves requests from a few fixed-size blocks and passes on to an
 * overflow path what they cannot take. Space inside a block is not reclaimed one allocation at a
 * time: a block is reused from its start once its last live allocation is gone. The tests follow
 * requests from the current block to a new one, to an emptied one and to overflow, and read the
 * counters along the way. LogCapture shows that misuse and leaks are reported and correct use
 * stays silent.
 */
#include "Runtime/Allocator/ThreadsafeLinearAllocator.h"

#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
const LogCapture::Entry kInvalidPointer{
    "Invalid memory pointer was detected in ThreadsafeLinearAllocator::Deallocate!", kLogTypeError};
const LogCapture::Entry kLeak{
    "There are remaining Allocations on the JobTempAlloc. This is a leak, and will impact performance",
    kLogTypeError};

// `log` is declared before `allocator`, so it is built first and destroyed last and is in place
// while the allocator is constructed and torn down. The allocator may use up to four blocks of
// 4096 bytes.
class ThreadsafeLinearAllocatorTest : public ::testing::Test
{
protected:
    static constexpr size_t kBlockSize = 4096;
    LogCapture log;
    ThreadsafeLinearAllocator allocator{kBlockSize, 4, "ALLOC_TEMP_JOB"};
};

struct RequestCase
{
    size_t size;
    size_t alignment;
};

class ThreadsafeLinearAllocatorRequestTest : public ThreadsafeLinearAllocatorTest,
                                             public ::testing::WithParamInterface<RequestCase>
{
};

TEST_P(ThreadsafeLinearAllocatorRequestTest, ServesAlignedBlocksThatRecordTheirSize)
{
    const RequestCase& c = GetParam();
    void* a = allocator.Allocate(c.size, c.alignment);
    void* b = allocator.Allocate(c.size, c.alignment);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % c.alignment, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % c.alignment, 0u);
    // Two equal blocks overlap if they start closer together than their size. The absolute value
    // is needed because the second may lie below the first.
    EXPECT_GE(std::abs(static_cast<char*>(b) - static_cast<char*>(a)), ptrdiff_t(c.size));
    std::memset(a, 0xAB, c.size);
    std::memset(b, 0xCD, c.size);
    EXPECT_EQ(allocator.BlockSize(a), c.size);
    EXPECT_TRUE(allocator.Contains(a));
    EXPECT_TRUE(allocator.Contains(b));
    allocator.Deallocate(a);
    allocator.Deallocate(b);
    EXPECT_THAT(log.Take(), IsEmpty());
    EXPECT_EQ(allocator.OverflowCount(), 0);
}

// 4069 + 16 + 11 is exactly 4096, the smallest request at 16-byte alignment that no longer stays
// below the block size.
INSTANTIATE_TEST_SUITE_P(Requests, ThreadsafeLinearAllocatorRequestTest,
                         ::testing::Values(RequestCase{0, 16}, RequestCase{1, 16}, RequestCase{100, 16},
                                           RequestCase{100, 64}, RequestCase{24, 256}, RequestCase{1000, 16},
                                           // Near the block size: each request overflows.
                                           RequestCase{4096 - 27, 16}, RequestCase{5000, 16}));

TEST_F(ThreadsafeLinearAllocatorTest, ARequestNotBelowTheBlockSizeGoesToTheOverflowLabel)
{
    char* big = static_cast<char*>(allocator.Allocate(300000, 16));
    ASSERT_NE(big, nullptr);
    big[299999] = 1;
    EXPECT_EQ(allocator.OverflowCount(), 1);
    EXPECT_EQ(allocator.BlockCount(), 1) << "no block is taken for an overflow";
    EXPECT_TRUE(allocator.Contains(big));
    // An overflow allocation is known by its exact start, so an address inside it is not found.
    EXPECT_FALSE(allocator.Contains(big + 16));
    EXPECT_EQ(allocator.BlockSize(big), 300000u);
    allocator.Deallocate(big);
    EXPECT_EQ(allocator.OverflowCount(), 0);
    EXPECT_FALSE(allocator.Contains(big));
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST_F(ThreadsafeLinearAllocatorTest, DoubleAndForeignFreesAreReportedAndIgnored)
{
    void* inBlock = allocator.Allocate(64, 16);
    void* overflow = allocator.Allocate(10000, 16);
    allocator.Deallocate(inBlock);
    allocator.Deallocate(overflow);
    EXPECT_THAT(log.Take(), IsEmpty());

    allocator.Deallocate(inBlock);
    EXPECT_THAT(log.Take(), ElementsAre(kInvalidPointer));
    allocator.Deallocate(overflow);
    EXPECT_THAT(log.Take(), ElementsAre(kInvalidPointer));
    // The pointer used below is offset by 16 so that the bytes just before it still belong to the
    // array if the allocator looks for a header there.
    alignas(16) char foreign[64] = {};
    allocator.Deallocate(foreign + 16);
    EXPECT_THAT(log.Take(), ElementsAre(kInvalidPointer));
    EXPECT_EQ(allocator.Reallocate(inBlock, 128, 16), nullptr);
    EXPECT_THAT(log.Take(), ElementsAre(kInvalidPointer));

    // The block's live count was not disturbed: it is still reusable.
    EXPECT_EQ(allocator.AllocatedBytes(), 0u);
    EXPECT_EQ(allocator.OverflowCount(), 0);
}

TEST_F(ThreadsafeLinearAllocatorTest, WithEveryBlockFullRequestsOverflowUntilABlockEmpties)
{
    // Each request takes 1000 + 16 + 11 bytes, so three fit in a block.
    std::vector<void*> live;
    // Three requests use 3 * 1027 = 3081 bytes and a fourth would need 4108, so twelve fill all
    // four blocks.
    for (int i = 0; i < 12; ++i)
        live.push_back(allocator.Allocate(1000, 16));
    EXPECT_EQ(allocator.BlockCount(), 4);
    EXPECT_EQ(allocator.OverflowCount(), 0);
    EXPECT_EQ(allocator.ReservedBytes(), 4 * kBlockSize);

    void* overflowed = allocator.Allocate(1000, 16);
    EXPECT_EQ(allocator.OverflowCount(), 1);
    EXPECT_EQ(allocator.BlockCount(), 4) << "the maximum block count is never passed";

    // Emptying the second block makes it current again.
    for (int i = 3; i < 6; ++i)
        allocator.Deallocate(live[i]);
    // live[3] to live[5] made up the second block. With all three freed it starts over, so the
    // next request gets the address live[3] had.
    void* reused = allocator.Allocate(1000, 16);
    EXPECT_EQ(allocator.OverflowCount(), 1) << "served from the emptied block";
    EXPECT_EQ(reused, live[3]);

    allocator.Deallocate(overflowed);
    allocator.Deallocate(reused);
    // Indices 3 to 5 are left out because they were freed above; a second free would be reported.
    for (int i : {0, 1, 2, 6, 7, 8, 9, 10, 11})
        allocator.Deallocate(live[i]);
    EXPECT_EQ(allocator.AllocatedBytes(), 0u);
    EXPECT_EQ(allocator.OverflowCount(), 0);
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST_F(ThreadsafeLinearAllocatorTest, AFullBlockMovesOnToTheFirstOtherBlockWithoutLiveAllocations)
{
    std::vector<void*> first;
    for (int i = 0; i < 3; ++i)
        first.push_back(allocator.Allocate(1000, 16));
    for (void* p : first)
        allocator.Deallocate(p);
    // The current block keeps its offset even when empty: the next request
    // that does not fit takes a new block.
    std::vector<void*> second;
    for (int i = 0; i < 3; ++i)
        second.push_back(allocator.Allocate(1000, 16));
    EXPECT_EQ(allocator.BlockCount(), 2);
    EXPECT_NE(second[0], first[0]);

    // The second block is now full with three live allocations and the first has none, so the
    // search goes back to the first before it would add a third block.
    void* reused = allocator.Allocate(1000, 16);
    EXPECT_EQ(reused, first[0]) << "the emptied first block is reused from its start";
    EXPECT_EQ(allocator.BlockCount(), 2);
    allocator.Deallocate(reused);
    for (void* p : second)
        allocator.Deallocate(p);
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST_F(ThreadsafeLinearAllocatorTest, ReallocationKeepsSmallerRequestsInPlaceAndCopiesOnGrowth)
{
    char* p = static_cast<char*>(allocator.Allocate(100, 16));
    for (int i = 0; i < 100; ++i)
        p[i] = char(i);
    EXPECT_EQ(allocator.Reallocate(p, 60, 16), p);
    EXPECT_EQ(allocator.BlockSize(p), 100u) << "a shrink keeps the recorded size";

    // 20000 bytes do not fit a 4096-byte block, so the data moves to an overflow allocation and
    // the old one is released; the zero count at the end depends on that.
    char* grown = static_cast<char*>(allocator.Reallocate(p, 20000, 16));
    ASSERT_NE(grown, nullptr);
    ASSERT_NE(grown, p);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(grown[i], char(i));
    EXPECT_EQ(allocator.OverflowCount(), 1);
    // Going to 200 bytes also raises the alignment to 64, which the old address need not meet. The
    // test leaves open whether the pointer changes. Only the first 100 bytes were ever written, so
    // only those are compared.
    char* shrunk = static_cast<char*>(allocator.Reallocate(grown, 200, 64));
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(shrunk) % 64, 0u);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(shrunk[i], char(i));
    allocator.Deallocate(shrunk);
    EXPECT_EQ(allocator.AllocatedBytes(), 0u);
    EXPECT_EQ(allocator.OverflowCount(), 0);
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST_F(ThreadsafeLinearAllocatorTest, CleanupReportsLiveAllocationsAsALeak)
{
    allocator.FrameHousekeeping(true);
    EXPECT_THAT(log.Take(), IsEmpty());

    void* leaked = allocator.Allocate(16, 16);
    // Live allocations are reported only when the argument is true; with false the same leak
    // passes in silence. A reported allocation stays valid and can still be freed.
    allocator.FrameHousekeeping(false);
    EXPECT_THAT(log.Take(), IsEmpty());
    allocator.FrameHousekeeping(true);
    EXPECT_THAT(log.Take(), ElementsAre(kLeak));
    allocator.Deallocate(leaked);

    void* leakedOverflow = allocator.Allocate(8000, 16);
    allocator.FrameHousekeeping(true);
    EXPECT_THAT(log.Take(), ElementsAre(kLeak));
    allocator.Deallocate(leakedOverflow);
}

TEST_F(ThreadsafeLinearAllocatorTest, AllocatedBytesCountOnlyBlocksWithLiveAllocations)
{
    void* a = allocator.Allocate(100, 16);
    // Bookkeeping and alignment are counted too, 127 bytes in all. Once freed, the count drops to
    // zero though the block itself stays reserved.
    EXPECT_EQ(allocator.AllocatedBytes(), 100u + 16 + 11);
    allocator.Deallocate(a);
    EXPECT_EQ(allocator.AllocatedBytes(), 0u);
    EXPECT_EQ(allocator.ReservedBytes(), kBlockSize);
}

struct StressCase
{
    size_t blockSize;
    int maxBlocks;
};

class ThreadsafeLinearAllocatorStressTest : public ::testing::TestWithParam<StressCase>
{
};

// Threads allocate, fill, check and free concurrently; blocks fill up, empty
// and are reused, and some requests overflow. Nothing may overlap or leak, and
// once everything is freed the blocks serve requests again.
TEST_P(ThreadsafeLinearAllocatorStressTest, ConcurrentAllocationAndFreeStayConsistent)
{
    LogCapture log;
    ThreadsafeLinearAllocator allocator(GetParam().blockSize, GetParam().maxBlocks, "ALLOC_TEMP_JOB");
    constexpr int kThreads = 6;
    constexpr int kIterations = 3000;
    // Workers count failures here, a null result included, and the main thread checks the total
    // after the joins.
    std::atomic<int> corrupted{0};

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                uint32_t seed = 12345u + uint32_t(t);
                std::vector<std::pair<unsigned char*, size_t>> held;
                for (int i = 0; i < kIterations; ++i)
                {
                    seed = seed * 1664525u + 1013904223u;
                    const size_t size = 1 + (seed >> 8) % 2000;
                    auto* p = static_cast<unsigned char*>(allocator.Allocate(size, 16));
                    if (p == nullptr)
                    {
                        corrupted.fetch_add(1);
                        continue;
                    }
                    // Threads write different values, 1 to 6, so an overlap between two threads'
                    // blocks shows up as a foreign byte.
                    std::memset(p, t + 1, size);
                    held.emplace_back(p, size);
                    // Multiplier and increment are odd, so the low bit of `seed` flips on each
                    // round and the bit test frees a block every second round. The list still
                    // grows to five; from then on one block goes per round, which leaves at most
                    // four for the end.
                    if (held.size() > 4 || (seed & 1))
                    {
                        auto [q, n] = held.front();
                        held.erase(held.begin());
                        for (size_t k = 0; k < n; ++k)
                        {
                            if (q[k] != t + 1)
                            {
                                corrupted.fetch_add(1);
                                break;
                            }
                        }
                        allocator.Deallocate(q);
                    }
                }
                for (auto [q, n] : held)
                    allocator.Deallocate(q);
            });
    }
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(corrupted.load(), 0);
    EXPECT_EQ(allocator.OverflowCount(), 0);
    EXPECT_EQ(allocator.AllocatedBytes(), 0u);
    EXPECT_LE(allocator.BlockCount(), GetParam().maxBlocks);
    void* after = allocator.Allocate(16, 16);
    EXPECT_EQ(allocator.OverflowCount(), 0) << "an emptied block must not stay out of use";
    allocator.Deallocate(after);
    EXPECT_THAT(log.Take(), IsEmpty());
}

// The second shape gives six threads a single block of 4096 bytes. A 2000-byte request takes 2027
// of them, so only two of that size fit and the rest must overflow.
INSTANTIATE_TEST_SUITE_P(Shapes, ThreadsafeLinearAllocatorStressTest,
                         ::testing::Values(StressCase{16 * 1024, 3}, StressCase{4096, 1}));
} // namespace
