/*
 * Tests an allocator of 32-bit handles that hold a slot index in the low 24 bits and a generation
 * in the high 8 bits. Freeing a slot makes its next handle carry a higher generation, so old
 * handles stop being valid. Indices start at 1, which leaves 0 free to mean no handle. The tests
 * follow handles through reuse, bulk release, wrap-around of the generation and exhaustion of the
 * indices.
 */
#include "Runtime/Allocator/HandleAllocator.h"

#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace
{
class HandleAllocatorTest : public ::testing::Test
{
protected:
    HandleAllocator handles{kMemGfxDevice};
};

TEST_F(HandleAllocatorTest, HandlesCarryIndexAndGeneration)
{
    const uint32_t first = handles.Allocate();
    EXPECT_EQ(first, 0x01000001u);
    EXPECT_EQ(handles.Allocate(), 0x01000002u);
    // AllocateIndex returns the bare index without generation bits, drawn from the same sequence
    // as Allocate.
    EXPECT_EQ(handles.AllocateIndex(), 3u);
    EXPECT_TRUE(handles.IsValid(first));

    handles.Free(first);
    EXPECT_FALSE(handles.IsValid(first));
    const uint32_t again = handles.Allocate();
    EXPECT_EQ(again, 0x02000001u);
    EXPECT_FALSE(handles.IsValid(first)) << "a stale handle stays invalid after its slot is reused";
    EXPECT_TRUE(handles.IsValid(again));
}

TEST_F(HandleAllocatorTest, NullAndUnknownHandlesAreNeverValid)
{
    const uint32_t live = handles.Allocate();
    // In order: null, generation 0 with the highest index, index 0, an index not yet handed out,
    // the live index with a future generation, and all bits set.
    for (uint32_t handle : {0u, 0x00FFFFFFu, 0x01000000u, live + 1, live + 0x01000000u, 0xFFFFFFFFu})
        EXPECT_FALSE(handles.IsValid(handle)) << std::hex << handle;
    handles.Free(0);
    handles.Free(0x01000077u);
    EXPECT_EQ(handles.Allocate(), 0x01000002u) << "ignored frees leave the free list alone";
}

TEST_F(HandleAllocatorTest, FreedIndicesAreReusedLastInFirstOut)
{
    const uint32_t a = handles.Allocate();
    const uint32_t b = handles.Allocate();
    const uint32_t c = handles.Allocate();
    handles.Free(a);
    handles.FreeIndex(HandleAllocator::IndexOf(c));
    // Slots 1 and 3 were freed in that order, so 3 comes back first, then 1, and then the fresh
    // index 4.
    EXPECT_EQ(HandleAllocator::IndexOf(handles.Allocate()), HandleAllocator::IndexOf(c));
    EXPECT_EQ(HandleAllocator::IndexOf(handles.Allocate()), HandleAllocator::IndexOf(a));
    EXPECT_EQ(HandleAllocator::IndexOf(handles.Allocate()), 4u);
    EXPECT_TRUE(handles.IsValid(b));
}

TEST_F(HandleAllocatorTest, FreeAllKeepsGenerations)
{
    uint32_t handle = handles.Allocate();
    handles.Free(handle);
    handle = handles.Allocate();
    handles.Free(handle);
    handle = handles.Allocate();
    EXPECT_EQ(HandleAllocator::GenerationOf(handle), 3u);
    const uint32_t other = handles.Allocate();
    handles.Free(other);

    handles.FreeAll();
    EXPECT_FALSE(handles.IsValid(handle));
    // A set is compared because the order of reuse after FreeAll is left open. Slot 1 was live at
    // generation 3 and moves to 4; slot 2 was already free and goes to 2, without a second step
    // for FreeAll.
    std::set<uint32_t> next{handles.Allocate(), handles.Allocate()};
    EXPECT_EQ(next, (std::set<uint32_t>{0x04000001u, 0x02000002u}));
    EXPECT_EQ(handles.Allocate(), 0x01000003u);
}

TEST_F(HandleAllocatorTest, GenerationsWrapAfter256Reuses)
{
    uint32_t handle = 0;
    for (int i = 0; i < 256; ++i)
    {
        handle = handles.Allocate();
        handles.Free(handle);
    }
    // The first handle has generation 1, so the 255th has 255 and the 256th wraps to 0. It is
    // still not the null handle, since its index is 1.
    EXPECT_EQ(handle, 0x00000001u);
    EXPECT_EQ(handles.Allocate(), 0x01000001u);
}

TEST_F(HandleAllocatorTest, ReleasedAllocatorHandsOutNothing)
{
    const uint32_t handle = handles.Allocate();
    handles.ReleaseSlots();
    EXPECT_FALSE(handles.IsValid(handle));
    EXPECT_EQ(handles.Allocate(), 0u);
    handles.Free(handle);
}

// Indices are 24 bits wide: once they are used up the allocator refuses
// rather than letting an index spill into the generation.
TEST(HandleAllocatorExhaustionTest, RunningOutOfIndicesIsReported)
{
    LogCapture log;
    HandleAllocator handles(kMemGfxDevice);
    uint32_t last = 0;
    for (uint32_t i = 1; i <= HandleAllocator::kMaxIndex; ++i)
        last = handles.Allocate();
    EXPECT_EQ(last, 0x01000000u | HandleAllocator::kMaxIndex);
    EXPECT_THAT(log.Take(), ::testing::IsEmpty());

    EXPECT_EQ(handles.Allocate(), 0u);
    EXPECT_EQ(log.Take().size(), 1u);
    handles.Free(last);
    // The freed slot makes allocation possible again after exhaustion, with the same index and
    // generation 2.
    EXPECT_EQ(handles.Allocate(), 0x02000000u | HandleAllocator::kMaxIndex);
}
} // namespace
