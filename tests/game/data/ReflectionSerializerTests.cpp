/*
 * Runs the reflection serializer over four small registered classes: plain fields go out to JSON
 * and back, while lists and dictionaries are read from hand-written texts. The fixture registers
 * the classes and supplies a filled record and a round trip into a fresh one. The tests tell three
 * outcomes apart: a field that is read, a field passed over with a warning, and a value that
 * raises. Warnings() hands over only what came since the call before, so each count covers the
 * steps since the last one.
 */
#include "game/data/JsonText.h"
#include "game/data/ReflectionSerializer.h"
#include "platform/brisol/ArrayList.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Hashtable.h"
#include "tests/game/data/GameDataFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

namespace ReflectionFixtures
{
using brisol::Ref;

// The initial values matter: in a fresh record, a field the serializer passed over still shows 0
// or null, which is how the tests recognise it.
class SavedRecord : public brisol::Object
{
    BRISOL_CLASS(SavedRecord, brisol::Object)

public:
    int32_t count = 0;
    Ref<brisol::String> name;
    int64_t total = 0;
    Ref<brisol::Dictionary<int32_t, int64_t>> bests;
    float ratio = 0;
};

BRISOL_REGISTER(SavedRecord, "Bilm", "Game.Tests")
void SavedRecord::Bind(brisol::ClassBuilder<SavedRecord>& c)
{
    // The names given here are the keys of the JSON text, so {"count":7} reaches the member
    // through this line.
    c.Field("count", &SavedRecord::count);
    c.Field("name", &SavedRecord::name);
    c.Field("total", &SavedRecord::total);
    c.Field("bests", &SavedRecord::bests);
    c.Field("ratio", &SavedRecord::ratio);
}

// A list of records, and a list that names no element class.
class SavedRoster : public brisol::Object
{
    BRISOL_CLASS(SavedRoster, brisol::Object)

public:
    // In JSON each element is a text that itself holds an object's JSON, not a nested object.
    Ref<brisol::List<Ref<SavedRecord>>> members;
    // The list class says nothing of its elements, so the serializer cannot tell what to make of
    // them and leaves the field null with a warning.
    Ref<brisol::ArrayList> loose;
};

BRISOL_REGISTER(SavedRoster, "Bilm", "Game.Tests")
void SavedRoster::Bind(brisol::ClassBuilder<SavedRoster>& c)
{
    c.Field("members", &SavedRoster::members);
    c.Field("loose", &SavedRoster::loose);
}

// Dictionaries of parsable keys and of text keys, and one with no key type.
class SavedIndex : public brisol::Object
{
    BRISOL_CLASS(SavedIndex, brisol::Object)

public:
    // JSON keys are texts; they are parsed into 64-bit whole numbers here.
    Ref<brisol::Dictionary<int64_t, Ref<brisol::String>>> titles;
    // Values of the base class take what the JSON reader produces, a flag or a null alike.
    Ref<brisol::Dictionary<double, Ref<brisol::Object>>> marks;
    Ref<brisol::Hashtable> loose;
};

BRISOL_REGISTER(SavedIndex, "Bilm", "Game.Tests")
void SavedIndex::Bind(brisol::ClassBuilder<SavedIndex>& c)
{
    c.Field("titles", &SavedIndex::titles)
        .Field("marks", &SavedIndex::marks)
        .Field("loose", &SavedIndex::loose);
}

// A key class of text makes the read raise even for an empty dictionary, so this field has a class
// to itself and does not disturb the reads of SavedIndex.
class SavedNames : public brisol::Object
{
    BRISOL_CLASS(SavedNames, brisol::Object)

public:
    Ref<brisol::Dictionary<Ref<brisol::String>, int64_t>> byName;
};

BRISOL_REGISTER(SavedNames, "Bilm", "Game.Tests")
void SavedNames::Bind(brisol::ClassBuilder<SavedNames>& c)
{
    c.Field("byName", &SavedNames::byName);
}
} // namespace ReflectionFixtures

namespace
{
using brisol::Ref;
using Game::ReflectionSerializer;
using ReflectionFixtures::SavedIndex;
using ReflectionFixtures::SavedNames;
using ReflectionFixtures::SavedRecord;
using ReflectionFixtures::SavedRoster;

class ReflectionSerializerTest : public GameDataTest
{
protected:
    void SetUp() override
    {
        // The four classes are registered ahead of the shared set-up, and so before a test makes
        // one of them.
        brisol::RegisterClasses<SavedRecord, SavedRoster, SavedIndex, SavedNames>();
        GameDataTest::SetUp();
    }

    // Only the ratio differs between callers: a whole one such as 2.0 can be read back, a
    // fractional one such as 2.5 cannot.
    Ref<SavedRecord> Filled(float ratio)
    {
        Ref<SavedRecord> record = brisol::New<SavedRecord>();
        record->count = 42;
        record->name = Text("runner");
        // 2^40 + 3 fits neither a 32-bit integer nor, because of the final 3, a float, so a
        // narrowing on the way out or back would show.
        record->total = (int64_t(1) << 40) + 3;
        record->bests = brisol::New<brisol::Dictionary<int32_t, int64_t>>();
        // The value needs more than 32 bits and the next key is negative, so both the width of the
        // values and the sign of the keys are put to the test.
        record->bests->Add(3, int64_t(1) << 35);
        record->bests->Add(-1, 7);
        record->ratio = ratio;
        return record;
    }
    // Written to JSON text and read back into a fresh record.
    Ref<SavedRecord> RoundTrip(const Ref<SavedRecord>& record)
    {
        // A fresh record, not the written one, so a field that was never read cannot pass by still
        // holding its old value.
        Ref<SavedRecord> read = brisol::New<SavedRecord>();
        EXPECT_TRUE(ReflectionSerializer::FromJson(read, ReflectionSerializer::ToJson(record).Get()));
        return read;
    }
};

TEST_F(ReflectionSerializerTest, FieldsOfEveryReadableKindSurviveWritingAndReading)
{
    const Ref<SavedRecord> read = RoundTrip(Filled(2.0f));
    EXPECT_EQ(read->count, 42);
    EXPECT_EQ(brisol::StringToUTF8(read->name.Get()), "runner");
    EXPECT_EQ(read->total, (int64_t(1) << 40) + 3);
    ASSERT_FALSE(read->bests.IsNull());
    EXPECT_EQ(read->bests->get_Count(), 2);
    EXPECT_EQ(read->bests->get_Item(3), int64_t(1) << 35);
    EXPECT_EQ(read->bests->get_Item(-1), 7);
    EXPECT_EQ(read->ratio, 2.0f);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ReflectionSerializerTest, AFractionalFloatAndMissingFieldsWarnAndKeepTheField)
{
    // The other four fields are read as usual; the 2.5 alone is dropped, so the ratio keeps the
    // fresh record's 0 and one warning is given.
    const Ref<SavedRecord> read = RoundTrip(Filled(2.5f));
    EXPECT_EQ(read->ratio, 0.0f);
    EXPECT_EQ(Warnings().size(), 1u);

    // The text holds count alone, so name, total, bests and ratio are missing: four warnings. The
    // one from the round trip was already handed over and does not make it five.
    Ref<SavedRecord> partial = Filled(1.0f);
    EXPECT_TRUE(ReflectionSerializer::FromJson(partial, Text("{\"count\":7}").Get()));
    EXPECT_EQ(partial->count, 7);
    EXPECT_EQ(partial->total, (int64_t(1) << 40) + 3);
    EXPECT_EQ(Warnings().size(), 4u);
}

TEST_F(ReflectionSerializerTest, TextsThatHoldNoObjectChangeNothing)
{
    Ref<SavedRecord> record = Filled(1.0f);
    // The array does hold an object with a count of 1, but the outermost value has to be the
    // object: the call returns false without raising and the count stays 42.
    for (const char* text : {"[{\"count\":1}]", ""})
    {
        EXPECT_FALSE(ReflectionSerializer::FromJson(record, Text(text).Get())) << text;
        EXPECT_EQ(record->count, 42);
    }
}
} // namespace

namespace
{
TEST_F(ReflectionSerializerTest, ListFieldsAreRebuiltFromTextsOfTheirElementsObjects)
{
    Ref<SavedRoster> roster = brisol::New<SavedRoster>();
    // The quotes inside each element are escaped because the element is JSON within a JSON text.
    // "[1]" parses but is no object; it still takes its place in the list, which makes three
    // members.
    ASSERT_TRUE(ReflectionSerializer::FromJson(
        roster, Text(R"({"members":["{\"count\":3,\"name\":\"first\"}","[1]","{\"count\":-2}"],)"
                     R"("loose":["{}"]})")
                    .Get()));
    ASSERT_FALSE(roster->members.IsNull());
    ASSERT_EQ(roster->members->get_Count(), 3);
    EXPECT_EQ(roster->members->get_Item(0)->count, 3);
    EXPECT_EQ(brisol::StringToUTF8(roster->members->get_Item(0)->name.Get()), "first");
    EXPECT_EQ(roster->members->get_Item(1)->count, 0) << "a text holding no object leaves the defaults";
    EXPECT_EQ(roster->members->get_Item(2)->count, -2);
    // Each element gets an object of its own rather than one object filled again and again.
    EXPECT_NE(roster->members->get_Item(0).Get(), roster->members->get_Item(2).Get());
    EXPECT_TRUE(roster->loose.IsNull()) << "a list of no element class is passed over";
    // Three fields missing from the first element, four from the third, and
    // the untyped list.
    EXPECT_EQ(Warnings().size(), 3u + 4u + 1u);
}

TEST_F(ReflectionSerializerTest, AListFieldRefusesItemsThatAreNoTextsAndValuesThatAreNoArrays)
{
    // In turn: an item that is a number, a text in place of the array, and an object in place of
    // the array.
    const char* const refused[] = {R"({"members":[5]})", R"({"members":"{}"})", R"({"members":{}})"};
    for (const char* text : refused)
    {
        // A new roster for each text, so the null check below shows that the raise came before the
        // field was given a list.
        Ref<SavedRoster> roster = brisol::New<SavedRoster>();
        EXPECT_THROW(ReflectionSerializer::FromJson(roster, Text(text).Get()), brisol::ScriptException)
            << text;
        EXPECT_TRUE(roster->members.IsNull()) << text;
    }
}
} // namespace

namespace
{
TEST_F(ReflectionSerializerTest, DictionaryFieldsParseTheirKeysAndTakeTheirValuesAsTheyArrive)
{
    Ref<SavedIndex> index = brisol::New<SavedIndex>();
    // 1099511627776 is 2^40, a key too large for 32 bits. In marks, the key "7" is parsed as a
    // double and is found again as 7.0.
    ASSERT_TRUE(ReflectionSerializer::FromJson(
        index, Text(R"({"titles":{"-4":"north","1099511627776":"far"},"marks":{"0.25":true,"7":null},)"
                    R"("loose":{"a":1}})")
                   .Get()));
    ASSERT_FALSE(index->titles.IsNull());
    EXPECT_EQ(index->titles->get_Count(), 2);
    EXPECT_EQ(brisol::StringToUTF8(index->titles->get_Item(-4).Get()), "north");
    EXPECT_EQ(brisol::StringToUTF8(index->titles->get_Item(int64_t(1) << 40).Get()), "far");
    ASSERT_FALSE(index->marks.IsNull());
    EXPECT_EQ(index->marks->get_Count(), 2);
    // The count of 2 above shows that the null was stored as an entry and not skipped.
    EXPECT_TRUE(index->marks->get_Item(7.0).IsNull());
    EXPECT_TRUE(index->loose.IsNull()) << "a dictionary of no key type is passed over";
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(ReflectionSerializerTest, DictionaryFieldsRefuseTextKeysValuesOfAnotherClassAndRepeatedKeys)
{
    // The dictionary has no entries, so it is the key class itself that is refused and not some
    // particular key.
    const RaisedScriptException textKeys = CatchRaised(
        [] { ReflectionSerializer::FromJson(brisol::New<SavedNames>(), Text(R"({"byName":{}})").Get()); });
    EXPECT_EQ(textKeys.exceptionClass, brisol::MissingMethodException::StaticClass()) << textKeys.message;

    // In turn: a number where the value must be text, two keys that both parse to 1, a key that is
    // no number, and an array in place of the object.
    const char* const refused[] = {R"({"titles":{"1":5}})", R"({"titles":{"1":"a","01":"b"}})",
                                   R"({"titles":{"one":"a"}})", R"({"titles":["a"]})"};
    for (const char* text : refused)
    {
        Ref<SavedIndex> index = brisol::New<SavedIndex>();
        EXPECT_NE(
            CatchRaised([&] { ReflectionSerializer::FromJson(index, Text(text).Get()); }).exceptionClass,
            nullptr)
            << text;
        // With "1" and "01" the first entry is good and the second raises, yet the field is still
        // null: a partly read dictionary never reaches the record.
        EXPECT_TRUE(index->titles.IsNull()) << text;
    }
}
} // namespace
