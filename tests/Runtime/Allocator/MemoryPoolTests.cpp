/*
 * Exercises a fixed-size block pool from the outside, through the addresses it hands out, its
 * bubble count and the byte count of the label its bubbles come from. The parameterised cases
 * check how constructor arguments turn into block and bubble sizes before anything is allocated.
 * The fixture tests then take a 12-byte pool through growth, reuse, refusal and emptying. The last
 * test covers the global pool registry, whose state is shared by the whole process, so it is
 * emptied before the baseline is measured.
 */
#include "Runtime/Allocator/MemoryPool.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <set>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
struct ShapeCase
{
    size_t blockSize;
    size_t bubbleRequest;
    size_t expectedBlockSize;
    size_t expectedBubbleSize;
    size_t expectedBlocksPerBubble;
};

class MemoryPoolShapeTest : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P(MemoryPoolShapeTest, BlocksHoldALinkAndBubblesAreWholePages)
{
    const ShapeCase& c = GetParam();
    MemoryPool pool(false, "pool", c.blockSize, c.bubbleRequest, kMemPoolAlloc);
    EXPECT_EQ(pool.BlockSize(), c.expectedBlockSize);
    EXPECT_EQ(pool.BubbleSize(), c.expectedBubbleSize);
    EXPECT_EQ(pool.BlocksPerBubble(), c.expectedBlocksPerBubble);
    EXPECT_EQ(pool.BubbleCount(), 0u) << "no memory is taken before the first allocation";
}

// Bubble requests round up to 4096-byte pages and a partial block at the end is dropped: 6400
// becomes 8192, and 8192 / 220 gives 37 blocks with 52 bytes left over. A block size below that of
// a pointer is raised to it, while 12 stays 12 and is not rounded to a multiple of 8.
INSTANTIATE_TEST_SUITE_P(Shapes, MemoryPoolShapeTest,
                         ::testing::Values(ShapeCase{2, 5000, sizeof(void*), 8192, 8192 / sizeof(void*)},
                                           ShapeCase{12, 4096, 12, 4096, 341},   // "EventManager"
                                           ShapeCase{32, 16384, 32, 16384, 512}, // "Remapper pool"
                                           ShapeCase{220, 65536, 220, 65536,
                                                     297},                      // "MeshIntermediateRenderer"
                                           ShapeCase{220, 6400, 220, 8192, 37}, // "QuadTreeNodeRenderer"
                                           ShapeCase{1888, 37760, 1888, 40960, 21}, // "SpeedTreeLocalWind"
                                           // A block larger than the bubble request still gets a bubble that
                                           // holds it.
                                           ShapeCase{5000, 4096, 5000, 8192, 1}));

class EventManagerPoolTest : public ::testing::Test
{
protected:
    // Declared before the pool, so it is constructed first and destroyed last.
    LogCapture log;
    MemoryPool pool{false, "EventManager", 12, 4096, kMemPoolAlloc, 16};
};

TEST_F(EventManagerPoolTest, BubblesAreAddedOnlyWhenTheFreeListRunsDry)
{
    std::vector<char*> blocks;
    // 4096 / 12 is 341, so this loop uses up exactly one bubble and the next allocation has to add
    // another.
    for (int i = 0; i < 341; ++i)
        blocks.push_back(static_cast<char*>(pool.Allocate()));
    EXPECT_EQ(pool.BubbleCount(), 1u);
    // A bubble's blocks are handed out in address order, 12 bytes apart.
    for (size_t i = 1; i < blocks.size(); ++i)
        ASSERT_EQ(blocks[i] - blocks[i - 1], 12);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[0]) % 16, 0u);

    blocks.push_back(static_cast<char*>(pool.Allocate()));
    EXPECT_EQ(pool.BubbleCount(), 2u);
    EXPECT_EQ(std::set<char*>(blocks.begin(), blocks.end()).size(), blocks.size());
    // The fill value is the index cut to one byte. Blocks 0 and 256 share a value, but neighbours
    // differ, so a block running into the next one shows up in its last byte.
    for (size_t i = 0; i < blocks.size(); ++i)
        std::memset(blocks[i], int(i), 12);
    for (size_t i = 0; i < blocks.size(); ++i)
        ASSERT_EQ(blocks[i][11], char(i)) << "blocks must not overlap";
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST_F(EventManagerPoolTest, FreedBlocksComeBackLastInFirstOut)
{
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    pool.Deallocate(a);
    pool.Deallocate(b);
    // Freeing null must not push anything on the free list, or the next allocation would not
    // return b.
    pool.Deallocate(nullptr);
    EXPECT_EQ(pool.Allocate(), b);
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_EQ(pool.BubbleCount(), 1u);
}

TEST_F(EventManagerPoolTest, AnOversizedRequestIsReportedAndRefused)
{
    EXPECT_EQ(pool.Allocate(13), nullptr);
    EXPECT_THAT(log.Take(),
                ElementsAre(LogCapture::Entry{
                    "requested larger amount than block size! requested: 13, blocksize: 12", kLogTypeError}));
    // A request equal to the block size is the largest one accepted, and the refusal before it
    // must not have cost a bubble.
    EXPECT_NE(pool.Allocate(12), nullptr);
    EXPECT_EQ(pool.BubbleCount(), 1u);
}

TEST_F(EventManagerPoolTest, DeallocateAllReturnsEveryBubbleToTheLabel)
{
    const BaseAllocator* label = GetMemoryLabelManager().AllocatorForLabel(kMemPoolAlloc);
    const size_t before = label->AllocatedBytes();
    // Two bubbles hold 682 blocks, so the last 18 of the 700 need a third. No block is freed
    // singly: DeallocateAll has to return bubbles whose blocks are still out.
    for (int i = 0; i < 700; ++i)
        pool.Allocate();
    EXPECT_EQ(pool.BubbleCount(), 3u);
    EXPECT_GE(label->AllocatedBytes(), before + 3 * 4096);

    pool.DeallocateAll();
    EXPECT_EQ(pool.BubbleCount(), 0u);
    EXPECT_EQ(label->AllocatedBytes(), before);
    EXPECT_NE(pool.Allocate(), nullptr) << "the pool grows again after being emptied";
}

// The pool object itself is placed in memory of kMemPoolAlloc, so the label's byte count covers it
// as well as its bubbles. The caller hands it to the registry, whose cleanup destroys and frees
// it; nothing here deletes it.
MemoryPool* NewPoolUnderPoolAlloc(size_t blockSize)
{
    void* memory =
        AllocateWithLabel(sizeof(MemoryPool), 16, kMemPoolAlloc, kAllocateOptionNone, "", __LINE__);
    return new (memory) MemoryPool(false, "mempoolalloc", blockSize, 32768, kMemPoolAlloc, 16);
}

TEST(MemoryPoolRegistryTest, CleanupDestroysEveryRegisteredPool)
{
    // Pools registered earlier in the process would upset both the count of 3 and the byte
    // baseline.
    CleanupMemoryPoolRegistry();
    const BaseAllocator* label = GetMemoryLabelManager().AllocatorForLabel(kMemPoolAlloc);
    const size_t before = label->AllocatedBytes();

    for (size_t blockSize : {16u, 24u, 40u})
    {
        MemoryPool* pool = NewPoolUnderPoolAlloc(blockSize);
        pool->Allocate();
        RegisterMemoryPool(pool);
    }
    EXPECT_EQ(GetRegisteredMemoryPoolCount(), 3u);
    EXPECT_GT(label->AllocatedBytes(), before);

    CleanupMemoryPoolRegistry();
    EXPECT_EQ(GetRegisteredMemoryPoolCount(), 0u);
    EXPECT_EQ(label->AllocatedBytes(), before) << "pools, their bubbles and the registry are all freed";
}
} // namespace
