/*
 * Checks two allocators through the pointers they return. The in-place one runs through a table of
 * requests against a fresh 64-byte buffer, each compared with an expected offset and cursor, and a
 * second test shows that giving a block back does not rewind it. The general one is tried under
 * two memory labels.
 */
#include "Runtime/Animator/Halvane/HalvaneAllocator.h"
#include "Runtime/Animator/Halvane/InPlaceAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace
{
using halvane::memory::HalvaneAllocator;
using halvane::memory::InPlaceAllocator;

// A 64-byte buffer starting on a 16-byte boundary.
struct alignas(16) Buffer
{
    // The expected offsets hold only because the base is on a 16-byte boundary, the largest
    // alignment asked for here.
    uint8_t bytes[64];
};

struct InPlaceCase
{
    const char* name;
    size_t startOffset; // where the cursor sits before the request
    size_t size;
    size_t alignment;
    long expectedOffset; // -1: refused
};

TEST(InPlaceAllocatorTests, PlacesEachRequestAlignedInsideTheBufferOrRefusesItWithoutMoving)
{
    // From offset 8, adding this size to the address wraps to one byte before the buffer, so a
    // plain test of cursor + size against the end would accept it.
    const size_t kHuge = std::numeric_limits<size_t>::max() - 8;
    const InPlaceCase cases[] = {
        {"exactly reaching the end", 0, 64, 4, 0},
        {"one byte past the end", 0, 65, 4, -1},
        {"aligned 16 from 4 past a boundary", 4, 8, 16, 16},
        {"the gap alone passes the end", 60, 1, 16, -1},
        {"a size that would wrap the address", 8, kHuge, 4, -1},
        {"an empty request at the end", 64, 0, 1, 64},
    };
    for (const InPlaceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Buffer buffer{};
        InPlaceAllocator allocator(buffer.bytes, sizeof(buffer.bytes));
        if (c.startOffset != 0)
        {
            // Alignment 1 leaves no gap, so the cursor lands exactly on startOffset.
            ASSERT_NE(allocator.Allocate(c.startOffset, 1), nullptr);
        }
        uint8_t* before = allocator.GetCursor();
        void* block = allocator.Allocate(c.size, c.alignment);
        if (c.expectedOffset < 0)
        {
            EXPECT_EQ(block, nullptr);
            EXPECT_EQ(allocator.GetCursor(), before);
        }
        else
        {
            EXPECT_EQ(block, buffer.bytes + c.expectedOffset);
            // The alignment gap is used up as well: from 4, the 8 bytes aligned to 16 start at 16
            // and leave the cursor at 24.
            EXPECT_EQ(allocator.GetCursor(), buffer.bytes + c.expectedOffset + c.size);
        }
    }
}

TEST(InPlaceAllocatorTests, DeallocatingGivesNothingBack)
{
    Buffer buffer{};
    InPlaceAllocator allocator(buffer.bytes, sizeof(buffer.bytes));
    void* first = allocator.Allocate(16, 16);
    allocator.Deallocate(first);
    allocator.Deallocate(nullptr);
    EXPECT_EQ(allocator.Allocate(16, 16), buffer.bytes + 16);
}

TEST(HalvaneAllocatorTests, GivesDistinctBlocksAtTheAskedAlignmentAndTakesNullBack)
{
    for (MemLabelId label : {MemLabelId(kMemAnimation), MemLabelId(kMemTempAlloc)})
    {
        HalvaneAllocator allocator(label);
        void* small = allocator.Allocate(24, 4);
        void* wide = allocator.Allocate(200, 64);
        ASSERT_NE(small, nullptr);
        ASSERT_NE(wide, nullptr);
        EXPECT_NE(small, wide);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 64, 0u);
        allocator.Deallocate(wide);
        allocator.Deallocate(small);
        allocator.Deallocate(nullptr);
    }
}
} // namespace
