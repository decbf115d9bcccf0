#include "Runtime/Allocator/OrvexDefaultAllocator.h"

#include "tests/Runtime/Allocator/FailingSystemHeap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
using TestAllocator = OrvexDefaultAllocator<FailingSystemHeap>;

size_t AllTablesBytes()
{
    size_t total = 0;
    for (int level = 0; level <= AddressOwnership::kInteriorLevels; ++level)
        total += AddressOwnershipTable<FailingSystemHeap>::TableBytes(level);
    return total;
}

class OrvexDefaultAllocatorTest : public ::testing::Test
{
protected:
    void SetUp() override { FailingSystemHeap::Reset(); }
    void TearDown() override { FailingSystemHeap::Reset(); }

    TestAllocator m_Allocator{"ALLOC_TEST"};
};

TEST_F(OrvexDefaultAllocatorTest, ABlockCountsItsRequestAndItsBookkeeping)
{
    void* block = m_Allocator.Allocate(100, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    EXPECT_EQ(m_Allocator.BlockSize(block), 100u);
    EXPECT_EQ(m_Allocator.AllocatedBytes(), 100u);
    EXPECT_EQ(m_Allocator.ReservedBytes(), 100u + TestAllocator::kBlockBookkeeping);
    EXPECT_EQ(m_Allocator.BookkeepingBytes(), TestAllocator::kBlockBookkeeping + AllTablesBytes());
    EXPECT_EQ(m_Allocator.AllocationCount(), 1u);

    m_Allocator.Deallocate(block);
    EXPECT_EQ(m_Allocator.AllocatedBytes(), 0u);
    EXPECT_EQ(m_Allocator.ReservedBytes(), 0u);
    EXPECT_EQ(m_Allocator.BookkeepingBytes(), 0u) << "the emptied tables are released";
    EXPECT_EQ(m_Allocator.AllocationCount(), 0u);
    EXPECT_EQ(m_Allocator.PeakAllocatedBytes(), 100u);
    EXPECT_EQ(FailingSystemHeap::Live(), 0);
}

TEST_F(OrvexDefaultAllocatorTest, HonoursEveryAlignmentAndRecordsTheSize)
{
    std::vector<void*> blocks;
    for (size_t alignment : {16u, 32u, 64u, 128u, 4096u})
    {
        for (size_t size : {1u, 15u, 16u, 17u, 1000u})
        {
            void* block = m_Allocator.Allocate(size, alignment);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignment, 0u) << alignment;
            EXPECT_EQ(m_Allocator.BlockSize(block), size);
            memset(block, 0x5C, size);
            blocks.push_back(block);
        }
    }
    for (void* block : blocks)
        EXPECT_TRUE(m_Allocator.TryDeallocate(block));
    EXPECT_EQ(FailingSystemHeap::Live(), 0) << "every system block and table went back";
}

TEST_F(OrvexDefaultAllocatorTest, OwnsOnlyTheExactPointersItHandedOut)
{
    char* block = static_cast<char*>(m_Allocator.Allocate(64, 16));
    // Inside a block of the system heap that this allocator never saw.
    char* foreignBlock = static_cast<char*>(malloc(128));
    void* foreign = foreignBlock + 64;
    EXPECT_TRUE(m_Allocator.Contains(block));
    EXPECT_FALSE(m_Allocator.Contains(block + 16));
    EXPECT_FALSE(m_Allocator.Contains(block - 16));
    EXPECT_FALSE(m_Allocator.Contains(foreign));
    EXPECT_FALSE(m_Allocator.Contains(nullptr));
    EXPECT_FALSE(m_Allocator.TryDeallocate(foreign));
    free(foreignBlock);
    m_Allocator.Deallocate(block);
    EXPECT_FALSE(m_Allocator.Contains(block));
}

TEST_F(OrvexDefaultAllocatorTest, ReallocationKeepsTheBytesAtAnyAlignment)
{
    for (size_t alignment : {16u, 32u, 256u})
    {
        unsigned char* block = static_cast<unsigned char*>(m_Allocator.Allocate(200, alignment));
        for (int i = 0; i < 200; ++i)
            block[i] = static_cast<unsigned char>(i * 7);
        unsigned char* grown = static_cast<unsigned char*>(m_Allocator.Reallocate(block, 5000, alignment));
        ASSERT_NE(grown, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(grown) % alignment, 0u);
        EXPECT_EQ(m_Allocator.BlockSize(grown), 5000u);
        unsigned char* shrunk = static_cast<unsigned char*>(m_Allocator.Reallocate(grown, 50, alignment));
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(shrunk[i], static_cast<unsigned char>(i * 7)) << i;
        EXPECT_EQ(m_Allocator.AllocatedBytes(), 50u);
        m_Allocator.Deallocate(shrunk);
    }
    EXPECT_EQ(m_Allocator.AllocationCount(), 0u);
}

TEST_F(OrvexDefaultAllocatorTest, AFailedReallocationLeavesTheOldBlockOwnedAndIntact)
{
    char* block = static_cast<char*>(m_Allocator.Allocate(32, 16));
    strcpy(block, "still here");
    FailingSystemHeap::s_FailAfterCalls = 0;
    EXPECT_EQ(m_Allocator.Reallocate(block, 4096, 16), nullptr);
    FailingSystemHeap::s_FailAfterCalls = -1;
    EXPECT_TRUE(m_Allocator.Contains(block));
    EXPECT_STREQ(block, "still here");
    EXPECT_EQ(m_Allocator.AllocatedBytes(), 32u);
    m_Allocator.Deallocate(block);
}

TEST_F(OrvexDefaultAllocatorTest, ABlockTheOwnershipTableCannotRecordIsNeverHandedOut)
{
    // The system block succeeds, the first table does not.
    FailingSystemHeap::s_FailAfterCalls = 1;
    EXPECT_EQ(m_Allocator.Allocate(64, 16), nullptr);
    EXPECT_EQ(FailingSystemHeap::Live(), 0);
    EXPECT_EQ(m_Allocator.AllocationCount(), 0u);
    EXPECT_EQ(m_Allocator.BookkeepingBytes(), 0u);
}
} // namespace
