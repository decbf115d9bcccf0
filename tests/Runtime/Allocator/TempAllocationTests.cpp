/*
 * Checks where a TempAllocation puts its buffer for sizes on both sides of the limit, and that a
 * heap buffer goes back to the allocator when the object is destroyed.
 */
#include "Runtime/Allocator/TempAllocation.h"

#include "Runtime/Allocator/MemoryManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
struct ScratchCase
{
    size_t bytes;
    bool onHeap;
};

class TempAllocationTest : public ::testing::TestWithParam<ScratchCase>
{
};

// Below 2,000 bytes with the 15 bytes of alignment slack the buffer is part of
// the caller's frame; from there on it comes from `TempAlloc`.
TEST_P(TempAllocationTest, BufferIsAlignedWritableAndWhereTheSizeSays)
{
    const ScratchCase& c = GetParam();
    TempAllocation scratch(c.bytes);
    ASSERT_NE(scratch.Data(), nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(scratch.Data()) % TempAllocation::kAlignment, 0u);
    EXPECT_EQ(scratch.IsOnHeap(), c.onHeap);
    // Compares addresses with the object's own extent, so the placement is shown without relying
    // on IsOnHeap.
    const auto* self = reinterpret_cast<const char*>(&scratch);
    const bool insideObject = scratch.As<char>() >= self && scratch.As<char>() < self + sizeof(scratch);
    EXPECT_EQ(insideObject, !c.onHeap);
    std::memset(scratch.Data(), 0x3C, c.bytes);
}

// 1984 + 15 = 1999 stays in the frame, while 1985 + 15 = 2000 goes to the heap. Zero bytes still
// give a non-null, aligned buffer.
INSTANTIATE_TEST_SUITE_P(Sizes, TempAllocationTest,
                         ::testing::Values(ScratchCase{0, false}, ScratchCase{1, false},
                                           ScratchCase{1984, false}, ScratchCase{1985, true},
                                           ScratchCase{4096, true}, ScratchCase{300000, true}));

TEST(TempAllocationScopeTest, ALargeBufferIsReturnedWhenTheScopeEnds)
{
    const BaseAllocator* temp = GetMemoryLabelManager().AllocatorForLabel(kMemTempAlloc);
    ASSERT_NE(temp, nullptr);
    // Other users may hold memory in this allocator, so the test compares with a starting value
    // instead of zero.
    const size_t before = temp->AllocatedBytes();
    {
        TempAllocation scratch(100000);
        EXPECT_GE(temp->AllocatedBytes(), before + 100000);
    }
    EXPECT_EQ(temp->AllocatedBytes(), before);
}
} // namespace
