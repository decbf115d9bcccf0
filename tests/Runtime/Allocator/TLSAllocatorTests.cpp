/*
 * Tests that each thread allocates from a stack of its own through one shared TLSAllocator. A
 * thread builds a stack, hands it over with AttachThread, allocates and frees on that same thread,
 * and calls DetachThread before it ends. Allocation and Contains look at the calling thread's
 * stack, while the byte queries sum over the attached stacks. One allocator lives at a time,
 * except in the test that makes a second one to provoke the report.
 */
#include "Runtime/Allocator/TLSAllocator.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Allocator/StackAllocator.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <latch>
#include <new>
#include <thread>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
using ThreadTempAllocator = TLSAllocator<StackAllocator>;

const LogCapture::Entry kWrongThread{
    "A TempAlloc block was freed on a thread other than the one that allocated it.", kLogTypeError};

// Made the way the memory manager makes a thread's stack: the object lives
// under `Manager`, where DetachThread frees it.
StackAllocator* NewThreadStack(size_t blockSize)
{
    // The label passed here has to match the one DetachThread frees under. The object is built in
    // place in labelled memory, so it must not be released with a plain delete.
    void* memory =
        AllocateWithLabel(sizeof(StackAllocator), 16, kMemManager, kAllocateOptionNone, "", __LINE__);
    return new (memory) StackAllocator(blockSize, kMemTempOverflow, "ALLOC_TEMP_THREAD");
}

// Runs `body` on a fresh thread, so the test never disturbs a stack the
// process may have bound to the test's own thread.
template <typename Body>
void OnNewThread(Body body)
{
    // Joining before return keeps the caller's locals alive for a body that captures them by
    // reference, and makes its results visible to the caller afterwards.
    std::thread thread(body);
    thread.join();
}

TEST(TLSAllocatorTest, AThreadWithoutStackIsServedNothing)
{
    ThreadTempAllocator allocator;
    OnNewThread(
        [&]
        {
            int local = 0;
            EXPECT_FALSE(allocator.ServesCallingThread());
            EXPECT_EQ(allocator.Allocate(16, 16), nullptr);
            EXPECT_EQ(allocator.Reallocate(nullptr, 16, 16), nullptr);
            EXPECT_FALSE(allocator.TryDeallocate(&local));
            EXPECT_FALSE(allocator.Contains(&local));
            EXPECT_EQ(allocator.CurrentThreadAllocator(), nullptr);
        });
}

TEST(TLSAllocatorTest, EachThreadIsServedByItsOwnStack)
{
    ThreadTempAllocator allocator;
    void* firstThreadBlock = nullptr;
    OnNewThread(
        [&]
        {
            allocator.AttachThread(NewThreadStack(64 * 1024));
            EXPECT_TRUE(allocator.ServesCallingThread());
            firstThreadBlock = allocator.Allocate(100, 16);
            ASSERT_NE(firstThreadBlock, nullptr);
            EXPECT_TRUE(allocator.Contains(firstThreadBlock));
            EXPECT_EQ(allocator.BlockSize(firstThreadBlock), 100u);

            // The second thread runs while the first is still attached, so the sums cover both
            // stacks: 100 + 50 = 150 bytes allocated and 64 + 32 = 96 KiB reserved.
            OnNewThread(
                [&]
                {
                    allocator.AttachThread(NewThreadStack(32 * 1024));
                    void* secondThreadBlock = allocator.Allocate(50, 16);
                    EXPECT_FALSE(allocator.Contains(firstThreadBlock));
                    EXPECT_EQ(allocator.AllocatedBytes(), 150u);
                    EXPECT_EQ(allocator.ReservedBytes(), 96u * 1024);
                    EXPECT_GT(allocator.BookkeepingBytes(), 0u);
                    EXPECT_TRUE(allocator.TryDeallocate(secondThreadBlock));
                    allocator.DetachThread();
                    EXPECT_FALSE(allocator.ServesCallingThread());
                });

            EXPECT_EQ(allocator.AllocatedBytes(), 100u) << "the detached thread's stack no longer counts";
            EXPECT_EQ(allocator.ReservedBytes(), 64u * 1024);
            EXPECT_TRUE(allocator.TryDeallocate(firstThreadBlock));
            allocator.DetachThread();
        });
    EXPECT_EQ(allocator.AllocatedBytes(), 0u);
    EXPECT_EQ(allocator.ReservedBytes(), 0u);
    EXPECT_EQ(allocator.AllocationCount(), 0u);
    EXPECT_EQ(allocator.PeakAllocatedBytes(), 0u);
}

TEST(TLSAllocatorTest, HousekeepingAndReallocationReachTheCallingThreadsStack)
{
    ThreadTempAllocator allocator;
    OnNewThread(
        [&]
        {
            allocator.AttachThread(NewThreadStack(64 * 1024));
            void* block = allocator.Allocate(10, 16);
            EXPECT_EQ(allocator.Reallocate(block, 2000, 16), block);
            // 70000 bytes exceed the 65536-byte block, so this request cannot be served from it.
            // After both blocks are freed, housekeeping leaves the stack with a block of 262144
            // bytes, four times the first size.
            void* big = allocator.Allocate(70000, 16);
            allocator.TryDeallocate(big);
            allocator.TryDeallocate(block);
            allocator.FrameHousekeeping(false);
            EXPECT_EQ(allocator.CurrentThreadAllocator()->GetBlockSize(), 262144u);
            allocator.DetachThread();
        });
}

// Temporary memory belongs to the thread that took it. Freed on another
// thread it must neither reach that thread's stack nor any heap.
TEST(TLSAllocatorTest, ABlockFreedOnTheWrongThreadIsReportedAndLeftAlone)
{
    LogCapture log;
    ThreadTempAllocator allocator;
    // Drops anything logged up to here, so that the later checks see the messages of the frees
    // alone.
    log.Take();
    OnNewThread(
        [&]
        {
            allocator.AttachThread(NewThreadStack(64 * 1024));
            char* owned = static_cast<char*>(allocator.Allocate(100, 16));
            std::memset(owned, 9, 100);

            // The first pass frees from a thread with no stack, the second from one with its own
            // stack; both must give the same single report.
            for (bool threadHasStack : {false, true})
            {
                OnNewThread(
                    [&]
                    {
                        if (threadHasStack)
                            allocator.AttachThread(NewThreadStack(16 * 1024));
                        // True means the pointer was recognised and dealt with, not that it was
                        // freed. The address of a local in the first test gives false instead.
                        EXPECT_TRUE(allocator.TryDeallocate(owned));
                        EXPECT_THAT(log.Take(), ElementsAre(kWrongThread));
                        // On the first pass no stack is attached, so DetachThread must also accept
                        // a thread without one.
                        allocator.DetachThread();
                    });
            }
            EXPECT_EQ(allocator.AllocatedBytes(), 100u);
            EXPECT_EQ(owned[99], 9);
            EXPECT_TRUE(allocator.TryDeallocate(owned));
            EXPECT_EQ(allocator.AllocatedBytes(), 0u);
            allocator.DetachThread();
        });
    EXPECT_THAT(log.Take(), IsEmpty());
}

// The statistics table holds 128 threads; a thread beyond that is still
// served, only left out of the sums.
TEST(TLSAllocatorTest, ThreadsBeyondTheTableAreServedButNotCounted)
{
    ThreadTempAllocator allocator;
    constexpr int kThreads = ThreadTempAllocator::kMaxThreads + 2;
    constexpr size_t kBlockSize = 16 * 1024;
    // The threads must all be attached at once to fill the table. `attached` holds the main thread
    // until every stack is in place, and `counted` keeps the stacks alive until the sums are read.
    std::latch attached(kThreads);
    std::latch counted(1);
    std::atomic<int> served{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
    {
        threads.emplace_back(
            [&]
            {
                allocator.AttachThread(NewThreadStack(kBlockSize));
                void* block = allocator.Allocate(64, 16);
                if (block != nullptr && allocator.CurrentThreadAllocator()->IsInBlock(block))
                    served.fetch_add(1);
                attached.count_down();
                counted.wait();
                allocator.TryDeallocate(block);
                allocator.DetachThread();
            });
    }
    attached.wait();
    EXPECT_EQ(served.load(), kThreads);
    // 128 stacks of 16384 bytes give 2097152 reserved bytes, and 128 blocks of 64 bytes give 8192.
    // The two surplus threads add nothing.
    EXPECT_EQ(allocator.ReservedBytes(), ThreadTempAllocator::kMaxThreads * kBlockSize);
    EXPECT_EQ(allocator.AllocatedBytes(), ThreadTempAllocator::kMaxThreads * 64u);
    // This has to come before the joins, since the threads wait for it before they free and
    // detach.
    counted.count_down();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(allocator.ReservedBytes(), 0u);
}

TEST(TLSAllocatorTest, ASecondInstanceIsReported)
{
    LogCapture log;
    ThreadTempAllocator first;
    log.Take();
    ThreadTempAllocator second;
    EXPECT_THAT(log.Take(),
                Contains(LogCapture::Entry{
                    "Only one instance of the TLS allocator is allowed because of TLS implementation",
                    kLogTypeError}));
}

TEST(TLSAllocatorTest, AttachingTwiceKeepsTheFirstStack)
{
    LogCapture log;
    ThreadTempAllocator allocator;
    log.Take();
    OnNewThread(
        [&]
        {
            StackAllocator* first = NewThreadStack(64 * 1024);
            allocator.AttachThread(first);
            void* live = allocator.Allocate(32, 16);
            // The second stack is refused with one message; the first keeps serving, its live
            // block stays valid, and the 128 KiB are not added to the reserved bytes.
            allocator.AttachThread(NewThreadStack(128 * 1024));
            EXPECT_EQ(log.Take().size(), 1u);
            EXPECT_EQ(allocator.CurrentThreadAllocator(), first);
            EXPECT_EQ(allocator.ReservedBytes(), 64u * 1024);
            EXPECT_TRUE(allocator.TryDeallocate(live));
            allocator.DetachThread();
        });
    EXPECT_THAT(log.Take(), IsEmpty());
}
} // namespace
