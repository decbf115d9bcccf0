/*
 * Drives the script collections from C++ and checks their element order, reference counts and the
 * exception classes they raise. Small helpers flatten a container into a plain vector, so one
 * comparison covers its whole order, and turn a raised exception into its class. Much of the
 * weight lies on change during use: loops, sorts and predicates that alter the collection, or drop
 * the last handle to it, while it is running. Each test builds its own collections, so no contents
 * carry over from one to the next.
 */
#include "platform/brisol/ArrayList.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Hashtable.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/List.h"
#include "platform/brisol/Stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace brisol::testing
{
namespace
{

// Element whose id tells which object sits in a slot, while its reference count tells how many
// handles hold it. It defines no equality of its own.
class Item : public Object
{
    BRISOL_CLASS(Item, Object)

public:
    void ctor(int32_t itemId) { id = itemId; }
    int32_t id = 0;
};

// Nothing is bound by name, because the tests read id straight from C++.
BRISOL_REGISTER(Item, "CollectionTests", "Tests")
void Item::Bind(ClassBuilder<Item>&) {}

Ref<String> Text(const char* text)
{
    return NewStringFromUTF8(text);
}

// Gives the exact class raised, so a derived exception does not pass for its base. An action that
// finishes without raising gives null, which then fails the comparison with the expected class.
// Other C++ exceptions pass through to the test framework.
const Class* ClassOfRaised(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const ScriptException& raised)
    {
        return raised.GetException()->GetClass();
    }
    return nullptr;
}

// Reads by index and dereferences each element, so the list must hold no nulls. Ids, further down,
// walks the iterator and accepts them.
std::vector<int32_t> IdsOf(List<Ref<Item>>& list)
{
    std::vector<int32_t> ids;
    for (int32_t index = 0; index < list.get_Count(); ++index)
        ids.push_back(list.get_Item(index)->id);
    return ids;
}

TEST(ListTest, KeepsOrderAndCountsAcrossGrowthInsertAndRemove)
{
    // This vector keeps one handle to each item throughout, so a count of 1 means that no
    // collection holds the item.
    std::vector<Ref<Item>> items;
    for (int32_t id = 0; id < 9; ++id)
        items.push_back(New<Item>(id));
    {
        Ref<List<Ref<Item>>> list = New<List<Ref<Item>>>();
        EXPECT_EQ(list->get_Capacity(), 0);
        for (int32_t id = 0; id < 5; ++id)
            list->Add(items[static_cast<size_t>(id)]);
        EXPECT_EQ(list->get_Capacity(), 8) << "grows to 4, then doubles";
        // From 0 1 2 3 4, the first insert gives 5 0 1 2 3 4. Index 6 then equals the count and
        // appends item 6, and index 3 puts item 7 before item 2.
        list->Insert(0, items[5]);
        list->Insert(6, items[6]);
        list->Insert(3, items[7]);
        EXPECT_EQ(IdsOf(*list), (std::vector<int32_t>{5, 0, 1, 7, 2, 3, 4, 6}));
        // Takes off item 5 at the front, which leaves seven elements, so index 6 is now the last
        // one, item 6. Item 7 goes by value, and item 8 was never added.
        list->RemoveAt(0);
        list->RemoveAt(6);
        EXPECT_TRUE(list->Remove(items[7]));
        EXPECT_FALSE(list->Remove(items[8]));
        list->Add(nullptr);
        EXPECT_EQ(list->IndexOf(nullptr), 5);
        list->set_Item(5, items[8]);
        EXPECT_EQ(IdsOf(*list), (std::vector<int32_t>{0, 1, 2, 3, 4, 8}));
        // One handle in the vector and one in the list.
        for (size_t id : {0u, 1u, 2u, 3u, 4u, 8u})
            EXPECT_EQ(items[id]->GetRefCount(), 2) << "item " << id;
        // Removed items must be let go at once. A reference left behind in a slot past the end
        // would show as 2.
        for (size_t id : {5u, 6u, 7u})
            EXPECT_EQ(items[id]->GetRefCount(), 1) << "item " << id;
        list->Reverse();
        EXPECT_EQ(IdsOf(*list), (std::vector<int32_t>{8, 4, 3, 2, 1, 0}));
        Ref<Array> copy = list->ToArray();
        EXPECT_EQ(copy->GetLength(), 6u);
        EXPECT_EQ(copy->GetClass()->GetElementClass(), Item::StaticClass());
        // The array takes its own reference to each element: vector, list and array make three.
        EXPECT_EQ(items[8]->GetRefCount(), 3);
    }
    // The list and the array went with the inner scope, and must have released all they held.
    for (const Ref<Item>& item : items)
        EXPECT_EQ(item->GetRefCount(), 1);
}

TEST(ListTest, IndexesOutsideTheListRaise)
{
    Ref<List<int32_t>> list = New<List<int32_t>>();
    list->Add(1);
    const Class* outOfRange = ArgumentOutOfRangeException::StaticClass();
    EXPECT_EQ(ClassOfRaised([&] { list->get_Item(1); }), outOfRange);
    EXPECT_EQ(ClassOfRaised([&] { list->get_Item(-1); }), outOfRange);
    EXPECT_EQ(ClassOfRaised([&] { list->set_Item(1, 0); }), outOfRange);
    EXPECT_EQ(ClassOfRaised([&] { list->RemoveAt(1); }), outOfRange);
    // With one element, index 1 is the end and a valid place to insert, as the last insert of this
    // test shows. Index 2 would leave a gap.
    EXPECT_EQ(ClassOfRaised([&] { list->Insert(2, 0); }), outOfRange);
    EXPECT_EQ(ClassOfRaised([&] { New<List<int32_t>>(-1); }), outOfRange);
    list->Insert(1, 2);
    EXPECT_EQ(list->get_Item(1), 2);
}

TEST(ListTest, SearchesUseValueEquality)
{
    Ref<List<Ref<String>>> names = New<List<Ref<String>>>();
    names->Add(Text("alpha"));
    names->Add(Text("beta"));
    // Each Text call makes a new string, so a search by object identity would miss here.
    EXPECT_EQ(names->IndexOf(Text("beta")), 1) << "strings compare by text";

    Ref<List<float>> numbers = New<List<float>>();
    numbers->Add(std::numeric_limits<float>::quiet_NaN());
    numbers->Add(-0.0f);
    // NaN is unequal to itself under ==, so a search using that operator would give -1. Negative
    // and positive zero count as equal, which is why 0.0 is found at index 1.
    EXPECT_EQ(numbers->IndexOf(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(numbers->IndexOf(0.0f), 1);

    Ref<ArrayList> any = New<ArrayList>();
    any->Add(Box<int32_t>(3));
    any->Add(Box<int64_t>(3));
    // The Int32 3 at index 0 has the same number but another class, so the search must pass over
    // it.
    EXPECT_EQ(any->IndexOf(Box<int64_t>(3)), 1) << "boxes compare by class and value";
    EXPECT_EQ(any->IndexOf(Box<int32_t>(4)), -1);
}

TEST(ListTest, EnumerationSeesEveryElementAndStopsAtAChange)
{
    Ref<List<int32_t>> numbers = New<List<int32_t>>();
    for (int32_t value : {3, 5, 7})
        numbers->Add(value);
    Ref<IEnumerator> each = numbers->GetEnumerator();
    // Drops the only handle the test has, before the first step of the enumerator.
    numbers = nullptr;
    int32_t sum = 0;
    while (each->MoveNext())
        sum += *Unbox<int32_t>(each->get_Current().Get());
    EXPECT_EQ(sum, 15) << "the enumerator keeps its list alive";

    Ref<List<Ref<Item>>> items = New<List<Ref<Item>>>();
    items->Add(New<Item>(1));
    items->Add(New<Item>(2));
    Ref<IEnumerator> walk = items->GetEnumerator();
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_EQ(static_cast<Item*>(walk->get_Current().Get())->id, 1);
    // The removed element lies ahead of the current one, yet the next step raises: a change
    // anywhere in the list ends the walk.
    items->RemoveAt(1);
    EXPECT_EQ(ClassOfRaised([&] { walk->MoveNext(); }), InvalidOperationException::StaticClass());
    // The raise also finishes the enumerator, so a further step answers false and does not raise
    // again.
    EXPECT_FALSE(walk->MoveNext());
}

TEST(ListTest, RecordsNameTheGenericListOfTheCoreLibrary)
{
    RegisterClassLibrary();
    const Class* ints = List<int32_t>::StaticClass();
    const Class* items = List<Ref<Item>>::StaticClass();
    // Each element type has a class record of its own, though both carry the same name, namespace
    // and image.
    EXPECT_NE(ints, items);
    for (const Class* klass : {ints, items})
    {
        EXPECT_STREQ(klass->GetName(), "List`1");
        EXPECT_STREQ(klass->GetNamespace(), "System.Collections.Generic");
        EXPECT_EQ(klass->GetImage(), GetCoreLibraryImage());
        EXPECT_TRUE(klass->IsGeneric());
        EXPECT_TRUE(klass->IsSubclassOf(IList::StaticClass()));
        // Asserted because the next line dereferences the field.
        ASSERT_NE(klass->FindField("_items"), nullptr);
        // Holds for the list of ints too, so the flag speaks of the field itself and not of the
        // element type.
        EXPECT_TRUE(klass->FindField("_items")->holdsReference);
    }
    EXPECT_EQ(ints->GetElementClass(), ClassOf<int32_t>());
    EXPECT_EQ(items->GetElementClass(), Item::StaticClass());
    const Class* definition = FindClass(GetCoreLibraryImage(), "System.Collections.Generic", "List`1");
    EXPECT_EQ(definition, GetGenericListDefinition());
    // The definition found by name stands for no particular element type, unlike the two records
    // above.
    EXPECT_EQ(definition->GetElementClass(), nullptr);

    // Scripts reach lists by name like any class.
    Ref<Object> list = NewObject(ints);
    // Creating the object and constructing it are separate steps here. The constructor call hands
    // back the exception, and null means it went through.
    ASSERT_TRUE(RunDefaultConstructor(list.Get()).IsNull());
    Ref<Object> five = Box<int32_t>(5);
    Ref<Exception> exception;
    // Arguments go in as an array of objects with a count, so the int is boxed first and a single
    // argument can be passed by its address.
    InvokeByName(list.Get(), "Add", &five, 1, &exception);
    Ref<Object> count = InvokeByName(list.Get(), "get_Count", nullptr, 0, &exception);
    // Must hold before the result is unboxed, since a failed call would leave no count to read.
    ASSERT_TRUE(exception.IsNull());
    EXPECT_EQ(*Unbox<int32_t>(count.Get()), 1);
}

TEST(StackTest, PopsInReverseOrderAndRaisesWhenEmpty)
{
    Ref<Stack<Ref<String>>> stack = New<Stack<Ref<String>>>();
    for (const char* word : {"one", "two", "three", "four", "five"})
        stack->Push(Text(word));
    // The array starts at the top of the stack, the order in which Pop would give the elements.
    Ref<Array> topFirst = stack->ToArray();
    EXPECT_EQ(StringToUTF8(static_cast<String*>(topFirst->GetObject(0).Get())), "five");
    EXPECT_EQ(StringToUTF8(static_cast<String*>(topFirst->GetObject(4).Get())), "one");
    EXPECT_TRUE(stack->Contains(Text("two")));
    std::string popped;
    while (stack->get_Count() > 0)
        popped += StringToUTF8(stack->Pop().Get()) + " ";
    EXPECT_EQ(popped, "five four three two one ");
    EXPECT_EQ(ClassOfRaised([&] { stack->Pop(); }), InvalidOperationException::StaticClass());
    EXPECT_EQ(ClassOfRaised([&] { stack->Peek(); }), InvalidOperationException::StaticClass());
    EXPECT_STREQ(Stack<int32_t>::StaticClass()->GetName(), "Stack`1");
}

// Copies the entries out in enumeration order, with values as UTF-8 text, so that comparing them
// goes by content and not by string object.
std::vector<std::pair<int32_t, std::string>> EntriesOf(Dictionary<int32_t, Ref<String>>& dictionary)
{
    std::vector<std::pair<int32_t, std::string>> entries;
    dictionary.ForEach([&](int32_t key, const Ref<String>& value)
                       { entries.emplace_back(key, StringToUTF8(value.Get())); });
    return entries;
}

TEST(DictionaryTest, EnumeratesInInsertionOrderAndReusesFreedSlots)
{
    Ref<Dictionary<int32_t, Ref<String>>> dictionary = New<Dictionary<int32_t, Ref<String>>>();
    dictionary->Add(10, Text("ten"));
    dictionary->Add(20, Text("twenty"));
    dictionary->Add(30, Text("thirty"));
    EXPECT_TRUE(dictionary->Remove(20));
    EXPECT_FALSE(dictionary->Remove(20));
    // Key 40 takes the slot that 20 left between 10 and 30, and so enumerates before 30 although
    // it was added later. Setting an existing key replaces the value and keeps its slot. Insertion
    // order therefore holds only while nothing has been removed.
    dictionary->Add(40, Text("forty"));
    dictionary->set_Item(10, Text("TEN"));
    using Entries = std::vector<std::pair<int32_t, std::string>>;
    EXPECT_EQ(EntriesOf(*dictionary), (Entries{{10, "TEN"}, {40, "forty"}, {30, "thirty"}}));
    EXPECT_EQ(dictionary->get_Count(), 3);
    EXPECT_TRUE(dictionary->ContainsValue(Text("forty")));
    Ref<String> found;
    EXPECT_TRUE(dictionary->TryGetValue(30, found));
    EXPECT_EQ(StringToUTF8(found.Get()), "thirty");
    // found still holds "thirty" from the lookup before. A miss must reset it, or the caller would
    // read a stale value.
    EXPECT_FALSE(dictionary->TryGetValue(20, found));
    EXPECT_TRUE(found.IsNull());
    dictionary->Clear();
    EXPECT_EQ(EntriesOf(*dictionary), Entries{});
    // After Clear the dictionary is usable again, and no earlier entry may come back.
    dictionary->Add(5, Text("five"));
    EXPECT_EQ(EntriesOf(*dictionary), (Entries{{5, "five"}}));
}

TEST(DictionaryTest, ManyKeysSurviveGrowthAndRemoval)
{
    Ref<Dictionary<int32_t, int32_t>> squares = New<Dictionary<int32_t, int32_t>>();
    // The dictionary is made without a capacity, so it has to grow on the way. Keys run 0, 7, 14
    // up to 6993, and key 21, for example, maps to 9.
    for (int32_t key = 0; key < 1000; ++key)
        squares->Add(key * 7, key * key);
    for (int32_t key = 0; key < 1000; key += 2)
        EXPECT_TRUE(squares->Remove(key * 7));
    EXPECT_EQ(squares->get_Count(), 500);
    for (int32_t key = 0; key < 1000; ++key)
    {
        int32_t value = -1;
        // The even numbers were removed, so 14 must be missed while 21 must still be found:
        // removing an entry may not cut off the others.
        EXPECT_EQ(squares->TryGetValue(key * 7, value), key % 2 == 1) << key;
        if (key % 2 == 1)
        {
            EXPECT_EQ(value, key * key);
        }
    }
}

TEST(DictionaryTest, MisuseRaisesTheRuntimeExceptions)
{
    Ref<Dictionary<Ref<String>, int32_t>> counts = New<Dictionary<Ref<String>, int32_t>>();
    counts->Add(Text("key"), 1);
    EXPECT_EQ(counts->get_Item(Text("key")), 1) << "string keys compare by text";
    // A duplicate key is refused, not overwritten. The last lookup in this test confirms that the
    // value is still 1.
    EXPECT_EQ(ClassOfRaised([&] { counts->Add(Text("key"), 2); }), ArgumentException::StaticClass());
    EXPECT_EQ(ClassOfRaised([&] { counts->get_Item(Text("absent")); }), KeyNotFoundException::StaticClass());
    EXPECT_EQ(ClassOfRaised([&] { counts->Add(nullptr, 2); }), ArgumentNullException::StaticClass());
    // A null key raises even for a plain query or a removal, and is not merely reported as absent.
    EXPECT_EQ(ClassOfRaised([&] { counts->ContainsKey(nullptr); }), ArgumentNullException::StaticClass());
    EXPECT_EQ(ClassOfRaised([&] { counts->Remove(nullptr); }), ArgumentNullException::StaticClass());
    EXPECT_EQ(counts->get_Item(Text("key")), 1);
    EXPECT_STREQ((Dictionary<int32_t, int32_t>::StaticClass()->GetName()), "Dictionary`2");
}

TEST(HashtableTest, ReadsMissingKeysAsNullAndComparesBoxedKeysByValue)
{
    // More than one test calls this, in an order they don't control, so it must bear being called
    // again.
    RegisterClassLibrary();
    EXPECT_EQ(FindClass(GetCoreLibraryImage(), "System.Collections", "Hashtable"), Hashtable::StaticClass());
    EXPECT_TRUE(Hashtable::StaticClass()->IsSubclassOf(IDictionary::StaticClass()));

    Ref<Hashtable> table = New<Hashtable>();
    table->Add(Box<int32_t>(1), Text("one"));
    table->set_Item(Text("name"), Box<float>(2.5f));
    EXPECT_EQ(StringToUTF8(static_cast<String*>(table->get_Item(Box<int32_t>(1)).Get())), "one");
    EXPECT_EQ(*Unbox<float>(table->get_Item(Text("name")).Get()), 2.5f);
    EXPECT_TRUE(table->get_Item(Box<int64_t>(1)).IsNull()) << "an Int64 1 is another key";
    // A missing key reads as null here, where the generic dictionary raises KeyNotFoundException.
    EXPECT_TRUE(table->get_Item(Text("missing")).IsNull());
    EXPECT_TRUE(table->Contains(Text("name")));
    // The new box is another object with an equal key, so Add refuses it. The failed calls leave
    // the count at 2.
    EXPECT_EQ(ClassOfRaised([&] { table->Add(Box<int32_t>(1), nullptr); }), ArgumentException::StaticClass());
    EXPECT_EQ(ClassOfRaised([&] { table->get_Item(nullptr); }), ArgumentNullException::StaticClass());
    EXPECT_EQ(table->get_Count(), 2);
}

std::vector<int32_t> Ids(List<Ref<Item>>& list)
{
    std::vector<int32_t> ids;
    for (Ref<Item> item : list)
        ids.push_back(item.IsNull() ? -1 : item->id);
    return ids;
}

// The list ends up with the only reference to each item, so removing an item or dropping the list
// destroys it unless someone else holds on.
Ref<List<Ref<Item>>> ItemsWithIds(std::initializer_list<int32_t> ids)
{
    Ref<List<Ref<Item>>> list = New<List<Ref<Item>>>();
    for (int32_t id : ids)
        list->Add(New<Item>(id));
    return list;
}

TEST(ListTest, SearchesAndRemovalsByPredicateKeepTheOrderOfTheRest)
{
    Ref<List<Ref<Item>>> list = ItemsWithIds({5, 2, 8, 2, 9});
    auto isTwo = [](const Ref<Item>& item) { return item->id == 2; };
    // Two elements have id 2, so the objects are compared, not the ids: Find must return the first
    // of them.
    EXPECT_EQ(list->Find(isTwo).Get(), (*list)[1].Get());
    EXPECT_EQ(list->FindIndex(isTwo), 1);
    EXPECT_TRUE(list->Find([](const Ref<Item>& item) { return item->id == 7; }).IsNull());
    EXPECT_EQ(list->FindIndex([](const Ref<Item>&) { return false; }), -1);
    // Returns how many went, here those at indexes 1 and 3, and closes the gaps without reordering
    // 5, 8 and 9.
    EXPECT_EQ(list->RemoveAll(isTwo), 2);
    EXPECT_EQ(Ids(*list), (std::vector<int32_t>{5, 8, 9}));
    EXPECT_EQ(list->RemoveAll(isTwo), 0);

    // A typed null, so the overload for callables is chosen and the null is met at run time. It
    // also takes its argument by value, unlike the lambdas.
    bool (*noMatch)(Ref<Item>) = nullptr;
    EXPECT_EQ(ClassOfRaised([&] { list->Find(noMatch); }), ArgumentNullException::StaticClass());
    EXPECT_EQ(ClassOfRaised([&] { list->RemoveAll(noMatch); }), ArgumentNullException::StaticClass());
    // The predicate matches nothing, so the raise can only come from the Add it makes during the
    // search.
    EXPECT_EQ(ClassOfRaised([&] { list->RemoveAll([&](const Ref<Item>&) { list->Add(nullptr); return false; }); }),
              InvalidOperationException::StaticClass());
}

TEST(ListTest, AddRangeAppendsAnotherListAnArrayOrItself)
{
    Ref<List<int32_t>> numbers = New<List<int32_t>>();
    numbers->Add(1);
    numbers->Add(2);
    numbers->Add(3);
    // The source grows while it is read, so the number of elements to copy must be fixed
    // beforehand. Three become six here, and the array copy below makes them twelve.
    numbers->AddRange(numbers);
    Ref<Array> array = numbers->ToArray();
    numbers->AddRange(array);
    std::vector<int32_t> seen;
    for (int32_t value : *numbers)
        seen.push_back(value);
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}));

    Ref<List<int32_t>> missing;
    EXPECT_EQ(ClassOfRaised([&] { numbers->AddRange(missing); }), ArgumentNullException::StaticClass());
    // The array's element class must fit the list: floats are refused, not converted.
    EXPECT_EQ(ClassOfRaised([&] { numbers->AddRange(NewArray(ClassOf<float>(), 2)); }),
              ArgumentException::StaticClass());
}

TEST(ListTest, SortsNumbersAndByAComparisonKeepingEqualElementsInOrder)
{
    Ref<List<float>> values = New<List<float>>();
    for (float value : {3.0f, std::numeric_limits<float>::quiet_NaN(), -1.0f, 2.0f})
        values->Add(value);
    values->Sort();
    // NaN is neither less nor greater than any number, which would leave a plain < without a
    // consistent order. Giving it a fixed place yields NaN, -1, 2, 3.
    EXPECT_TRUE(std::isnan((*values)[0])) << "NaN orders first";
    EXPECT_EQ((*values)[1], -1.0f);
    EXPECT_EQ((*values)[3], 3.0f);

    Ref<List<Ref<Item>>> items = ItemsWithIds({31, 12, 22, 11, 32, 21});
    // By tens only: equal tens keep their order.
    items->Sort([](const Ref<Item>& a, const Ref<Item>& b) { return a->id / 10 - b->id / 10; });
    // Within each ten the input order stands: 12 before 11, 22 before 21, 31 before 32. Sorting by
    // the full id would swap the first two pairs.
    EXPECT_EQ(Ids(*items), (std::vector<int32_t>{12, 11, 22, 21, 31, 32}));
    items->Reverse();
    EXPECT_EQ(Ids(*items), (std::vector<int32_t>{32, 31, 21, 22, 11, 12}));
}

TEST(ListTest, SortsTextsInTheDefaultTextOrder)
{
    Ref<List<Ref<String>>> names = New<List<Ref<String>>>();
    for (const char* name : {"slider", "Button", "button", "Check", "arrow"})
        names->Add(Text(name));
    names->Sort();
    std::string joined;
    for (int32_t index = 0; index < names->get_Count(); ++index)
        joined += StringToUTF8(names->get_Item(index).Get()) + " ";
    // Letters order first without regard to case, and lower case comes first only between words
    // otherwise equal. Comparing character codes would put Button and Check ahead of arrow.
    EXPECT_EQ(joined, "arrow button Button Check slider ");
}

TEST(ListTest, AComparisonThatRaisesOrChangesTheListStopsTheSort)
{
    Ref<List<Ref<Item>>> items = ItemsWithIds({3, 1, 2});
    try
    {
        // The return type is spelled out because the body only raises and has no return to deduce
        // it from.
        items->Sort([](const Ref<Item>&, const Ref<Item>&) -> int
                    { Raise<ArgumentException>("cannot compare"); });
        ADD_FAILURE() << "the sort finished";
    }
    catch (const ScriptException& raised)
    {
        // Whatever the comparison raises reaches the caller wrapped: InvalidOperationException
        // outside, the original one inside.
        EXPECT_EQ(raised.GetException()->GetClass(), InvalidOperationException::StaticClass());
        ASSERT_FALSE(raised.GetException()->get_InnerException().IsNull());
        EXPECT_EQ(raised.GetException()->get_InnerException()->GetMessageUTF8(), "cannot compare");
    }
    EXPECT_EQ(Ids(*items), (std::vector<int32_t>{3, 1, 2})) << "a failed sort leaves the list as it was";
    EXPECT_EQ(ClassOfRaised(
                  [&]
                  {
                      items->Sort(
                          [&](const Ref<Item>& a, const Ref<Item>& b)
                          {
                              // The list held the only references to its items, so the sort must
                              // keep a and b alive past this call for the next line to read them.
                              items->Clear();
                              return a->id - b->id;
                          });
                  }),
              InvalidOperationException::StaticClass());
}

TEST(ListTest, AnInconsistentComparisonNeitherCrashesNorLosesElements)
{
    std::vector<int32_t> ids;
    for (int32_t id = 0; id < 100; ++id)
        ids.push_back(id);
    // Each answers "before" where an earlier answer already said "after".
    int calls = 0;
    // The first answers 1 once and then -1. The second puts each argument before the other,
    // whichever way round they come. The third depends on the call count: ids 0 and 1 give 13 % 3
    // - 1 = 0 on call 0, but 14 % 3 - 1 = 1 on call 1.
    std::function<int(const Ref<Item>&, const Ref<Item>&)> comparisons[] = {
        [&](const Ref<Item>&, const Ref<Item>&) { return calls++ == 0 ? 1 : -1; },
        [](const Ref<Item>&, const Ref<Item>&) { return -1; },
        [&](const Ref<Item>& a, const Ref<Item>& b) { return ((a->id * 7 + b->id * 13 + calls++) % 3) - 1; },
    };
    for (auto& comparison : comparisons)
    {
        for (size_t count : {2u, 3u, 16u, 100u})
        {
            // Restarts the sequence of answers, so the result for one size does not depend on the
            // sizes run before it.
            calls = 0;
            const std::vector<int32_t> unsorted(ids.begin(), ids.begin() + static_cast<ptrdiff_t>(count));
            Ref<List<Ref<Item>>> items = New<List<Ref<Item>>>();
            for (int32_t id : unsorted)
                items->Add(New<Item>(id));
            items->Sort(comparison);
            // No order can be expected from such comparisons, so the ids are put back in order and
            // compared as a set. A lost or doubled element would still show.
            std::vector<int32_t> after = Ids(*items);
            std::sort(after.begin(), after.end());
            EXPECT_EQ(after, unsorted) << count << " elements";
        }
    }
}

TEST(ListTest, RangeForRaisesAtTheStepAfterAChangeAndKeepsTheListAlive)
{
    Ref<List<Ref<Item>>> list = ItemsWithIds({1, 2, 3});
    EXPECT_EQ(ClassOfRaised(
                  [&]
                  {
                      // The loop variable is a handle of its own, so the item outlives its
                      // removal. The raise comes when the loop steps on from item 2.
                      for (Ref<Item> item : *list)
                          if (item->id == 2)
                              list->Remove(item);
                  }),
              InvalidOperationException::StaticClass());

    Ref<List<Ref<Item>>> dropped = ItemsWithIds({4, 5});
    std::vector<int32_t> seen;
    for (Ref<Item> item : *dropped)
    {
        // Clears the only named handle in the first pass. The loop itself must hold the list, or
        // reaching item 5 would read freed memory.
        dropped = nullptr;
        seen.push_back(item->id);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{4, 5}));

    // Predicates and comparisons that drop the last reference to the list.
    Ref<List<Ref<Item>>> sorted = ItemsWithIds({2, 1});
    sorted->Sort(
        [&sorted](const Ref<Item>& a, const Ref<Item>& b)
        {
            // Captured by reference, so this clears the very handle Sort was called through, while
            // the sort is still running.
            sorted = nullptr;
            return a->id - b->id;
        });
    Ref<List<Ref<Item>>> searched = ItemsWithIds({2, 1});
    // The count must come out right although no outside handle to the list is left by the first
    // predicate call.
    EXPECT_EQ(searched->RemoveAll(
                  [&searched](const Ref<Item>& item)
                  {
                      searched = nullptr;
                      return item->id == 1;
                  }),
              1);
}

TEST(DictionaryTest, RangeForKeysAndValuesFollowEnumerationOrder)
{
    Ref<Dictionary<Ref<String>, int32_t>> ages = New<Dictionary<Ref<String>, int32_t>>();
    ages->Add(Text("ann"), 31);
    ages->Add(Text("bob"), 42);
    ages->Add(Text("cid"), 27);
    ages->Remove(Text("bob"));
    ages->Add(Text("dee"), 19);

    std::vector<std::string> pairs;
    // Each entry unpacks into key and value; the same two are reachable by name as Key and Value,
    // as used below.
    for (auto [key, value] : *ages)
        pairs.push_back(key->ToUTF8() + "=" + std::to_string(value));
    EXPECT_EQ(pairs, (std::vector<std::string>{"ann=31", "dee=19", "cid=27"})) << "the freed slot is reused";

    std::vector<std::string> keys;
    for (Ref<String> key : ages->get_Keys())
        keys.push_back(key->ToUTF8());
    EXPECT_EQ(keys, (std::vector<std::string>{"ann", "dee", "cid"}));
    std::vector<int32_t> values;
    for (int32_t value : ages->get_Values())
        values.push_back(value);
    EXPECT_EQ(values, (std::vector<int32_t>{31, 19, 27}));
    EXPECT_EQ(ages->get_Keys().get_Count(), 3);

    int32_t age = -1;
    EXPECT_TRUE(ages->TryGetValue(Text("cid"), age));
    EXPECT_EQ(age, 27);
    EXPECT_FALSE(ages->TryGetValue(Text("bob"), age));
    // For a plain value the reset on a miss is to zero, so the 27 from the lookup before does not
    // linger.
    EXPECT_EQ(age, 0);
    EXPECT_TRUE(ages->ContainsKey(Text("dee")));

    // Storing to an existing key adds and removes nothing, yet it counts as a change and ends the
    // loop at the next step.
    EXPECT_EQ(ClassOfRaised(
                  [&]
                  {
                      for (auto entry : *ages)
                          ages->set_Item(entry.Key, entry.Value + 1);
                  }),
              InvalidOperationException::StaticClass());
    // The keys are read from the live dictionary, not from a copy, so removing through the
    // dictionary breaks a loop over them as well.
    EXPECT_EQ(ClassOfRaised(
                  [&]
                  {
                      for (Ref<String> key : ages->get_Keys())
                          ages->Remove(key);
                  }),
              InvalidOperationException::StaticClass());
}

} // namespace
} // namespace brisol::testing
