/*
 * Drives a stack allocator that serves blocks from one fixed block and passes what does not fit to
 * an overflow label. The tests follow an allocation from placement through freeing in and out of
 * order, reallocation and growth of the block between frames. Two sets of figures are kept apart
 * throughout: the allocation count and emptiness describe the fixed block alone, while overflow
 * memory has its own current and peak bytes. The block can be replaced only when nothing is live
 * in it and no overflow memory is held.
 */
#include "Runtime/Allocator/StackAllocator.h"

#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
constexpr size_t k64KiB = 64 * 1024;
// Compared as a whole entry, so both the text and the error type have to match.
const LogCapture::Entry kInvalidPointer{"Invalid memory pointer was detected in StackAllocator::Deallocate!",
                                        kLogTypeError};

// Signed byte distance, negative when the second address lies below the first.
ptrdiff_t Distance(const void* from, const void* to)
{
    return static_cast<const char*>(to) - static_cast<const char*>(from);
}

// The log is declared before the stack, so it exists while the stack is constructed and destroyed.
class StackAllocatorTest : public ::testing::Test
{
protected:
    LogCapture log;
    StackAllocator stack{k64KiB, kMemTempOverflow, "ALLOC_TEMP_THREAD"};
};

struct PlacementCase
{
    size_t firstSize;
    size_t secondSize;
    size_t alignment;
    // Where the second block starts, counted from the first one.
    ptrdiff_t secondOffset;
};

// The base fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class StackAllocatorPlacementTest : public StackAllocatorTest,
                                    public ::testing::WithParamInterface<PlacementCase>
{
};

// The header room before a block is the header rounded up to the alignment,
// and each block starts at the first aligned address after the one below it.
TEST_P(StackAllocatorPlacementTest, BlocksFollowEachOtherAtTheirAlignment)
{
    const PlacementCase& c = GetParam();
    void* first = stack.Allocate(c.firstSize, c.alignment);
    void* second = stack.Allocate(c.secondSize, c.alignment);

    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % c.alignment, 0u);
    EXPECT_EQ(Distance(first, second), c.secondOffset);
    EXPECT_EQ(stack.BlockSize(first), c.firstSize);
    EXPECT_EQ(stack.BlockSize(second), c.secondSize);
}

// With alignment 64 the header room is 64: the first block ends at 100, the next aligned address
// is 128, and 128 + 64 gives 192. With 256 the same steps give 256 + 256 = 512. Two empty blocks
// are still 16 apart because each has its own header, so zero-sized requests get distinct
// addresses.
INSTANTIATE_TEST_SUITE_P(Layouts, StackAllocatorPlacementTest,
                         ::testing::Values(PlacementCase{100, 10, 16, 128}, // block start + 16, then + 144
                                           PlacementCase{16, 16, 16, 32}, PlacementCase{1, 1, 16, 32},
                                           PlacementCase{0, 0, 16, 16}, PlacementCase{100, 10, 64, 192},
                                           PlacementCase{100, 10, 256, 512}));

TEST_F(StackAllocatorTest, AnEmptyStackStartsAgainAtTheBlockStart)
{
    void* first = stack.Allocate(100, 16);
    ASSERT_NE(first, nullptr);
    stack.Deallocate(first);
    // An empty stack starts again at the block start; a block with a larger
    // alignment needs more room, so it lands further in.
    void* aligned = stack.Allocate(8, 64);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 64, 0u);
    // The first block sits 16 past the block start, and alignment 64 needs 64 bytes of header
    // room. If the start is itself a multiple of 64, the distance is 64 - 16 = 48. If it is 16
    // past such a multiple, another 48 bytes are skipped first, which gives the upper limit of 96.
    EXPECT_GE(Distance(first, aligned), 48);
    EXPECT_LE(Distance(first, aligned), 48 + 48);
}

TEST_F(StackAllocatorTest, FreeingBelowTheTopOnlyMarksUntilTheTopGoes)
{
    void* first = stack.Allocate(100, 16);
    void* second = stack.Allocate(10, 16);
    EXPECT_EQ(stack.AllocationCount(), 2u);
    EXPECT_EQ(stack.AllocatedBytes(), 110u);

    stack.Deallocate(first);
    // The statistics drop as soon as a block is marked, although its space is not yet available
    // again.
    EXPECT_EQ(stack.AllocationCount(), 1u);
    EXPECT_EQ(stack.AllocatedBytes(), 10u);
    void* third = stack.Allocate(10, 16);
    EXPECT_GT(third, second) << "the marked block's space must not be reused while a block above it lives";
    stack.Deallocate(third);

    // With the third block gone this one is the top, and removing it also drops the marked block
    // beneath it. That empties the stack, so the next allocation lands on the first address again.
    stack.Deallocate(second);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.AllocatedBytes(), 0u);
    EXPECT_EQ(stack.BookkeepingBytes(), 0u);
    EXPECT_EQ(stack.Allocate(10, 16), first);
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST_F(StackAllocatorTest, StatisticsTrackLiveBlocksAndPeak)
{
    EXPECT_EQ(stack.ReservedBytes(), k64KiB);
    void* a = stack.Allocate(300, 16);
    void* b = stack.Allocate(200, 16);
    EXPECT_EQ(stack.AllocatedBytes(), 500u);
    EXPECT_GT(stack.BookkeepingBytes(), 0u);
    stack.Deallocate(b);
    stack.Deallocate(a);
    EXPECT_EQ(stack.AllocatedBytes(), 0u);
    EXPECT_EQ(stack.AllocationCount(), 0u);
    EXPECT_EQ(stack.PeakAllocatedBytes(), 500u);
}

TEST_F(StackAllocatorTest, DoubleFreeIsReportedAndChangesNothing)
{
    void* first = stack.Allocate(100, 16);
    void* second = stack.Allocate(50, 16);
    stack.Deallocate(first);
    // The first block is only marked here, since a live block lies above it. The repeated free
    // must be recognised from that mark and must not lower the counts a second time.
    stack.Deallocate(first);
    EXPECT_THAT(log.Take(), ElementsAre(kInvalidPointer));
    EXPECT_EQ(stack.AllocationCount(), 1u);
    EXPECT_EQ(stack.AllocatedBytes(), 50u);

    stack.Deallocate(second);
    // This time the block has left the stack completely, so the pointer lies above the top of an
    // empty stack. It is reported in the same way.
    stack.Deallocate(second);
    EXPECT_THAT(log.Take(), ElementsAre(kInvalidPointer));
    EXPECT_EQ(stack.AllocationCount(), 0u);
    EXPECT_EQ(stack.AllocatedBytes(), 0u);
}

TEST_F(StackAllocatorTest, RequestsThatDoNotFitGoToTheOverflowLabel)
{
    // Leaves 1024 bytes less the 16-byte header room, so 1008. The 70000 bytes exceed the whole
    // block, while the 2048 would fit an empty one but not what remains here.
    void* kept = stack.Allocate(k64KiB - 1024, 16);
    void* big = stack.Allocate(70000, 16);
    void* tooLateInTheBlock = stack.Allocate(2048, 16);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(tooLateInTheBlock, nullptr);
    std::memset(big, 0x5A, 70000);

    // Overflow blocks are not counted as allocations of the stack, yet Contains, BlockSize and
    // Deallocate accept them like any other block.
    EXPECT_EQ(stack.AllocationCount(), 1u);
    // A lower bound, because the overflow label may account for more than was requested.
    EXPECT_GE(stack.OverflowBytes(), 70000u + 2048u);
    EXPECT_TRUE(stack.Contains(big));
    EXPECT_GE(stack.BlockSize(big), 70000u);

    stack.Deallocate(big);
    stack.Deallocate(tooLateInTheBlock);
    stack.Deallocate(kept);
    EXPECT_EQ(stack.OverflowBytes(), 0u);
    EXPECT_GE(stack.PeakOverflowBytes(), 70000u + 2048u);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST_F(StackAllocatorTest, HousekeepingGrowsTheBlockSoTheOverflowPeakFits)
{
    void* big = stack.Allocate(70000, 16);
    stack.FrameHousekeeping(false);
    EXPECT_EQ(stack.GetBlockSize(), k64KiB) << "the block must not move while overflow memory is held";
    stack.Deallocate(big);

    stack.FrameHousekeeping(false);
    // The overflow peak is added to the current size: 65536 + 70000 is 135536, and the next power
    // of two is 262144. The peak alone would have given only 131072.
    EXPECT_EQ(stack.GetBlockSize(), 262144u);
    EXPECT_EQ(stack.ReservedBytes(), 262144u);
    EXPECT_EQ(stack.OverflowBytes(), 0u);
    // Growth clears the recorded peak. Were it kept, every later housekeeping call would enlarge
    // the block again.
    EXPECT_EQ(stack.PeakOverflowBytes(), 0u);

    void* again = stack.Allocate(70000, 16);
    EXPECT_EQ(stack.AllocationCount(), 1u) << "the same request now fits in the block";
    EXPECT_EQ(stack.OverflowBytes(), 0u);
    stack.Deallocate(again);

    stack.FrameHousekeeping(false);
    EXPECT_EQ(stack.GetBlockSize(), 262144u) << "no overflow since the last growth";
}

TEST_F(StackAllocatorTest, HousekeepingLeavesAStackWithLiveBlocksAlone)
{
    void* big = stack.Allocate(70000, 16);
    stack.Deallocate(big);
    // The overflow peak already calls for growth, but this small block lives in the fixed block,
    // and replacing that memory would leave its pointer dangling.
    void* live = stack.Allocate(16, 16);
    stack.FrameHousekeeping(false);
    EXPECT_EQ(stack.GetBlockSize(), k64KiB);
    stack.Deallocate(live);
}

struct GrowthCase
{
    // 64 bits wide even where size_t has 32.
    uint64_t required;
    size_t grown;
};

class StackAllocatorGrowthTest : public ::testing::TestWithParam<GrowthCase>
{
};

TEST_P(StackAllocatorGrowthTest, SizesDoubleUpToOneMebibyteThenAddOneMebibyte)
{
    EXPECT_EQ(StackAllocator::GrownBlockSize(GetParam().required), GetParam().grown);
}

constexpr size_t kMiB = 1024 * 1024;
// Up to 1 MiB the result is the next power of two, so 3 becomes 4. Above that it is the next whole
// MiB, so 3 MiB + 5 becomes 4 MiB. A size already on a step is returned unchanged, which the cases
// one byte past 1 and 2 MiB set apart from rounding up too early.
INSTANTIATE_TEST_SUITE_P(Series, StackAllocatorGrowthTest,
                         ::testing::Values(GrowthCase{1, 1}, GrowthCase{3, 4},
                                           GrowthCase{70000 + 65536, 262144}, GrowthCase{262144, 262144},
                                           GrowthCase{kMiB, kMiB}, GrowthCase{kMiB + 1, 2 * kMiB},
                                           GrowthCase{2 * kMiB, 2 * kMiB}, GrowthCase{2 * kMiB + 1, 3 * kMiB},
                                           GrowthCase{3 * kMiB + 5, 4 * kMiB}));

TEST_F(StackAllocatorTest, ReallocatingTheTopGrowsInPlaceWhileItFits)
{
    char* top = static_cast<char*>(stack.Allocate(100, 16));
    std::memset(top, 7, 100);
    EXPECT_EQ(stack.Reallocate(top, 5000, 16), top);
    EXPECT_EQ(stack.BlockSize(top), 5000u);
    EXPECT_EQ(stack.AllocatedBytes(), 5000u);
    EXPECT_EQ(top[99], 7);

    // Beyond the block the data moves to the overflow allocator, bytes kept.
    char* moved = static_cast<char*>(stack.Reallocate(top, k64KiB * 2, 16));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, top);
    EXPECT_EQ(moved[0], 7);
    EXPECT_EQ(moved[99], 7);
    // Moving the data out must also remove the old top from the stack, not just copy it.
    EXPECT_TRUE(stack.IsEmpty());
    stack.Deallocate(moved);
    EXPECT_EQ(stack.OverflowBytes(), 0u);
}

TEST_F(StackAllocatorTest, ReallocatingBelowTheTopShrinksInPlaceAndMovesToGrow)
{
    char* lower = static_cast<char*>(stack.Allocate(64, 16));
    void* upper = stack.Allocate(32, 16);
    for (int i = 0; i < 64; ++i)
        lower[i] = char(i);

    // Shrinking needs no room above the block, so it keeps its address even with another block on
    // top. The total becomes 40 + 32 = 72.
    EXPECT_EQ(stack.Reallocate(lower, 40, 16), lower);
    EXPECT_EQ(stack.AllocatedBytes(), 72u);

    char* grown = static_cast<char*>(stack.Reallocate(lower, 128, 16));
    ASSERT_NE(grown, lower);
    EXPECT_GT(static_cast<void*>(grown), upper);
    // Only the 40 bytes that survived the shrink are defined by the copy; the original 64 no
    // longer count.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(grown[i], char(i));
    // The old location is marked free, which leaves the upper and the grown block. Freeing those
    // two from the top down clears the marked one as well.
    EXPECT_EQ(stack.AllocationCount(), 2u);
    stack.Deallocate(grown);
    stack.Deallocate(upper);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST_F(StackAllocatorTest, ReallocatingAnOverflowBlockKeepsTheOverflowBytesRight)
{
    char* big = static_cast<char*>(stack.Allocate(100000, 16));
    big[99999] = 3;
    char* bigger = static_cast<char*>(stack.Reallocate(big, 200000, 16));
    ASSERT_NE(bigger, nullptr);
    EXPECT_EQ(bigger[99999], 3);
    EXPECT_GE(stack.OverflowBytes(), 200000u);
    // If the old 100000 bytes were not subtracted when the block moved, the total would be at
    // least 300000.
    EXPECT_LT(stack.OverflowBytes(), 300000u);
    stack.Deallocate(bigger);
    EXPECT_EQ(stack.OverflowBytes(), 0u);
}

// A pointer from another thread's stack (here: another stack) is neither in
// this block nor owned by the overflow allocator: it must not be freed there.
TEST_F(StackAllocatorTest, ABlockOfAnotherStackIsNotFreedThroughThisOne)
{
    StackAllocator other(k64KiB, kMemTempOverflow, "ALLOC_TEMP_THREAD");
    char* foreign = static_cast<char*>(other.Allocate(100, 16));
    std::memset(foreign, 1, 100);

    // TryDeallocate answers false without logging, so it can be used to probe for an owner.
    // Deallocate and Reallocate report the same pointer as an error.
    EXPECT_FALSE(stack.TryDeallocate(foreign));
    EXPECT_FALSE(stack.Contains(foreign));
    EXPECT_THAT(log.Take(), IsEmpty());

    stack.Deallocate(foreign);
    EXPECT_THAT(log.Take(), ElementsAre(kInvalidPointer));
    EXPECT_EQ(stack.Reallocate(foreign, 200, 16), nullptr);
    EXPECT_THAT(log.Take(), ElementsAre(kInvalidPointer));

    // The refused calls must leave the real owner's count and the block's contents untouched.
    EXPECT_EQ(other.AllocationCount(), 1u);
    EXPECT_EQ(foreign[99], 1);
    other.Deallocate(foreign);
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_EQ(stack.OverflowBytes(), 0u);
}

TEST_F(StackAllocatorTest, ResizeOnlyWhileEmpty)
{
    void* live = stack.Allocate(16, 16);
    EXPECT_FALSE(stack.ResizeBlock(256 * 1024));
    // The refusal writes exactly one log entry, and taking it here keeps it out of later checks.
    EXPECT_EQ(log.Take().size(), 1u);
    EXPECT_EQ(stack.GetBlockSize(), k64KiB);
    stack.Deallocate(live);

    EXPECT_TRUE(stack.ResizeBlock(256 * 1024));
    EXPECT_EQ(stack.GetBlockSize(), 256u * 1024);
    EXPECT_EQ(stack.ReservedBytes(), 256u * 1024);
    // 200000 bytes would have overflowed the original 64 KiB, so this shows that the new block is
    // really in use and not just reported.
    void* fits = stack.Allocate(200000, 16);
    EXPECT_EQ(stack.AllocationCount(), 1u);
    EXPECT_EQ(stack.OverflowBytes(), 0u);
    stack.Deallocate(fits);
}

TEST(StackAllocatorWithoutBlock, EveryRequestOverflows)
{
    StackAllocator stack(0, kMemTempOverflow, "ALLOC_TEMP_STRINGS");
    void* p = stack.Allocate(16, 16);
    ASSERT_NE(p, nullptr);
    // The stack stays empty while p is live, so emptiness alone does not mean that no memory is
    // held; the overflow bytes have to be checked too.
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_GE(stack.OverflowBytes(), 16u);
    stack.Deallocate(p);
    EXPECT_EQ(stack.OverflowBytes(), 0u);
}
} // namespace
