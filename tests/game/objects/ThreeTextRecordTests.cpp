/*
 * Checks the three-text record against forms with missing, wrongly typed and unparsable values,
 * and that a record rebuilt from its own dictionary is equal to the first. The bit text of a
 * number is checked beside it.
 */
#include "game/data/JsonText.h"
#include "game/data/RecordFields.h"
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
    // Only two keys are given, so the checks below see both set fields and defaults: First stays
    // empty and FirstNumber stays 1.
    form->set_Item(Game::Key("subtitle"), Text("Run"));
    form->set_Item(Game::Key("maximum"), Text("42"));
    brisol::Ref<ThreeTextRecord> record = brisol::New<ThreeTextRecord>(form);
    EXPECT_EQ(record->First->ToUTF8(), "");
    EXPECT_EQ(record->Second->ToUTF8(), "Run");
    EXPECT_EQ(record->FirstNumber, 1) << "a missing key keeps the default";
    EXPECT_EQ(record->ThirdNumber, 42);
    brisol::Ref<ThreeTextRecord> again = brisol::New<ThreeTextRecord>(record->ToDictionary());
    EXPECT_EQ(again->ToJson()->ToUTF8(), record->ToJson()->ToUTF8());
    EXPECT_EQ(again->ThirdNumber, 42);
}

TEST_F(ThreeTextRecordTest, WrongTypesAndBadNumbersRaise)
{
    Game::Ref<Game::JsonObject> number = Game::NewJsonObject();
    // A boxed integer is not turned into text for the title; building the record raises instead.
    number->set_Item(Game::Key("title"), brisol::Box<int64_t>(3));
    EXPECT_THROW(brisol::New<ThreeTextRecord>(number), brisol::ScriptException);
    Game::Ref<Game::JsonObject> word = Game::NewJsonObject();
    word->set_Item(Game::Key("count"), Text("many"));
    EXPECT_THROW(brisol::New<ThreeTextRecord>(word), brisol::ScriptException);
}

TEST(TransformUtilTest, BitTextRunsFromBit31Down)
{
    // The highest bit comes first, so 5 in the low bits ends the text as 101.
    EXPECT_EQ(Game::TransformUtil::BitText(0x80000005u), "10000000000000000000000000000101");
    EXPECT_EQ(Game::TransformUtil::BitText(0), std::string(32, '0'));
}

} // namespace
