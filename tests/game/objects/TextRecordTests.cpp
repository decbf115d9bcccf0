/*
 * Checks records that are built from JSON objects and written back to them. Present keys set their
 * fields, missing keys keep defaults, and the output of ToDictionary must build an equal record.
 * The two kinds of record differ on bad input: the three-text record raises a script exception,
 * while the table row answers null or falls back to a plain kind. A separate test pins the order
 * of digits in a number's bit text.
 */
#include "game/data/JsonText.h"
#include "game/data/RecordFields.h"
#include "game/objects/TextTableRow.h"
#include "game/objects/ThreeTextRecord.h"
#include "game/objects/TimedLog.h"
#include "tests/game/data/GameDataFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::ThreeTextRecord;

class ThreeTextRecordTest : public GameDataTest
{
};

TEST_F(ThreeTextRecordTest, KeysPresentSetTheirFieldsAndTheFormRoundTrips)
{
    Game::Ref<Game::JsonObject> form = Game::NewJsonObject();
    form->set_Item(Game::Key("subtitle"), Text("Run"));
    // Numbers travel as text in this form, so "42" has to be parsed into ThirdNumber.
    form->set_Item(Game::Key("maximum"), Text("42"));
    brisol::Ref<ThreeTextRecord> record = brisol::New<ThreeTextRecord>(form);
    EXPECT_EQ(record->First->ToUTF8(), "");
    EXPECT_EQ(record->Second->ToUTF8(), "Run");
    EXPECT_EQ(record->FirstNumber, 1) << "a missing key keeps the default";
    EXPECT_EQ(record->ThirdNumber, 42);
    brisol::Ref<ThreeTextRecord> again = brisol::New<ThreeTextRecord>(record->ToDictionary());
    EXPECT_EQ(again->ToJson()->ToUTF8(), record->ToJson()->ToUTF8());
    // Equal JSON alone would not notice a field that ToDictionary and ToJson both leave out; the
    // rebuilt number does.
    EXPECT_EQ(again->ThirdNumber, 42);
}

TEST_F(ThreeTextRecordTest, WrongTypesAndBadNumbersRaise)
{
    Game::Ref<Game::JsonObject> number = Game::NewJsonObject();
    // The first form fails on the type, a number where a text belongs. The second has the right
    // type but a text that does not parse.
    number->set_Item(Game::Key("title"), brisol::Box<int64_t>(3));
    EXPECT_THROW(brisol::New<ThreeTextRecord>(number), brisol::ScriptException);
    Game::Ref<Game::JsonObject> word = Game::NewJsonObject();
    word->set_Item(Game::Key("count"), Text("many"));
    EXPECT_THROW(brisol::New<ThreeTextRecord>(word), brisol::ScriptException);
}

TEST(TransformUtilTest, BitTextRunsFromBit31Down)
{
    // Bits 31, 2 and 0 are set, which gives a 1, 28 zeros and 101. Zero still yields all 32
    // digits.
    EXPECT_EQ(Game::TransformUtil::BitText(0x80000005u), "10000000000000000000000000000101");
    EXPECT_EQ(Game::TransformUtil::BitText(0), std::string(32, '0'));
}

} // namespace

namespace
{
using Game::TextTableRow;

class TextTableRowTest : public GameDataTest
{
};

TEST_F(TextTableRowTest, ARowReadsItsKeysAndAnswersTextsByNumber)
{
    // Entries are keyed by numbers written as text, and each one covers a different answer, from a
    // plain name to a list whose only element is no text.
    const std::string text = "{\"name\":\"tips\",\"kind\":\"Heading\",\"items\":[\"a\",\"b\"],"
                             "\"entries\":{\"1\":{\"name\":\"one\"},\"2\":{\"name\":5},"
                             "\"3\":{\"choices\":[\"x\"]},\"4\":{\"choices\":[]},\"5\":{\"choices\":[7]}}}";
    brisol::Ref<TextTableRow> row =
        brisol::New<TextTableRow>(Game::AsJsonObject(Game::JsonText::Deserialize(Text(text).Get())));
    EXPECT_EQ(row->Name->ToUTF8(), "tips");
    EXPECT_EQ(row->RowKind, Game::TextRowKind::Heading);
    EXPECT_EQ(row->Items->get_Count(), 2);
    EXPECT_EQ(row->GetText(1)->ToUTF8(), "one");
    EXPECT_TRUE(row->GetText(2).IsNull()) << "a number is no text";
    EXPECT_TRUE(row->GetText(9).IsNull());
    // With a single choice the random draw can only give "x".
    EXPECT_EQ(row->GetRandomText(3)->ToUTF8(), "x");
    EXPECT_TRUE(row->GetRandomText(4).IsNull()) << "an empty list";
    EXPECT_TRUE(row->GetRandomText(5).IsNull()) << "a number at the drawn index";
    brisol::Ref<TextTableRow> again = brisol::New<TextTableRow>(row->ToDictionary());
    EXPECT_EQ(again->ToJson()->ToUTF8(), row->ToJson()->ToUTF8());

    brisol::Ref<TextTableRow> unknown = brisol::New<TextTableRow>(
        Game::AsJsonObject(Game::JsonText::Deserialize(Text("{\"kind\":\"Chapter\"}").Get())));
    // An unknown kind does not raise.
    EXPECT_EQ(unknown->RowKind, Game::TextRowKind::Plain);
}

} // namespace
