/*
 * Tests a pool allocator that manages one buffer supplied by the caller. The fixture creates a
 * fresh pool in a 256 KiB buffer for each test, and blocks then go through AllocateAligned,
 * Reallocate and Free while CheckIntegrity confirms the pool's own structures. The fixed tests pin
 * size limits and in-place resizing, and a long pseudo-random run compares the largest available
 * block before and after to show that freed pieces merge again.
 */
#include "Runtime/Allocator/TlsfPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sys/mman.h>
#include <vector>

namespace
{
class TlsfPoolTest : public ::testing::Test
{
protected:
    static constexpr size_t kPoolBytes = 256 * 1024;

    void SetUp() override
    {
        m_Memory = static_cast<unsigned char*>(aligned_alloc(16, kPoolBytes));
        m_Pool = TlsfPool::Create(m_Memory, kPoolBytes);
        ASSERT_NE(m_Pool, nullptr);
    }
    void TearDown() override { free(m_Memory); }

    // The largest block a fresh pool can hand out.
    size_t WholePool()
    {
        // Bisects in steps of 16: `low` is the starting 16 or the largest size served so far, and
        // `high` is the whole buffer or a size that was refused. The first probe is (16 + 262144)
        // / 2 = 131080, rounded down to 131072. A served probe is freed at once, so the pool ends
        // as it began.
        size_t low = 16, high = kPoolBytes;
        while (low + 16 < high)
        {
            const size_t middle = (low + high) / 2 & ~size_t(15);
            void* block = m_Pool->AllocateAligned(16, middle);
            if (block != nullptr)
            {
                m_Pool->Free(block);
                low = middle;
            }
            else
            {
                high = middle;
            }
        }
        return low;
    }

    unsigned char* m_Memory = nullptr;
    TlsfPool* m_Pool = nullptr;
};

TEST_F(TlsfPoolTest, AcceptsPoolsFrom3208To1073745020BytesAndNamesTheLimitsOtherwise)
{
    const char* expected = "tlsf_create: Pool size must be between 3208 and 1073745020 bytes.\n";
    // The values lie just outside either limit and far beyond. The buffer has only 262144 bytes,
    // so the larger ones must be refused before any memory is used.
    for (size_t refused : {size_t(0), size_t(3207), size_t(1073745021), size_t(1) << 31})
    {
        testing::internal::CaptureStdout();
        EXPECT_EQ(TlsfPool::Create(m_Memory, refused), nullptr) << refused;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), expected) << refused;
    }

    // This builds a new pool over the one SetUp made in the same buffer, so `m_Pool` must not be
    // used after it in this test.
    TlsfPool* smallest = TlsfPool::Create(m_Memory, 3208);
    ASSERT_NE(smallest, nullptr);
    void* block = smallest->AllocateAligned(16, 16);
    EXPECT_NE(block, nullptr);
    smallest->Free(block);
    EXPECT_TRUE(smallest->CheckIntegrity());

    // The largest pool is only reserved: creating and using it touches a few pages.
    const size_t largestBytes = 1073745020;
    void* reserved = mmap(nullptr, largestBytes, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(reserved, MAP_FAILED);
    TlsfPool* largest = TlsfPool::Create(reserved, largestBytes);
    ASSERT_NE(largest, nullptr);
    void* first = largest->AllocateAligned(16, 1000);
    EXPECT_NE(first, nullptr);
    largest->Free(first);
    EXPECT_TRUE(largest->CheckIntegrity());
    munmap(reserved, largestBytes);
}

TEST_F(TlsfPoolTest, RejectsEmptyAndOversizedRequests)
{
    EXPECT_EQ(m_Pool->AllocateAligned(16, 0), nullptr);
    EXPECT_EQ(m_Pool->AllocateAligned(16, TlsfPool::kMaxBlockBytes), nullptr);
    EXPECT_EQ(m_Pool->AllocateAligned(16, kPoolBytes), nullptr);
    EXPECT_TRUE(m_Pool->CheckIntegrity());
}

// A fixed pseudo-random mix of sizes, alignments, frees and reallocations: the
// blocks must never overlap, keep their contents and leave the pool whole again.
TEST_F(TlsfPoolTest, MixedTrafficKeepsBlocksDisjointAndCoalescesBackToOnePiece)
{
    const size_t whole = WholePool();
    struct Live
    {
        unsigned char* data;
        size_t size;
        unsigned char fill;
    };
    std::vector<Live> live;
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };

    for (int step = 0; step < 4000; ++step)
    {
        const uint32_t action = next() % 10;
        // Of the ten values, 0 to 4 allocate, 5 to 7 free and 8 or 9 reallocate; an empty list
        // always allocates.
        if (action < 5 || live.empty())
        {
            const size_t size = 1 + next() % 3000;
            // Powers of two and the other multiples of 16 the memory manager passes.
            const size_t alignments[] = {16, 32, 48, 64, 80, 96, 112, 208, 256};
            const size_t alignment = alignments[next() % std::size(alignments)];
            auto* data = static_cast<unsigned char*>(m_Pool->AllocateAligned(alignment, size));
            if (data == nullptr)
                continue;
            ASSERT_EQ(reinterpret_cast<uintptr_t>(data) % alignment, 0u);
            ASSERT_GE(TlsfPool::BlockSize(data), size);
            // The fill is the step number cut to one byte, so step 300 writes 44.
            const auto fill = static_cast<unsigned char>(step);
            memset(data, fill, size);
            live.push_back({data, size, fill});
        }
        else
        {
            const size_t index = next() % live.size();
            Live& block = live[index];
            for (size_t i = 0; i < block.size; ++i)
                ASSERT_EQ(block.data[i], block.fill) << "block overwritten at step " << step;
            if (action < 8)
            {
                m_Pool->Free(block.data);
                live[index] = live.back();
                live.pop_back();
            }
            else
            {
                const size_t size = 1 + next() % 4000;
                const size_t alignment = next() % 2 == 0 ? 16 : 48;
                auto* moved = static_cast<unsigned char*>(m_Pool->Reallocate(block.data, alignment, size));
                // After a failed reallocation the old block is still live, so its record stays as
                // it is and is checked again later.
                if (moved == nullptr)
                    continue;
                ASSERT_EQ(reinterpret_cast<uintptr_t>(moved) % alignment, 0u);
                const size_t kept = size < block.size ? size : block.size;
                for (size_t i = 0; i < kept; ++i)
                    ASSERT_EQ(moved[i], block.fill);
                // Refills the whole new size, since bytes gained by growth hold no pattern and the
                // next check reads all of them.
                memset(moved, block.fill, size);
                block = {moved, size, block.fill};
            }
        }
        if (step % 64 == 0)
        {
            ASSERT_TRUE(m_Pool->CheckIntegrity()) << "step " << step;
        }
    }
    for (const Live& block : live)
        m_Pool->Free(block.data);
    EXPECT_TRUE(m_Pool->CheckIntegrity());
    // An equal result shows that the freed pieces merged back into one.
    EXPECT_EQ(WholePool(), whole);
}

TEST_F(TlsfPoolTest, ReallocationGrowsAndShrinksInPlaceWhenTheNeighbourIsFree)
{
    auto* block = static_cast<unsigned char*>(m_Pool->AllocateAligned(16, 100));
    memset(block, 0x42, 100);
    EXPECT_EQ(m_Pool->Reallocate(block, 16, 5000), block);
    EXPECT_GE(TlsfPool::BlockSize(block), 5000u);
    EXPECT_EQ(m_Pool->Reallocate(block, 16, 40), block);
    // 40 bytes are rounded up to 48, the next multiple of 16.
    EXPECT_EQ(TlsfPool::BlockSize(block), 48u);
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(block[i], 0x42);
    EXPECT_TRUE(m_Pool->CheckIntegrity());
}

TEST_F(TlsfPoolTest, ReallocationMovesWhenANeighbourIsInTheWay)
{
    auto* block = static_cast<unsigned char*>(m_Pool->AllocateAligned(16, 64));
    // Placed behind `block`, this live allocation keeps it from growing in place to 1024 bytes.
    void* neighbour = m_Pool->AllocateAligned(16, 64);
    memset(block, 0x17, 64);
    auto* moved = static_cast<unsigned char*>(m_Pool->Reallocate(block, 16, 1024));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, block);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(moved[i], 0x17);
    // A new size of zero returns null, and `moved` is not freed or used after it.
    EXPECT_EQ(m_Pool->Reallocate(moved, 16, 0), nullptr);
    m_Pool->Free(neighbour);
    EXPECT_TRUE(m_Pool->CheckIntegrity());
}
} // namespace
