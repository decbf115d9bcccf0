#include "Runtime/Allocator/AddressOwnershipTable.h"

#include "tests/Runtime/Allocator/FailingSystemHeap.h"

#include <gtest/gtest.h>

namespace
{
using Table = AddressOwnershipTable<FailingSystemHeap>;

const void* Address(uintptr_t value)
{
    return reinterpret_cast<const void*>(value);
}

size_t AllTablesBytes()
{
    size_t total = 0;
    for (int level = 0; level <= AddressOwnership::kInteriorLevels; ++level)
        total += Table::TableBytes(level);
    return total;
}

class AddressOwnershipTableTest : public ::testing::Test
{
protected:
    void SetUp() override { FailingSystemHeap::Reset(); }
    void TearDown() override { FailingSystemHeap::Reset(); }
};

TEST_F(AddressOwnershipTableTest, AnswersOnlyForTheExactGranulesInserted)
{
    Table table;
    size_t bookkeeping = 0;
    const uintptr_t owned = 0x7f12'3456'7000;
    ASSERT_TRUE(table.Insert(Address(owned), bookkeeping));

    struct Case
    {
        uintptr_t address;
        bool expected;
    };
    const Case cases[] = {
        {owned, true},
        {owned + 16, false},                   // next granule
        {owned - 16, false},                   // previous granule
        {owned + 0x2000, false},               // next leaf
        {owned ^ (uintptr_t(1) << 40), false}, // differs only high up
        {0, false},
        {uintptr_t(1) << 47, false}, // beyond user space
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.Contains(Address(c.address)), c.expected) << std::hex << c.address;
}

TEST_F(AddressOwnershipTableTest, TablesComeAndGoWithTheirLastAddress)
{
    Table table;
    size_t bookkeeping = 0;
    const uintptr_t first = 0x5555'0000'0000;
    ASSERT_TRUE(table.Insert(Address(first), bookkeeping));
    EXPECT_EQ(bookkeeping, AllTablesBytes());

    // Same 8 KiB range: no new table. The next range: one new leaf.
    ASSERT_TRUE(table.Insert(Address(first + 0x100), bookkeeping));
    EXPECT_EQ(bookkeeping, AllTablesBytes());
    ASSERT_TRUE(table.Insert(Address(first + 0x2000), bookkeeping));
    EXPECT_EQ(bookkeeping, AllTablesBytes() + AddressOwnership::kLeafTableBytes);

    table.Remove(Address(first + 0x2000), bookkeeping);
    EXPECT_EQ(bookkeeping, AllTablesBytes());
    table.Remove(Address(first), bookkeeping);
    EXPECT_EQ(bookkeeping, AllTablesBytes()) << "the leaf still holds another address";
    EXPECT_TRUE(table.Contains(Address(first + 0x100)));

    table.Remove(Address(first + 0x100), bookkeeping);
    EXPECT_EQ(bookkeeping, 0u);
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(FailingSystemHeap::Live(), 0);
}

TEST_F(AddressOwnershipTableTest, RemovingAnAddressNeverInsertedChangesNothing)
{
    Table table;
    size_t bookkeeping = 0;
    ASSERT_TRUE(table.Insert(Address(0x1000'0000), bookkeeping));
    const size_t before = bookkeeping;
    table.Remove(Address(0x1000'0010), bookkeeping);
    table.Remove(Address(0x2000'0000), bookkeeping);
    EXPECT_EQ(bookkeeping, before);
    EXPECT_TRUE(table.Contains(Address(0x1000'0000)));
}

TEST_F(AddressOwnershipTableTest, AFailedTableAllocationLeavesNothingBehind)
{
    Table table;
    size_t bookkeeping = 0;
    FailingSystemHeap::s_FailAfterCalls = 3; // three tables succeed, the fourth fails
    EXPECT_FALSE(table.Insert(Address(0x3000'0000), bookkeeping));
    EXPECT_EQ(bookkeeping, 0u);
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(FailingSystemHeap::Live(), 0);
    EXPECT_FALSE(table.Contains(Address(0x3000'0000)));
}

TEST_F(AddressOwnershipTableTest, ConcurrentFormAnswersLikeTheCountedForm)
{
    ConcurrentAddressOwnershipTable<FailingSystemHeap> table;
    const uintptr_t owned = 0x7f00'0000'1230;
    ASSERT_TRUE(table.Insert(Address(owned)));
    EXPECT_TRUE(table.Contains(Address(owned)));
    EXPECT_FALSE(table.Contains(Address(owned + 16)));
    EXPECT_FALSE(table.Contains(Address(uintptr_t(1) << 47)));
    EXPECT_FALSE(table.Insert(Address(uintptr_t(1) << 47)));
    EXPECT_TRUE(table.TestAndRemove(Address(owned)));
    EXPECT_FALSE(table.TestAndRemove(Address(owned))) << "only one removal succeeds";
    EXPECT_FALSE(table.Contains(Address(owned)));
}
} // namespace
