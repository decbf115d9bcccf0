/*
 * Pins down how GrowableList manages the array behind it: when it is allocated, grown, reused and
 * handed over. The count says how many elements are in use and the capacity how long the array is;
 * many cases depend on the gap between the two. A list that has never been added to has no array
 * at all, and that state is checked separately.
 */
#include "toolkit/GrowableList.h"

#include "platform/brisol/Exception.h"
#include "platform/brisol/String.h"
#include "scriptapi/Vector3.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Toolkit
{
namespace
{

// Goes through Add, so a short list made here has a capacity of 32 whatever its length.
template <typename T>
brisol::Ref<GrowableList<T>> ListOf(std::initializer_list<T> values)
{
    brisol::Ref<GrowableList<T>> list = brisol::New<GrowableList<T>>();
    for (const T& value : values)
        list->Add(value);
    return list;
}

// Iterating the list stops at the count, so unused slots and stale values do not show up.
std::vector<int32_t> InUse(const GrowableList<int32_t>& list)
{
    std::vector<int32_t> values;
    for (int32_t value : list)
        values.push_back(value);
    return values;
}

TEST(GrowableListTest, GrowsTo32ThenDoublesAndKeepsItsArrayWhenCleared)
{
    brisol::Ref<GrowableList<int32_t>> list = brisol::New<GrowableList<int32_t>>();
    EXPECT_EQ(list->get_Capacity(), 0);
    list->Add(0);
    EXPECT_EQ(list->get_Capacity(), 32);
    // With the 0 added above this makes 33 elements: 32 fill the first array and the last one
    // forces the growth.
    for (int32_t value = 1; value < 33; ++value)
        list->Add(value);
    EXPECT_EQ(list->get_Capacity(), 64) << "the 33rd Add doubles";

    for (int32_t value = 33; value < 64; ++value)
        list->Add(value);
    // Taken when the array is exactly full at 64, so the refill below reaches the same peak
    // without passing it.
    const brisol::Array* array = list->items.Get();
    list->Clear();
    for (int32_t value = 0; value < 64; ++value)
        list->Add(value);
    EXPECT_EQ(list->items.Get(), array) << "refilling to the peak reuses the array";
    list->Add(64);
    EXPECT_EQ(list->get_Capacity(), 128);
}

TEST(GrowableListTest, TheIndexerIsBoundedByTheCapacityNotTheCount)
{
    brisol::Ref<GrowableList<int32_t>> empty = brisol::New<GrowableList<int32_t>>();
    // With no array yet, even index 0 fails as a null reference and not as an index out of range.
    EXPECT_EQ(CatchRaised([&] { empty->get_Item(0); }).exceptionClass,
              brisol::NullReferenceException::StaticClass());

    brisol::Ref<GrowableList<int32_t>> list = ListOf<int32_t>({7, 8});
    list->Clear();
    EXPECT_EQ(list->get_Item(0), 7) << "a cleared slot keeps its stale value";
    // 31 is the last slot of the 32 allocated. Writing to it succeeds but does not make it an
    // element in use.
    list->set_Item(31, 5);
    EXPECT_EQ(list->get_Item(31), 5);
    EXPECT_EQ(list->count, 0);
    EXPECT_EQ(CatchRaised([&] { list->get_Item(32); }).exceptionClass,
              brisol::IndexOutOfRangeException::StaticClass());
    EXPECT_EQ(CatchRaised([&] { list->set_Item(-1, 0); }).exceptionClass,
              brisol::IndexOutOfRangeException::StaticClass());
}

TEST(GrowableListTest, InsertAndRemoveShiftOnlyTheElementsInUse)
{
    brisol::Ref<GrowableList<int32_t>> list = ListOf<int32_t>({1, 2, 3});
    // The value lands at position 3, directly after the last element, and leaves no gap up to 10.
    list->Insert(10, 4);
    EXPECT_EQ(InUse(*list), (std::vector<int32_t>{1, 2, 3, 4})) << "an index past the count appends";
    list->Insert(0, 0);
    EXPECT_EQ(InUse(*list), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // Five elements are in use, so index 5 is the first unused slot, although it lies within the
    // capacity.
    list->RemoveAt(5);
    EXPECT_EQ(InUse(*list), (std::vector<int32_t>{0, 1, 2, 3, 4})) << "an index at the count changes nothing";
    list->RemoveAt(1);
    EXPECT_EQ(InUse(*list), (std::vector<int32_t>{0, 2, 3, 4}));

    brisol::Ref<GrowableList<int32_t>> twice = ListOf<int32_t>({5, 9, 5});
    EXPECT_TRUE(twice->Remove(5));
    EXPECT_EQ(InUse(*twice), (std::vector<int32_t>{9, 5})) << "only the first occurrence goes";
    EXPECT_TRUE(twice->Remove(5));
    EXPECT_FALSE(twice->Remove(5));
    EXPECT_TRUE(twice->Contains(9));
    EXPECT_FALSE(twice->Contains(5));

    // Searching and removing must also cope with a list that has no array.
    brisol::Ref<GrowableList<int32_t>> never = brisol::New<GrowableList<int32_t>>();
    EXPECT_FALSE(never->Contains(0));
    EXPECT_FALSE(never->Remove(0));
    never->RemoveAt(0);
    EXPECT_TRUE(InUse(*never).empty());
}

TEST(GrowableListTest, SearchesUseTheElementTypesEquality)
{
    brisol::Ref<GrowableList<OrvexEngine::Vector3>> points =
        ListOf<OrvexEngine::Vector3>({{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f}});
    EXPECT_TRUE(points->Contains(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(points->Contains(OrvexEngine::Vector3(0.0f, 0.0f, 1.0f)));

    brisol::Ref<GrowableList<brisol::Ref<brisol::String>>> names =
        ListOf<brisol::Ref<brisol::String>>({brisol::NewStringFromUTF8("frame")});
    // The argument is a second string object, so comparing references would not find it.
    EXPECT_TRUE(names->Remove(brisol::NewStringFromUTF8("frame"))) << "strings compare by text";
    EXPECT_EQ(names->count, 0);
}

TEST(GrowableListTest, ToArrayHandsOverTheElementsInUseCutToTheCount)
{
    brisol::Ref<GrowableList<int32_t>> list = ListOf<int32_t>({4, 5, 6, 7, 8});
    // The array is cut from 32 slots to 5, which makes the capacity equal the count.
    brisol::Ref<brisol::ArrayOf<int32_t>> array = list->ToArray();
    ASSERT_FALSE(array.IsNull());
    ASSERT_EQ(array->GetLength(), 5u);
    for (size_t index = 0; index < 5; ++index)
        EXPECT_EQ(array->At<int32_t>(index), static_cast<int32_t>(index) + 4);
    // Until the list grows, it and the caller share these elements, so a change made through one
    // is seen by the other.
    EXPECT_EQ(list->items.Get(), array.Get()) << "the list goes on with the same array";
    list->Add(9);
    // Doubling 5 would give only 10; 32 is the least the list grows to.
    EXPECT_EQ(list->get_Capacity(), 32) << "growth starts again at 32";
    EXPECT_EQ(InUse(*list), (std::vector<int32_t>{4, 5, 6, 7, 8, 9}));

    // Clear keeps the array, so the null below follows from the count and not from a missing
    // array.
    list->Clear();
    EXPECT_TRUE(list->ToArray().IsNull()) << "no elements, no array";
}

TEST(GrowableListTest, SortIsStable)
{
    brisol::Ref<GrowableList<int32_t>> list = ListOf<int32_t>({3, 1, 2});
    list->Sort([](int32_t a, int32_t b) { return a - b; });
    EXPECT_EQ(InUse(*list), (std::vector<int32_t>{1, 2, 3}));

    // By tens only: equal tens keep their order.
    brisol::Ref<GrowableList<int32_t>> tens = ListOf<int32_t>({31, 12, 22, 11, 32, 21});
    // Integer division drops the units: 12 and 11 both give 1 and compare as equal, so 12 stays
    // ahead of 11 as it was added.
    tens->Sort([](int32_t a, int32_t b) { return a / 10 - b / 10; });
    EXPECT_EQ(InUse(*tens), (std::vector<int32_t>{12, 11, 22, 21, 31, 32}));
}

} // namespace
} // namespace Toolkit
