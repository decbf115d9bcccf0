/*
 * Tests a table that remembers which addresses are owned, exact to the 16-byte granule. It is
 * built from levels of smaller tables that appear on demand and vanish with their last address.
 * The counted form reports its memory through a byte counter held by the caller, which must rise
 * and fall with the tables; the concurrent form takes no counter and is also used from several
 * threads. Most memory comes from a test heap that can be told to fail and whose live count
 * exposes leaks.
 */
#include "Runtime/Allocator/AddressOwnershipTable.h"

#include "Runtime/Allocator/LowLevelAllocator.h"

#include "tests/Runtime/Allocator/FailingSystemHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace
{
using Table = AddressOwnershipTable<FailingSystemHeap>;

// The values are made up and point at no memory of the test's own, so the table may use them only
// as numbers and must not read through them.
const void* Address(uintptr_t value)
{
    return reinterpret_cast<const void*>(value);
}

// Size of one table on each level, which is what the first insertion into an empty table costs.
// The bound is inclusive so that the leaf is counted beside the interior levels.
size_t AllTablesBytes()
{
    size_t total = 0;
    for (int level = 0; level <= AddressOwnership::kInteriorLevels; ++level)
        total += Table::TableBytes(level);
    return total;
}

// The heap's state is static, so it is reset on both sides of a test: a failure setting left
// behind would otherwise hit whichever test allocates next.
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
    // With 8 KiB to a leaf, both neighbouring granules fall into the same leaf as the owned
    // address, so the leaf itself must tell them apart. Flipping bit 40 gives 0x7e12'3456'7000,
    // equal in all lower bits, which only the upper levels can distinguish.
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

    // Takes away the only address of the second leaf, so exactly that leaf is freed and the path
    // shared with the first stays.
    table.Remove(Address(first + 0x2000), bookkeeping);
    EXPECT_EQ(bookkeeping, AllTablesBytes());
    table.Remove(Address(first), bookkeeping);
    EXPECT_EQ(bookkeeping, AllTablesBytes()) << "the leaf still holds another address";
    EXPECT_TRUE(table.Contains(Address(first + 0x100)));

    // The last address takes the whole chain with it, up to the top: an empty table owns no memory
    // at all.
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
    // Two different misses: the first address is an unmarked granule in a leaf that exists, the
    // second has no leaf at all. Neither may disturb a count or free a table.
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
    // The three tables already allocated have to be released again and taken off the counter, or a
    // failed insertion would leave an empty path behind.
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
    // An address from bit 47 up cannot be recorded, and the caller learns that from the result.
    EXPECT_FALSE(table.Insert(Address(uintptr_t(1) << 47)));
    EXPECT_TRUE(table.TestAndRemove(Address(owned)));
    EXPECT_FALSE(table.TestAndRemove(Address(owned))) << "only one removal succeeds";
    EXPECT_FALSE(table.Contains(Address(owned)));
}
// Addresses in many leaves whose remembered-leaf slots collide, inserted and
// removed in a scrambled order: every answer must match a plain set, and the
// tables must all be gone at the end. A leaf remembered after it was freed, or
// a parent whose child count drifts, shows up here.
TEST_F(AddressOwnershipTableTest, FollowsAPlainSetThroughLeavesComingAndGoing)
{
    Table table;
    size_t bookkeeping = 0;
    std::set<uintptr_t> model;
    // The first two regions lie 256 KiB apart, which is 32 leaves. Offsets reach only 24 leaves,
    // so the regions never overlap.
    const uintptr_t regions[] = {0x5555'0000'0000, 0x5555'0004'0000, 0x7fff'f000'0000, 0x0000'1000'0000};
    // A fixed seed, so a failing step number can be reached again in the next run.
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };

    for (int step = 0; step < 20000; ++step)
    {
        const uintptr_t leafOffset = uintptr_t(next() % 24) << AddressOwnership::kLeafShift;
        const uintptr_t granule = uintptr_t(next() % 8) << AddressOwnership::kGranuleShift;
        // 4 regions, 24 leaves and 8 granules make 768 possible addresses. Over 20000 steps each
        // is likely to come up many times, so leaves empty and fill again.
        const uintptr_t address = regions[next() % 4] + leafOffset + granule;
        // Two steps in three insert. Inserting an address already present and removing an absent
        // one both occur, and both must agree with the set.
        if (next() % 3 != 0)
        {
            ASSERT_TRUE(table.Insert(Address(address), bookkeeping));
            model.insert(address);
        }
        else
        {
            // erase returns 1 only if the address was present, which is what Remove must report as
            // well. gtest evaluates each argument once, so both removals run exactly once.
            ASSERT_EQ(table.Remove(Address(address), bookkeeping), model.erase(address) == 1) << step;
        }
        const uintptr_t probe = regions[next() % 4] +
                                (uintptr_t(next() % 24) << AddressOwnership::kLeafShift) +
                                (uintptr_t(next() % 8) << AddressOwnership::kGranuleShift);
        // The probe is drawn independently of the address just changed, so damage to other leaves
        // is noticed too.
        ASSERT_EQ(table.Contains(Address(probe)), model.count(probe) == 1) << step;
    }
    // Removes what the set still holds. Had the table kept an address the set does not know, it
    // would not be empty afterwards.
    for (uintptr_t address : model)
        ASSERT_TRUE(table.Remove(Address(address), bookkeeping));
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(bookkeeping, 0u);
    EXPECT_EQ(FailingSystemHeap::Live(), 0);
}

// Ownership is a mark, not a count: the second insertion succeeds but must not raise the number of
// addresses the leaf believes it holds.
TEST_F(AddressOwnershipTableTest, MarkingAnAddressTwiceNeedsOnlyOneRemoval)
{
    Table table;
    size_t bookkeeping = 0;
    ASSERT_TRUE(table.Insert(Address(0x4000'0000), bookkeeping));
    ASSERT_TRUE(table.Insert(Address(0x4000'0000), bookkeeping));
    EXPECT_TRUE(table.Remove(Address(0x4000'0000), bookkeeping));
    EXPECT_FALSE(table.Contains(Address(0x4000'0000)));
    EXPECT_TRUE(table.IsEmpty()) << "a second mark must not keep the tables alive";
    EXPECT_EQ(bookkeeping, 0u);
}

// Each thread remembers leaves of its own; addresses marked by one thread are
// cleared by another, and every clear succeeds exactly once.
TEST_F(AddressOwnershipTableTest, ConcurrentFormClearsWhatOtherThreadsMarked)
{
    // The system heap itself: the test heap's counters are not thread-safe.
    ConcurrentAddressOwnershipTable<LowLevelAllocator> table;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 4000;
    // Each thread gets 4000 consecutive granules, or 64000 bytes. That is not a multiple of 8192,
    // so threads with neighbouring ranges also share the leaf at their border and insert into it
    // at the same time.
    auto addressOf = [](int thread, int index)
    { return uintptr_t(0x6000'0000'0000) + (uintptr_t(thread * kPerThread + index) << 4); };

    std::vector<std::thread> markers;
    for (int thread = 0; thread < kThreads; ++thread)
        markers.emplace_back(
            [&, thread]
            {
                for (int index = 0; index < kPerThread; ++index)
                    table.Insert(Address(addressOf(thread, index)));
            });
    // All marking ends before any clearing starts; otherwise a clear could come before its mark,
    // and the exact total below would not hold.
    for (std::thread& thread : markers)
        thread.join();

    // One element per thread, so the counters need no lock.
    std::vector<int> cleared(kThreads, 0);
    std::vector<std::thread> clearers;
    // Each thread begins with its own range and goes round: thread 2 clears ranges 2, 3, 0 and 1.
    // A successful clear adds 1, a lost race adds 0.
    for (int thread = 0; thread < kThreads; ++thread)
        clearers.emplace_back(
            [&, thread]
            {
                // Every thread clears everything: only one clear per address wins.
                for (int other = 0; other < kThreads; ++other)
                    for (int index = 0; index < kPerThread; ++index)
                        cleared[thread] +=
                            table.TestAndRemove(Address(addressOf((thread + other) % kThreads, index)));
            });
    for (std::thread& thread : clearers)
        thread.join();

    int total = 0;
    for (int count : cleared)
        total += count;
    // 16000 addresses in all. A clear won by two threads would push the sum above that, a lost
    // mark would leave it below.
    EXPECT_EQ(total, kThreads * kPerThread);
    // A sample is enough here: every 97th address, 42 from each thread's range.
    for (int thread = 0; thread < kThreads; ++thread)
        for (int index = 0; index < kPerThread; index += 97)
            EXPECT_FALSE(table.Contains(Address(addressOf(thread, index))));
}
} // namespace
