/*
 * Checks how DownloadRecord turns JSON into fields and back. Read builds a record from parsed
 * text, and ToJson gives text that can be read again, with enumerations as names. ToDictionary is
 * a different form that keeps the enumerations as values, so it cannot be passed back to the
 * constructor. Values that name no enumeration member are treated field by field: some fall back
 * to a default, others are kept as numbers or raise.
 */
#include "game/data/DownloadRecord.h"
#include "game/data/JsonValue.h"
#include "tests/game/data/GameDataFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::DownloadRecord;
using Game::OfferCategory;
using Game::OfferKind;

using DownloadRecordTest = GameDataTest;

Ref<DownloadRecord> Read(const std::string& json)
{
    return brisol::New<DownloadRecord>(RecordOf(json));
}

TEST_F(DownloadRecordTest, ADefaultRecordWritesItsSevenMembersInOrderWithEnumerationsAsNames)
{
    // A null object is accepted and leaves each member at its default.
    Ref<DownloadRecord> record = brisol::New<DownloadRecord>(Ref<Game::JsonObject>());
    EXPECT_EQ(
        brisol::StringToUTF8(record->ToJson().Get()),
        "{\"id\":0,\"order\":0,\"percent\":0,\"currency\":\"Coins\",\"category\":\"Standard\",\"text\":\"\","
        "\"kind\":\"Item\"}");
    // Each call hands out a dictionary of its own.
    Ref<Game::JsonObject> first = record->ToDictionary();
    // Changing the first dictionary must not reach the record, so the id of a second one is still
    // 0.
    first->set_Item(brisol::NewStringFromUTF8("id"), brisol::Box(int32_t(9)));
    EXPECT_EQ(Game::JsonValue::ToInt(record->ToDictionary()->get_Item(brisol::NewStringFromUTF8("id"))), 0);
    // The dictionary form holds the enumerations themselves, no constructor input.
    EXPECT_EQ(ClassRaisedBy([&] { brisol::New<DownloadRecord>(record->ToDictionary()); }),
              brisol::InvalidCastException::StaticClass());
}

TEST_F(DownloadRecordTest, WrittenAndParsedAgainARecordReadsBackEqual)
{
    Ref<DownloadRecord> record =
        Read("{\"id\": 12, \"order\": 4, \"percent\": 50, \"currency\": \"Gems\", \"category\": \"New\", "
             "\"text\": \"spring\", \"kind\": \"Character\"}");
    const std::string json = brisol::StringToUTF8(record->ToJson().Get());
    Ref<DownloadRecord> back = Read(json);
    // Comparing the two texts covers all the written members at once; the checks that follow make
    // sure that the values are the ones given and not defaults on both sides.
    EXPECT_EQ(brisol::StringToUTF8(back->ToJson().Get()), json);
    EXPECT_EQ(back->Id, 12);
    EXPECT_EQ(back->NumberB, 50);
    EXPECT_EQ(back->Currency, Game::CurrencyKind::Gems);
    EXPECT_EQ(back->Category, OfferCategory::New);
    EXPECT_EQ(back->get_Kind(), OfferKind::Character);

    // A number that names no member: written as its digits, read back the
    // category stays at its default, the kind takes the number.
    record->Category = static_cast<OfferCategory>(7);
    record->set_Kind(static_cast<OfferKind>(7));
    const std::string numbered = brisol::StringToUTF8(record->ToJson().Get());
    EXPECT_NE(numbered.find("\"category\":\"7\""), std::string::npos) << numbered;
    back = Read(numbered);
    // Category and kind both held 7, but only the kind keeps it after reading.
    EXPECT_EQ(back->Category, OfferCategory::Standard);
    EXPECT_EQ(static_cast<int32_t>(back->get_Kind()), 7);
}

TEST_F(DownloadRecordTest, OlderKeysAndValuesThatNameNoMember)
{
    EXPECT_EQ(Read("{\"itemId\": 5}")->Id, 5);
    // The current key id wins over the older itemId, even though itemId comes first in the text.
    EXPECT_EQ(Read("{\"itemId\": 5, \"id\": 6}")->Id, 6);
    // A value read from the older key is written under the current one.
    EXPECT_NE(brisol::StringToUTF8(Read("{\"itemId\": 5}")->ToJson().Get()).find("\"id\":5"),
              std::string::npos);
    EXPECT_EQ(Read("{\"categoryNumber\": 2}")->Category, OfferCategory::New);
    // The number 2 selects New, while 4 ends at the default Standard without an exception.
    EXPECT_EQ(Read("{\"categoryNumber\": 4}")->Category, OfferCategory::Standard);
    // A category name takes precedence over categoryNumber: Sale stays although 2 would give New.
    EXPECT_EQ(Read("{\"category\": \"Sale\", \"categoryNumber\": 2}")->Category, OfferCategory::Sale);
    // An unknown currency name falls back to Coins, unlike an unknown kind, which raises.
    EXPECT_EQ(Read("{\"currency\": \"Gold\"}")->Currency, Game::CurrencyKind::Coins);
    EXPECT_EQ(Read("{\"text\": 12}")->get_Label()->ToUTF8(), "12");
    // A kind may be given as digits inside a string; "2" is taken as the number of PowerUp.
    EXPECT_EQ(Read("{\"kind\": \"2\"}")->get_Kind(), OfferKind::PowerUp);
    EXPECT_EQ(ClassRaisedBy([] { Read("{\"kind\": \"Hat\"}"); }), brisol::ArgumentException::StaticClass());
    // Only the fact that something is raised is checked here, not its class.
    EXPECT_NE(ClassRaisedBy([] { Read("{\"text\": null}"); }), nullptr);
    EXPECT_EQ(ClassRaisedBy([] { Read("{\"currency\": 1}"); }), brisol::InvalidCastException::StaticClass());
}
} // namespace
