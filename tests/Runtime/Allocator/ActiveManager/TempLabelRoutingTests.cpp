/*
 * Checks where memory asked for under the temporary labels really comes from. TempAlloc is served
 * from a stack belonging to the calling thread, and what does not fit goes to an overflow
 * allocator that differs between the main thread and the others. OnEngineThread gives a thread
 * such a stack, while a bare std::thread has none. One memory manager serves the whole process, so
 * each test gives back what it takes; the checks for empty stacks and zero byte counts depend on
 * that.
 */
#include "Runtime/Allocator/Memory.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/Allocator/TLSAllocator.h"
#include "Runtime/Allocator/TempAllocation.h"
#include "Runtime/Allocator/ThreadsafeLinearAllocator.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
using ThreadTempAllocator = TLSAllocator<StackAllocator>;

class RunningManager : public ::testing::Environment
{
public:
    void SetUp() override { InitializeMemoryManager(); }
};

// Registration runs during static initialisation, so the manager is up before the first test.
// gtest takes ownership of the environment and deletes it itself.
[[maybe_unused]] ::testing::Environment* const g_RunningManager =
    ::testing::AddGlobalTestEnvironment(new RunningManager);

ThreadTempAllocator& TempThreadAllocator()
{
    // The cast is unchecked: it holds only while TempAlloc is routed to exactly this allocator
    // type.
    return *static_cast<ThreadTempAllocator*>(GetMemoryLabelManager().AllocatorForLabel(kMemTempAlloc));
}

BaseAllocator& TempJobAllocator()
{
    return *GetMemoryLabelManager().AllocatorForLabel(kMemTempJobAlloc);
}

// Runs `body` on an engine thread: one that sets up and ends its memory state
// the way every engine thread does.
template <typename Body>
void OnEngineThread(Body body, size_t tempBlockSize = 0)
{
    std::thread thread(
        [&]
        {
            // A size of 0 selects the default block, which the worker test below expects to be 64
            // KiB. A failed ASSERT in the body returns only from the body, so ThreadExit still
            // runs.
            GetMemoryLabelManager().ThreadInitialize(tempBlockSize);
            body();
            GetMemoryLabelManager().ThreadExit();
        });
    thread.join();
}

void* Allocate(size_t size, MemLabelId label)
{
    return AllocateWithLabel(size, 16, label, kAllocateOptionNone, "", __LINE__);
}

TEST(TempLabelRoutingTest, TheMainThreadsStackOverflowsIntoTheJobAllocator)
{
    StackAllocator* stack = TempThreadAllocator().CurrentThreadAllocator();
    ASSERT_NE(stack, nullptr);
    // Holds only while nothing has resized the main thread's stack; this test itself grows it at
    // the end.
    EXPECT_EQ(stack->GetBlockSize(), 1024u * 1024);

    void* small = Allocate(100, kMemTempAlloc);
    EXPECT_TRUE(stack->IsInBlock(small));
    void* big = Allocate(2 * 1024 * 1024, kMemTempAlloc);
    EXPECT_FALSE(stack->IsInBlock(big));
    EXPECT_TRUE(TempJobAllocator().Contains(big));
    EXPECT_GE(stack->OverflowBytes(), 2u * 1024 * 1024);

    FreeWithLabel(big, kMemTempAlloc);
    FreeWithLabel(small, kMemTempAlloc);
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_EQ(stack->OverflowBytes(), 0u);
    // The overflow count is already back to 0 here, so the new size has to come from the overflow
    // seen earlier, not from the current count.
    GetMemoryLabelManager().ThreadFrameHousekeeping();
    // 2 MiB of overflow on top of the 1 MiB block: the series' next step, 3 MiB.
    EXPECT_EQ(stack->GetBlockSize(), 3u * 1024 * 1024);
}

TEST(TempLabelRoutingTest, WorkerThreadsGetTheirOwnStackOverflowingIntoTempOverflow)
{
    OnEngineThread(
        []
        {
            StackAllocator* stack = TempThreadAllocator().CurrentThreadAllocator();
            ASSERT_NE(stack, nullptr);
            EXPECT_EQ(stack->GetBlockSize(), 64u * 1024);
            EXPECT_EQ(stack->GetOverflowLabel(), kMemTempOverflow);

            // 100000 bytes exceed the 65536-byte block, so the request must overflow.
            char* big = static_cast<char*>(Allocate(100000, kMemTempAlloc));
            std::memset(big, 4, 100000);
            EXPECT_FALSE(TempJobAllocator().Contains(big));
            char* moved =
                static_cast<char*>(ReallocateWithLabel(big, 150000, 16, kMemTempAlloc, 0, "", __LINE__));
            // The last byte of the old size shows that the whole content moved, not just its
            // beginning.
            EXPECT_EQ(moved[99999], 4);
            FreeWithLabel(moved, kMemTempAlloc);
            EXPECT_EQ(stack->OverflowBytes(), 0u);
        });
    OnEngineThread(
        [] { EXPECT_EQ(TempThreadAllocator().CurrentThreadAllocator()->GetBlockSize(), 256u * 1024); },
        256 * 1024);
}

TEST(TempLabelRoutingTest, AThreadWithoutStackServesTempAllocFromTempOverflow)
{
    std::thread thread(
        []
        {
            EXPECT_EQ(TempThreadAllocator().CurrentThreadAllocator(), nullptr);
            char* block = static_cast<char*>(Allocate(64, kMemTempAlloc));
            ASSERT_NE(block, nullptr);
            std::memset(block, 1, 64);
            EXPECT_EQ(GetMemoryLabelManager().FindOwningAllocator(block),
                      GetMemoryLabelManager().AllocatorForLabel(kMemTempOverflow));
            // Freed under the label it was asked for, although another label's allocator owns the
            // block; the free has to find the real owner.
            FreeWithLabel(block, kMemTempAlloc);
        });
    thread.join();
}

// A temporary block belongs to the thread that took it. Freed under
// `TempAlloc` on another thread it is reported and stays where it is, instead
// of reaching the overflow allocator or the system heap.
TEST(TempLabelRoutingTest, ABlockFreedOnTheWrongThreadStaysWithItsOwner)
{
    LogCapture log;
    char* owned = static_cast<char*>(Allocate(256, kMemTempAlloc));
    std::memset(owned, 6, 256);
    const size_t allocatedBefore = TempThreadAllocator().AllocatedBytes();

    // Two wrong threads, one with a stack of its own and one without, because the free meets a
    // different state in each. Both must report the same error.
    OnEngineThread([&] { FreeWithLabel(owned, kMemTempAlloc); });
    std::thread withoutStack([&] { FreeWithLabel(owned, kMemTempAlloc); });
    withoutStack.join();

    const LogCapture::Entry wrongThread{
        "A TempAlloc block was freed on a thread other than the one that allocated it.", kLogTypeError};
    EXPECT_THAT(log.Take(), ElementsAre(wrongThread, wrongThread));
    EXPECT_EQ(TempThreadAllocator().AllocatedBytes(), allocatedBefore);
    EXPECT_EQ(owned[255], 6);
    // The owner can still free the block normally, and that adds no message to the log.
    FreeWithLabel(owned, kMemTempAlloc);
    EXPECT_TRUE(TempThreadAllocator().CurrentThreadAllocator()->IsEmpty());
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST(TempLabelRoutingTest, JobMemoryMovesBetweenThreadsAndLabels)
{
    char* job = static_cast<char*>(Allocate(1000, kMemTempJobAlloc));
    for (int i = 0; i < 1000; ++i)
        job[i] = char(i);
    char* regular = nullptr;
    // The block moves to another label and another thread in one call.
    OnEngineThread(
        [&]
        { regular = static_cast<char*>(ReallocateWithLabel(job, 3000, 16, kMemDefault, 0, "", __LINE__)); });
    ASSERT_NE(regular, nullptr);
    EXPECT_FALSE(TempJobAllocator().Contains(regular));
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(regular[i], char(i));
    FreeWithLabel(regular, kMemDefault);
    // The reallocation must have released the job block itself, as nothing here frees it by hand.
    EXPECT_EQ(TempJobAllocator().AllocatedBytes(), 0u);
}

TEST(TempLabelRoutingTest, LargeScratchBuffersComeFromTheCallingThreadsStack)
{
    StackAllocator* stack = TempThreadAllocator().CurrentThreadAllocator();
    {
        TempAllocation scratch(50000);
        EXPECT_TRUE(stack->IsInBlock(scratch.Data()));
    }
    // Checked after the inner scope, since the buffer is given back by its destructor.
    EXPECT_TRUE(stack->IsEmpty());
}
} // namespace
