/*
 * Pins down how dynamic_array manages memory: growth, reservation, borrowing of outside buffers,
 * copying, moving and release. The fixture's RecordingAllocator stands behind the label given to
 * the arrays, so a test can compare an array's capacity with the requests made and the blocks
 * still live. Some tests pass an element of the array to a call on that same array, and the last
 * one repeats growth, erasing and copying with strings that own memory.
 */
#include "Runtime/Utilities/dynamic_array.h"

#include "Runtime/Strings/EngineString.h"
#include "tests/support/RecordingAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class DynamicArrayTest : public ::testing::Test
{
protected:
    RecordingAllocator allocator;

    // The capacity equals the number of values, because assign reserves exactly. The array is
    // therefore full, and the next append has to grow it, which several tests depend on.
    dynamic_array<int> MakeArray(std::initializer_list<int> values)
    {
        dynamic_array<int> array(allocator.Label());
        array.assign(values.begin(), values.end());
        return array;
    }
};

TEST_F(DynamicArrayTest, AppendingDoublesTheCapacityStartingFromOne)
{
    dynamic_array<int> array(allocator.Label());
    std::vector<size_t> capacities;
    for (int i = 0; i < 9; ++i)
    {
        array.push_back(i);
        capacities.push_back(array.capacity());
    }
    EXPECT_EQ(capacities, (std::vector<size_t>{1, 2, 4, 4, 8, 8, 8, 8, 16}));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(array[i], i);

    // One request for each of the capacities 1, 2, 4, 8 and 16. The single live block shows that
    // the four earlier ones were given back.
    ASSERT_EQ(allocator.Requests().size(), 5u);
    EXPECT_EQ(allocator.Requests().back().size, 16 * sizeof(int));
    EXPECT_EQ(allocator.LiveBlockCount(), 1u);
}

TEST_F(DynamicArrayTest, AppendSlotOnAFullArrayOfFiveGrowsToTen)
{
    dynamic_array<int> array = MakeArray({1, 2, 3, 4, 5});
    // Doubling works from the current capacity and does not round to a power of two, so 5 becomes
    // 10. AppendSlot gives the address of the new last element, to be written before anything else
    // makes the array grow.
    ASSERT_EQ(array.capacity(), 5u);
    *array.AppendSlot() = 6;
    EXPECT_EQ(array.capacity(), 10u);
    EXPECT_EQ(array.size(), 6u);
    EXPECT_EQ(array.back(), 6);
    EXPECT_EQ(array[0], 1);
}

TEST_F(DynamicArrayTest, ReserveAssignAndResizeFollowTheirPolicies)
{
    struct Case
    {
        const char* name;
        size_t startCapacity;
        size_t requested;
        DynamicArrayResizePolicy policy;
        size_t expectedCapacity;
    };
    // The double policy takes the larger of twice the capacity and the request: from 4, a request
    // for 6 gives 8 and one for 9 gives 9. From 0, twice the capacity is still 0, so the request
    // of 3 decides. A request that fits leaves the capacity alone.
    const Case cases[] = {
        {"double when it is enough", 4, 6, kResizeDouble, 8},
        {"exact policy", 4, 6, kResizeExact, 6},
        {"double not enough takes the request", 4, 9, kResizeDouble, 9},
        {"empty array with double policy", 0, 3, kResizeDouble, 3},
        {"within capacity keeps it", 8, 6, kResizeDouble, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        dynamic_array<int> array(allocator.Label());
        array.reserve(c.startCapacity);
        array.resize_with_value(c.requested, 9, c.policy);
        EXPECT_EQ(array.capacity(), c.expectedCapacity);
        ASSERT_EQ(array.size(), c.requested);
        // The array had capacity but no elements, so the resize must have written the value to all
        // the requested slots. std::count returns a signed number, hence the cast.
        EXPECT_EQ(std::count(array.begin(), array.end(), 9), static_cast<long>(c.requested));
    }
}

TEST_F(DynamicArrayTest, ResizeFillsFromAnElementOfTheArrayItself)
{
    dynamic_array<int> array = MakeArray({42});
    // array[0] refers into the block that growth from 1 to 5 replaces. The value has to be saved
    // before that block goes, or the new slots would be filled from freed memory.
    array.resize_with_value(5, array[0], kResizeDouble);
    EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{42, 42, 42, 42, 42}));
}

TEST_F(DynamicArrayTest, AssignReservesExactlyAndReplacesTheContents)
{
    dynamic_array<int> array = MakeArray({1, 2, 3});
    const int values[] = {7, 8, 9, 10, 11};
    array.assign(values, values + 5);
    // Growing from 3 takes exactly the 5 needed; doubling would have given 6.
    EXPECT_EQ(array.capacity(), 5u);
    EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{7, 8, 9, 10, 11}));
}

TEST_F(DynamicArrayTest, BlocksUseTheArrayLabelWithAtLeastFourByteAlignment)
{
    dynamic_array<char> bytes(allocator.Label());
    bytes.reserve(3);
    ASSERT_EQ(allocator.Requests().size(), 1u);
    // The size is the plain three bytes, while the alignment is raised above the 1 that char
    // needs.
    EXPECT_EQ(allocator.Requests()[0].size, 3u);
    EXPECT_GE(allocator.Requests()[0].alignment, 4u);
    EXPECT_TRUE(allocator.IsLive(bytes.data()));

    bytes.Clear();
    EXPECT_EQ(allocator.LiveBlockCount(), 0u);
}

TEST_F(DynamicArrayTest, ClearFreesAndALaterAppendAllocatesAfresh)
{
    dynamic_array<int> array = MakeArray({1, 2, 3});
    array.Clear();
    EXPECT_EQ(array.data(), nullptr);
    EXPECT_EQ(array.size(), 0u);
    EXPECT_EQ(array.capacity(), 0u);
    EXPECT_EQ(allocator.LiveBlockCount(), 0u);

    array.push_back(5);
    // Growth starts from one again; the earlier capacity of 3 is not remembered.
    EXPECT_EQ(array.capacity(), 1u);
    EXPECT_EQ(allocator.LiveBlockCount(), 1u);
}

TEST_F(DynamicArrayTest, BorrowedMemoryIsNeverFreedAndIsCopiedOnFirstGrowth)
{
    int buffer[3] = {1, 2, 3};
    {
        dynamic_array<int> array(allocator.Label());
        // The array now points at buffer without asking the allocator for anything. The caller
        // still owns the buffer and must keep it alive while it is borrowed.
        array.assign_external(buffer, 3);
        EXPECT_FALSE(array.owns_data());
        EXPECT_EQ(array.capacity(), 3u);
        EXPECT_EQ(allocator.LiveBlockCount(), 0u);

        array.reserve(8);
        EXPECT_TRUE(array.owns_data());
        EXPECT_EQ(array.capacity(), 8u);
        EXPECT_NE(array.data(), buffer);
        EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(allocator.Requests().back().size, 8 * sizeof(int));

        // Goes to the array's own block, so buffer[0] must still be 1 after the scope.
        array[0] = 99;
    }
    EXPECT_EQ(buffer[0], 1) << "the borrowed buffer is untouched";
    EXPECT_EQ(allocator.LiveBlockCount(), 0u);

    {
        dynamic_array<int> array(allocator.Label());
        array.assign_external(buffer, 3);
    }
    // The one request is reserve(8) in the first scope; the second scope adds none.
    EXPECT_EQ(allocator.Requests().size(), 1u) << "destroying a borrowing array frees nothing";
}

TEST_F(DynamicArrayTest, AppendingToABorrowedFullArrayCopiesItOut)
{
    int buffer[2] = {4, 5};
    dynamic_array<int> array(allocator.Label());
    array.assign_external(buffer, 2);
    array.push_back(6);
    EXPECT_TRUE(array.owns_data());
    // The borrowed length counts as the capacity, so the array was full at 2 and doubles to 4.
    EXPECT_EQ(array.capacity(), 4u);
    EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{4, 5, 6}));
}

TEST_F(DynamicArrayTest, CapacityBeyondThirtyOneBitsIsALengthError)
{
    dynamic_array<char> array = dynamic_array<char>(allocator.Label());
    array.push_back('x');
    // This is the first capacity that needs a thirty-second bit. The throw has to come before the
    // array changes, so ownership, capacity and content are checked afterwards.
    EXPECT_THROW(array.reserve(size_t(1) << 31), std::length_error);
    EXPECT_TRUE(array.owns_data()) << "the borrowed bit must not be set by a huge capacity";
    EXPECT_EQ(array.capacity(), 1u);
    EXPECT_EQ(array[0], 'x');
}

TEST_F(DynamicArrayTest, PushingAnElementOfTheArrayWhileItGrows)
{
    dynamic_array<int> array = MakeArray({1, 2});
    // The array is full at 2, so this append moves to a block of 4 while its argument still refers
    // to the old one. The append after it fits into the fourth slot.
    array.push_back(array[0]);
    array.emplace_back(array[1]);
    EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(DynamicArrayTest, CopiesKeepTheLabelAndOwnTheirBlock)
{
    dynamic_array<int> original = MakeArray({1, 2, 3});
    dynamic_array<int> copy(original);
    EXPECT_EQ(copy.get_memory_label(), allocator.Label());
    EXPECT_NE(copy.data(), original.data());
    EXPECT_EQ(allocator.LiveBlockCount(), 2u);

    dynamic_array<int> moved(std::move(copy));
    // A move that copied would leave three live blocks; two means that the block changed hands.
    EXPECT_EQ(allocator.LiveBlockCount(), 2u);
    EXPECT_EQ(std::vector<int>(moved.begin(), moved.end()), (std::vector<int>{1, 2, 3}));
}

TEST_F(DynamicArrayTest, EraseKeepsTheOrderOfTheRest)
{
    dynamic_array<int> array = MakeArray({0, 1, 2, 3, 4, 5});
    // The end of the range is excluded, so 1 and 2 go and {0, 3, 4, 5} is left. The second call
    // asks for end() again because the elements have shifted.
    array.erase(array.begin() + 1, array.begin() + 3);
    array.erase(array.end() - 1);
    EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{0, 3, 4}));
}

// Elements that own memory are moved, not copied bytewise, and destroyed once.
TEST_F(DynamicArrayTest, ElementsThatOwnMemorySurviveGrowthAndAreDestroyed)
{
    {
        dynamic_array<EngineString> names(allocator.Label());
        // Twenty appends from empty double the capacity up to 32, so the strings are relocated
        // several times on the way.
        for (int i = 0; i < 20; ++i)
            names.emplace_back(EngineString::Format("a name long enough for the heap %d", i));
        names.erase(names.begin());
        // The erase leaves 19 names, with number 1 at the front, and the fill adds six more at
        // indexes 19 to 24.
        names.resize_with_value(25, EngineString("filler text that needs the heap"));
        dynamic_array<EngineString> copy(names);
        EXPECT_EQ(copy[0], "a name long enough for the heap 1");
        EXPECT_EQ(copy[24], "filler text that needs the heap");
    }
    EXPECT_EQ(allocator.LiveBlockCount(), 0u);
}
} // namespace
