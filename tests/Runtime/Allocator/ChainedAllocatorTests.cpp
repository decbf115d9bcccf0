/*
 * Checks where a ChainedAllocator places its blocks by comparing returned addresses and reading
 * BlockCount after each step. A request is cut from the current block while size and alignment
 * padding fit, otherwise a further block is appended. Each test builds its own chain with a small
 * default size, so that the end of a block is reached after a few requests. No test frees a single
 * allocation; the chain simply goes out of scope.
 */
#include "Runtime/Allocator/ChainedAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
bool IsAligned(const void* pointer, size_t alignment)
{
    // Uses the remainder rather than a bit mask, because the cases include alignments such as 48,
    // 80 and 112 that are not powers of two.
    return reinterpret_cast<uintptr_t>(pointer) % alignment == 0;
}

TEST(ChainedAllocatorTest, BumpsThroughTheDefaultBlockThenAppendsAnother)
{
    ChainedAllocator chain(256);
    EXPECT_EQ(chain.BlockCount(), 0u);
    char* a = static_cast<char*>(chain.Allocate(100, 16));
    char* b = static_cast<char*>(chain.Allocate(100, 16));
    EXPECT_EQ(chain.BlockCount(), 1u);
    EXPECT_TRUE(IsAligned(a, 16));
    // The second request starts at the next multiple of 16 after 100 bytes, which is 112. It ends
    // at 212, leaving 44 of the 256 bytes.
    EXPECT_EQ(b - a, 112);
    // 100 + 15 bytes do not fit the remaining 44: a new default block.
    char* c = static_cast<char*>(chain.Allocate(100, 16));
    EXPECT_EQ(chain.BlockCount(), 2u);
    EXPECT_TRUE(IsAligned(c, 16));
    std::memset(a, 1, 100);
    std::memset(b, 2, 100);
    std::memset(c, 3, 100);
    EXPECT_EQ(a[99], 1);
    EXPECT_EQ(b[99], 2);
}

struct ChainCase
{
    size_t size;
    size_t alignment;
};

class ChainedAllocatorAlignmentTest : public ::testing::TestWithParam<ChainCase>
{
};

TEST_P(ChainedAllocatorAlignmentTest, AnyRequestIsServedAlignedAndWhole)
{
    ChainedAllocator chain(64);
    chain.Allocate(3, 1); // leave the current pointer unaligned
    const ChainCase& c = GetParam();
    char* p = static_cast<char*>(chain.Allocate(c.size, c.alignment));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, c.alignment));
    std::memset(p, 0x7E, c.size);
    char* next = static_cast<char*>(chain.Allocate(1, 1));
    // Both directions are accepted because the next byte may come from a new block lying at a
    // lower address than p.
    EXPECT_TRUE(next >= p + c.size || next + 1 <= p) << "blocks never overlap";
}

INSTANTIATE_TEST_SUITE_P(Requests, ChainedAllocatorAlignmentTest,
                         ::testing::Values(ChainCase{1, 1}, ChainCase{8, 8}, ChainCase{61, 1},
                                           ChainCase{62, 4}, ChainCase{64, 16}, ChainCase{1000, 64},
                                           ChainCase{0, 32}, ChainCase{100, 48}, ChainCase{10, 80},
                                           ChainCase{1, 96}, ChainCase{7, 112}, ChainCase{300, 208}));

TEST(ChainedAllocatorTest, ReserveMakesARoomyBlockCurrent)
{
    ChainedAllocator chain(128);
    // Reserving nothing succeeds without creating a block, so the chain is still empty for the
    // next step.
    EXPECT_TRUE(chain.Reserve(0));
    EXPECT_EQ(chain.BlockCount(), 0u);

    // On an empty chain the block holds exactly what was reserved.
    EXPECT_TRUE(chain.Reserve(40));
    EXPECT_EQ(chain.BlockCount(), 1u);
    chain.Allocate(40, 1);
    EXPECT_EQ(chain.BlockCount(), 1u);
    chain.Allocate(1, 1);
    EXPECT_EQ(chain.BlockCount(), 2u);

    // Later reservations always append max(size, default) bytes.
    EXPECT_TRUE(chain.Reserve(10));
    // The current block still has 127 of its 128 bytes free, yet Reserve(10) appends another one.
    // The 128 bytes that follow fit exactly into it, as max(10, 128) is 128.
    EXPECT_EQ(chain.BlockCount(), 3u);
    chain.Allocate(128, 1);
    EXPECT_EQ(chain.BlockCount(), 3u);
    EXPECT_TRUE(chain.Reserve(1000));
    chain.Allocate(1000, 1);
    EXPECT_EQ(chain.BlockCount(), 4u);
}
} // namespace
