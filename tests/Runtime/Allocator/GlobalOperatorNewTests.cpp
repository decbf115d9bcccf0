/*
 * Exercises the replaced global operator new and operator delete in their plain, array,
 * over-aligned and nothrow forms. The blocks come from the fallback allocator of the global
 * MemoryLabelManager, and its allocation count and ownership search are used to verify this. The
 * remaining tests cover requests of zero bytes, requests too large to serve, and blocks that are
 * freed by a thread other than their maker. As the test framework allocates through the same
 * operators, counts are compared with an earlier reading and not with zero.
 */
#include "Runtime/Allocator/MemoryManager.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Nothing in a test program starts the memory manager: the global operators are
// served by its fallback allocator, which must recognise what they hand out.
BaseAllocator* OwnerOf(const void* pointer)
{
    return GetMemoryLabelManager().FindOwningAllocator(pointer);
}

TEST(GlobalOperatorNewTest, EveryFormIsServedAndFreedThroughTheManager)
{
    BaseAllocator* fallback = GetMemoryLabelManager().GetFallbackAllocator();
    ASSERT_FALSE(GetMemoryLabelManager().IsActive());
    const size_t before = fallback->AllocationCount();

    // An alignment of 64 is above what plain operator new guarantees, so new and delete of this
    // type pick the overloads taking std::align_val_t.
    struct alignas(64) Wide
    {
        char bytes[64];
    };
    int* single = new int(7);
    char* array = new char[100];
    Wide* wide = new Wide;
    Wide* wideArray = new Wide[3];
    int* quiet = new (std::nothrow) int(8);
    for (const void* pointer :
         {static_cast<const void*>(single), static_cast<const void*>(array), static_cast<const void*>(wide),
          static_cast<const void*>(wideArray), static_cast<const void*>(quiet)})
    {
        EXPECT_EQ(OwnerOf(pointer), fallback);
        // Even an int of 4 bytes is expected on a 16-byte boundary.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(pointer) % 16, 0u);
    }
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 64, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wideArray) % 64, 0u);
    EXPECT_EQ(fallback->AllocationCount(), before + 5);

    delete single;
    delete[] array;
    delete wide;
    delete[] wideArray;
    delete quiet;
    EXPECT_EQ(fallback->AllocationCount(), before);
}

TEST(GlobalOperatorNewTest, AnEmptyRequestStillGetsItsOwnBlock)
{
    // Calls the operator directly, since the language demands a distinct non-null pointer for each
    // live request of zero bytes.
    void* first = operator new(0);
    void* second = operator new(0);
    EXPECT_NE(first, second);
    EXPECT_GE(GetMemoryLabelManager().GetFallbackAllocator()->BlockSize(first), 4u);
    operator delete(first);
    operator delete(second);
}

TEST(GlobalOperatorNewTest, AnImpossibleNoThrowRequestAnswersNullWithAWarning)
{
    LogCapture log;
    // 2^40 bytes is beyond what the manager accepts. The nothrow form turns that into null plus
    // one warning, and the array form must do the same.
    EXPECT_EQ(operator new(size_t(1) << 40, std::nothrow), nullptr);
    EXPECT_EQ(operator new[](size_t(1) << 40, std::nothrow), nullptr);
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "Overflow in memory allocator.");
    EXPECT_EQ(entries[0].type, kLogTypeWarning);
}

TEST(GlobalOperatorNewTest, AnImpossibleRequestThatMayNotFailEndsTheProcessRatherThanAnswerNull)
{
    // The report goes to the console; answering null would make the write
    // below a null write (SIGSEGV) instead of the report's abort.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Volatile keeps the compiler from seeing the size and removing the unused new and delete
    // pair. 5 * 2^30 bytes also lies above the 32-bit range.
    volatile size_t huge = size_t(5) << 30;
    EXPECT_EXIT(
        {
            char* block = new char[huge];
            block[huge - 1] = 1;
            delete[] block;
        },
        testing::KilledBySignal(SIGABRT), "");
}

TEST(GlobalOperatorNewTest, BlocksOutliveTheThreadsThatMadeThem)
{
    // The vector has its full size before any thread starts, so each thread writes its own element
    // and no lock is needed. Strings of 200 characters do not fit inside the string object, so
    // each thread makes two kinds of block; the main thread frees them when the vector is
    // destroyed.
    std::vector<std::unique_ptr<std::string>> made(8);
    std::vector<std::thread> threads;
    for (size_t index = 0; index < made.size(); ++index)
        threads.emplace_back(
            [&made, index]
            { made[index] = std::make_unique<std::string>(200, static_cast<char>('a' + index)); });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t index = 0; index < made.size(); ++index)
        EXPECT_EQ(*made[index], std::string(200, static_cast<char>('a' + index)));
}
} // namespace
