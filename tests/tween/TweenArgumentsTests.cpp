/*
 * Checks how a caller's key and value list becomes the settings of a tween. Hash builds the table,
 * CleanArgs normalises it, and a launch such as MoveTo adds a TweenLibrary component whose fields
 * the tests read back. No frame is run, so what is seen here is settled during the launch call
 * itself.
 */
#include "tests/tween/TweenFixture.h"

#include "platform/brisol/Boxing.h"
#include "tween/TweenLiterals.h"

#include <gmock/gmock.h>

namespace
{
using brisol::Ref;
using namespace TweenTests;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Tween::EaseType;

class TweenArguments : public TweenFixture
{
protected:
    // Launches a move on a fresh object with the table and returns its tween.
    Ref<TweenLibrary> Launched(Ref<brisol::Hashtable> table)
    {
        Ref<OrvexEngine::GameObject> object = NewObject();
        TweenLibrary::MoveTo(object, table);
        std::vector<Ref<TweenLibrary>> tweens = TweensOn(object);
        // Null means that the launch added no component; callers that could meet this assert on it
        // before reading fields.
        return tweens.empty() ? nullptr : tweens.front();
    }
};

TEST_F(TweenArguments, HashOfAnOddListIsNullWithOneErrorAndOfNothingIsEmpty)
{
    LogCapture log;
    // Three arguments leave "delay" without a value, so the whole table is refused rather than the
    // last key dropped.
    EXPECT_TRUE(TweenLibrary::Hash("time", 1.0f, "delay").IsNull());
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, kLogTypeError);
    Ref<brisol::Hashtable> empty = TweenLibrary::Hash();
    ASSERT_FALSE(empty.IsNull());
    EXPECT_EQ(empty->get_Count(), 0);
}

TEST_F(TweenArguments, CleanArgsTurnsTheCallersNumbersIntoFloatsAndLowerCasesTheKeysOfItsCopy)
{
    // The int 2 and the double 0.5 become floats in the caller's own table, while the key "Time"
    // is lower-cased in the copy alone. A caller that reuses its table therefore finds changed
    // value types but unchanged keys.
    Ref<brisol::Hashtable> caller = TweenLibrary::Hash("Time", 2, "delay", 0.5, "easetype", EaseType::BackOut);
    Ref<brisol::Hashtable> cleaned = TweenLibrary::CleanArgs(caller);
    EXPECT_NE(cleaned.Get(), caller.Get());
    ASSERT_NE(brisol::Unbox<float>(caller->get_Item(Text("Time")).Get()), nullptr);
    EXPECT_EQ(*brisol::Unbox<float>(caller->get_Item(Text("Time")).Get()), 2.0f);
    ASSERT_NE(brisol::Unbox<float>(caller->get_Item(Text("delay")).Get()), nullptr);
    EXPECT_EQ(*brisol::Unbox<float>(caller->get_Item(Text("delay")).Get()), 0.5f);
    EXPECT_TRUE(cleaned->ContainsKey(Text("time")));
    EXPECT_FALSE(cleaned->ContainsKey(Text("Time")));
    // A boxed enumeration keeps its own class.
    const EaseType* ease = brisol::Unbox<EaseType>(cleaned->get_Item(Text("easetype")).Get());
    ASSERT_NE(ease, nullptr);
    EXPECT_EQ(*ease, EaseType::BackOut);
}

TEST_F(TweenArguments, AnEaseTypeIsItsBoxedEnumerationOrAMemberNameAndAPlainNumberFallsBackWithAWarning)
{
    struct Case
    {
        const char* name;
        Ref<brisol::Object> value;
        int32_t expected;
        size_t warnings;
    };
    // Only the boxed enumeration or a member name selects a curve, and names match in any letter
    // case. A plain int 13 is a valid curve number yet still falls back to 16, the default, with
    // one warning. The last value is kept as 32 without a warning, although CurveFor has no
    // function for that number.
    const Case cases[] = {
        {"boxed enumeration", brisol::Box(EaseType::CircOut), 13, 0},
        {"name in capitals", Text("BACKOUT"), 27, 0},
        {"name as declared", Text("Linear"), 21, 0},
        {"plain int", brisol::Box(int32_t{13}), 16, 1},
        {"unknown name", Text("wobbly"), 16, 1},
        {"punch curve number without a member", brisol::Box(Tween::kNoCurve), 32, 0},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        LogCapture log;
        Ref<TweenLibrary> tween = Launched(TweenLibrary::Hash("position", Vector3(1, 0, 0), "easetype", entry.value));
        ASSERT_FALSE(tween.IsNull());
        EXPECT_EQ(tween->easeType, entry.expected);
        // Counts captured entries of whatever type, so an unexpected error fails the case as well.
        EXPECT_EQ(log.Take().size(), entry.warnings);
    }
}

TEST_F(TweenArguments, ATableWithoutIdGetsFifteenCharactersAndDefaultsAndOneWithAnIdKeepsIt)
{
    Ref<TweenLibrary> generated = Launched(TweenLibrary::Hash("position", Vector3(1, 0, 0)));
    ASSERT_FALSE(generated.IsNull());
    EXPECT_EQ(brisol::StringToUTF8(generated->id.Get()).size(), 15u);
    EXPECT_EQ(generated->time, 1.0f);
    EXPECT_EQ(generated->delay, 0.0f);
    EXPECT_EQ(generated->space, 1);
    EXPECT_EQ(generated->easeType, 16);

    Ref<TweenLibrary> named = Launched(TweenLibrary::Hash("position", Vector3(1, 0, 0), "id", "mine"));
    EXPECT_EQ(brisol::StringToUTF8(named->id.Get()), "mine");
}

TEST_F(TweenArguments, TwoLaunchesOnOneObjectEachReadTheirOwnTable)
{
    // Both launches happen before any frame, so two tables are waiting in the shared list while
    // the components are set up. Each component must pick up its own: the names would be swapped
    // or repeated if one read the other's table.
    Ref<OrvexEngine::GameObject> object = NewObject();
    TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(1, 0, 0), "name", "first"));
    TweenLibrary::ScaleTo(object, TweenLibrary::Hash("scale", Vector3(2, 2, 2), "name", "second"));
    std::vector<Ref<TweenLibrary>> tweens = TweensOn(object);
    ASSERT_EQ(tweens.size(), 2u);
    EXPECT_EQ(brisol::StringToUTF8(tweens[0]->tweenName.Get()), "first");
    EXPECT_EQ(brisol::StringToUTF8(tweens[1]->tweenName.Get()), "second");
    EXPECT_EQ(TweenLibrary::Count(), 2);
}

} // namespace
