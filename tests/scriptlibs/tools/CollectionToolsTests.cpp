/*
 * Pins down the edge cases of the collection helpers: joining to text, removing by value, random
 * picks and casting to a typed list. The helpers work on script collections, so bad input must
 * show as the matching script exception, which CatchRaised turns into a value to compare. The
 * scene fixture supplies the runtime that those collections and exceptions need.
 */
#include "platform/brisol/Boxing.h"
#include "scriptapi/Random.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptlibs/tools/CollectionTools.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
namespace CollectionTools = ScriptLibs::CollectionTools;

class CollectionToolsTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        // The script classes are registered before the base fixture sets up its scene.
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptedSceneTest::SetUp();
    }

    static Ref<brisol::String> Text(const char* text) { return brisol::NewStringFromUTF8(text); }
    static std::string Utf8(const Ref<brisol::String>& text) { return brisol::StringToUTF8(text.Get()); }
};

TEST_F(CollectionToolsTest, JoinSeparatesTheElementTextsByCommas)
{
    Ref<brisol::List<int32_t>> numbers = brisol::New<brisol::List<int32_t>>();
    EXPECT_EQ(Utf8(CollectionTools::Join(numbers)), "");
    for (int32_t value : {1, 2, 3})
        numbers->Add(value);
    EXPECT_EQ(Utf8(CollectionTools::Join(numbers)), "1,2,3");

    Ref<brisol::List<Ref<brisol::String>>> texts = brisol::New<brisol::List<Ref<brisol::String>>>();
    texts->Add(Text("a"));
    // A null element gives an empty text but keeps its comma, hence "a,,c" and not "a,c".
    texts->Add(nullptr);
    texts->Add(Text("c"));
    EXPECT_EQ(Utf8(CollectionTools::Join(texts)), "a,,c");
    EXPECT_EQ(CatchRaised([] { CollectionTools::Join(Ref<brisol::List<int32_t>>()); }).exceptionClass,
              brisol::ClassOf<brisol::NullReferenceException>());
}

TEST_F(CollectionToolsTest, RemoveByValueRemovesEveryKeyHoldingTheValue)
{
    using Table = brisol::Dictionary<Ref<brisol::String>, Ref<brisol::String>>;
    Ref<Table> bundles = brisol::New<Table>();
    bundles->Add(Text("hat"), Text("clothes"));
    bundles->Add(Text("boots"), Text("clothes"));
    bundles->Add(Text("coin"), Text("pickups"));
    // Matching entries lie on both sides of the one to keep, so stopping at the first match, or
    // skipping entries while removing, would leave the count above 1.
    bundles->Add(Text("scarf"), Text("clothes"));
    CollectionTools::RemoveByValue(bundles, Text("clothes"));
    EXPECT_EQ(bundles->get_Count(), 1);
    EXPECT_TRUE(bundles->ContainsKey(Text("coin")));

    // A null value held in the table raises when it is compared; it does not merely count as
    // unequal.
    bundles->Add(Text("empty"), nullptr);
    EXPECT_EQ(CatchRaised([&] { CollectionTools::RemoveByValue(bundles, Text("pickups")); }).exceptionClass,
              brisol::ClassOf<brisol::NullReferenceException>());
}

TEST_F(CollectionToolsTest, RandomElementNotRepeatingAlternatesOverTwoElements)
{
    Ref<brisol::ArrayOf<int32_t>> pair = brisol::NewArray(brisol::ClassOf<int32_t>(), 2);
    pair->At<int32_t>(0) = 10;
    pair->At<int32_t>(1) = 20;
    // -1 is no valid index, so the first draw may give either element.
    int32_t last = -1;
    int32_t previous = CollectionTools::RandomElementNotRepeating(pair, last);
    // Picks that ignored the last index would pass 20 draws over two elements only about once in a
    // million runs.
    for (int draw = 0; draw < 20; ++draw)
    {
        const int32_t next = CollectionTools::RandomElementNotRepeating(pair, last);
        EXPECT_NE(next, previous);
        // The helper writes back the index it drew, and the next call relies on it to avoid a
        // repeat.
        EXPECT_EQ(pair->At<int32_t>(static_cast<size_t>(last)), next);
        previous = next;
    }

    Ref<brisol::ArrayOf<int32_t>> single = brisol::NewArray(brisol::ClassOf<int32_t>(), 1);
    single->At<int32_t>(0) = 7;
    // The only index is already marked as the last one drawn; the call must still return its
    // element and not search for another.
    int32_t lastOfOne = 0;
    EXPECT_EQ(CollectionTools::RandomElementNotRepeating(single, lastOfOne), 7);
    EXPECT_EQ(CollectionTools::RandomElement(single), 7);
}

// Nothing to draw from: the index error an array read past its end raises,
// never a read of memory the array does not have.
TEST_F(CollectionToolsTest, RandomPicksFromAnEmptyArrayRaiseTheIndexError)
{
    Ref<brisol::ArrayOf<int32_t>> empty = brisol::NewArray(brisol::ClassOf<int32_t>(), 0);
    int32_t last = -1;
    EXPECT_EQ(CatchRaised([&] { CollectionTools::RandomElement(empty); }).exceptionClass,
              brisol::ClassOf<brisol::IndexOutOfRangeException>());
    EXPECT_EQ(CatchRaised([&] { CollectionTools::RandomElementNotRepeating(empty, last); }).exceptionClass,
              brisol::ClassOf<brisol::IndexOutOfRangeException>());
    // A failed draw leaves the caller's last index untouched.
    EXPECT_EQ(last, -1);
}

TEST_F(CollectionToolsTest, ToTypedListCastsEveryElement)
{
    Ref<brisol::ArrayList> boxed = brisol::New<brisol::ArrayList>();
    boxed->Add(brisol::Box(int32_t{4}));
    boxed->Add(brisol::Box(int32_t{5}));
    Ref<brisol::List<int32_t>> numbers = CollectionTools::ToTypedList<int32_t>(boxed);
    ASSERT_EQ(numbers->get_Count(), 2);
    EXPECT_EQ(numbers->get_Item(1), 5);
    // Capacity equal to the count shows a list sized to its source, with no spare slots.
    EXPECT_EQ(numbers->get_Capacity(), 2);

    // One element of another type fails the whole conversion, even after two good ones.
    boxed->Add(Text("six"));
    EXPECT_EQ(CatchRaised([&] { CollectionTools::ToTypedList<int32_t>(boxed); }).exceptionClass,
              brisol::ClassOf<brisol::InvalidCastException>());
    // The same holds for a reference type: the string passes, then the boxed integer raises.
    Ref<brisol::ArrayList> mixed = brisol::New<brisol::ArrayList>();
    mixed->Add(Text("a"));
    mixed->Add(brisol::Box(int32_t{1}));
    EXPECT_EQ(CatchRaised([&] { CollectionTools::ToTypedList<Ref<brisol::String>>(mixed); }).exceptionClass,
              brisol::ClassOf<brisol::InvalidCastException>());
}

} // namespace
