/*
 * Tests an allocator that hands out aligned system heap blocks and remembers which ones are its
 * own. Its statistics stay at zero even while blocks are live, so the tests rely on Contains,
 * BlockSize and TryDeallocate. Reallocation must carry over both the bytes and the ownership
 * record.
 */
#include "Runtime/Allocator/IphoneNewLabelAllocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace
{
TEST(IphoneNewLabelAllocatorTest, ServesBlocksWithoutKeepingStatistics)
{
    IphoneNewLabelAllocator allocator("IOS new_delete");
    void* small = allocator.Allocate(24, 16);
    void* aligned = allocator.Allocate(100, 256);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(aligned, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(small) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 256, 0u);
    EXPECT_GE(allocator.BlockSize(small), 24u);
    EXPECT_GE(allocator.BlockSize(aligned), 100u);

    // Both blocks are still live here, so the zeros mean that nothing is counted, not that
    // everything was freed.
    EXPECT_EQ(allocator.AllocatedBytes(), 0u);
    EXPECT_EQ(allocator.ReservedBytes(), 0u);
    EXPECT_EQ(allocator.PeakAllocatedBytes(), 0u);
    EXPECT_EQ(allocator.BookkeepingBytes(), 0u);
    EXPECT_EQ(allocator.AllocationCount(), 0u);
    allocator.Deallocate(small);
    allocator.Deallocate(aligned);
}

// Ownership must be answered for pointers the system heap never handed to this
// allocator without asking the system heap about them.
TEST(IphoneNewLabelAllocatorTest, OwnsOnlyWhatItHandedOut)
{
    IphoneNewLabelAllocator allocator("IOS new_delete");
    char* owned = static_cast<char*>(allocator.Allocate(64, 16));
    void* foreign = malloc(64);
    int onTheStack = 0;

    EXPECT_TRUE(allocator.Contains(owned));
    EXPECT_FALSE(allocator.Contains(nullptr));
    EXPECT_FALSE(allocator.Contains(foreign));
    EXPECT_FALSE(allocator.Contains(&onTheStack));
    // Just the start of a block counts as owned; an address 16 bytes inside it does not.
    EXPECT_FALSE(allocator.Contains(owned + 16));
    // A foreign pointer is refused and left untouched, so the test can still free it itself below.
    EXPECT_FALSE(allocator.TryDeallocate(foreign));
    EXPECT_EQ(allocator.BlockSize(foreign), 0u);

    EXPECT_TRUE(allocator.TryDeallocate(owned));
    free(foreign);
}

TEST(IphoneNewLabelAllocatorTest, ReallocationMovesTheBytesAndTheOwnership)
{
    IphoneNewLabelAllocator allocator("IOS new_delete");
    for (size_t alignment : {16u, 64u})
    {
        char* block = static_cast<char*>(allocator.Allocate(16, alignment));
        // Fifteen characters and the terminating zero fill the 16 bytes exactly.
        memcpy(block, "0123456789abcde", 16);
        char* grown = static_cast<char*>(allocator.Reallocate(block, 100000, alignment));
        ASSERT_NE(grown, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(grown) % alignment, 0u);
        EXPECT_STREQ(grown, "0123456789abcde");
        EXPECT_TRUE(allocator.Contains(grown));
        EXPECT_NE(grown, block);
        // The old address must be dropped from the record, or a later foreign block at that
        // address would be taken for an owned one.
        EXPECT_FALSE(allocator.Contains(block));
        allocator.Deallocate(grown);
    }
}
} // namespace
