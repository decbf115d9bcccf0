/*
 * Upgrade rows are written as JSON text, read into definitions and checked field by field: level
 * prices and values, enumerations, type errors and the way back to JSON. The later tests load
 * whole tables, which must first be wrapped with a digest, and then look rows up by id. The loaded
 * table is static state of UpgradeDefinition, so each load in a test acts on what the load before
 * it left. Failures come in two forms: a refused table returns false and may log a warning, while
 * a wrongly typed value raises a script exception.
 */
#include "game/data/JsonText.h"
#include "game/data/SaveDigest.h"
#include "game/services/UpgradeDefinition.h"
#include "tests/game/data/GameDataFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using brisol::Ref;
using Game::UpgradeDefinition;
using Game::UpgradeStat;

class UpgradeDefinitionTest : public GameDataTest
{
protected:
    // The parsed value goes through AsJsonObject, so the text given here has to be a JSON
    // dictionary.
    static Ref<Game::JsonObject> Row(const std::string& json)
    {
        return Game::AsJsonObject(Game::JsonText::Deserialize(Text(json).Get()));
    }
    static Ref<UpgradeDefinition> Read(const std::string& json)
    {
        return brisol::New<UpgradeDefinition>(Row(json));
    }
    // The rows' list in a valid envelope, as the table tool ships it.
    static Ref<brisol::String> Table(const std::string& rowsJson)
    {
        return Game::JsonText::Serialize(Ref<brisol::Object>(
            Game::SaveDigest::Wrap(Game::JsonText::Deserialize(Text(rowsJson).Get())).Get()));
    }
    // Gives null when the action finishes without raising, so a comparison with an expected class
    // also fails when nothing was raised. Only script exceptions are caught; another C++ exception
    // passes through to the test framework.
    static const brisol::Class* ClassOfRaised(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const brisol::ScriptException& raised)
        {
            return raised.GetException()->GetClass();
        }
        return nullptr;
    }
};

TEST_F(UpgradeDefinitionTest, MissingPricesCostTheDefaultNegativeOnesTheirSizeAndOtherLevelsNothing)
{
    Ref<UpgradeDefinition> plain = Read("{\"id\": 3}");
    // Levels count from 1 to 5, and a row without any price key still costs 10000 at each of them.
    for (int32_t level = 1; level <= 5; ++level)
        EXPECT_EQ(plain->GetPriceAtLevel(level), 10000) << level;
    Ref<UpgradeDefinition> priced =
        Read("{\"price\": -250, \"price3\": 900, \"value\": 0.5, \"value2\": 2, \"stat\": \"Kind4\"}");
    EXPECT_EQ(priced->get_FirstPrice(), 250);
    // The field keeps the low 32 bits of the magnitude, the smallest Int64's too.
    EXPECT_EQ(Read("{\"price\": -9223372036854775808}")->get_FirstPrice(), 0);
    // The magnitude 4294967297 is 2^32 + 1, whose low 32 bits are 1. The case above has the
    // magnitude 2^63, whose low 32 bits are all zero.
    EXPECT_EQ(Read("{\"price\": -4294967297}")->get_FirstPrice(), 1);
    EXPECT_EQ(priced->GetPriceAtLevel(3), 900);
    EXPECT_EQ(priced->GetValueAtLevel(2), 2.0);
    EXPECT_EQ(priced->StatKind, UpgradeStat::Kind4);
    // Outside 1 to 5 the result is zero and not the default price, so a level of 0 or 6 must not
    // be taken for one that costs 10000.
    for (int32_t level : {0, 6, -1})
    {
        EXPECT_EQ(priced->GetPriceAtLevel(level), 0);
        EXPECT_EQ(priced->GetValueAtLevel(level), 0.0);
        EXPECT_EQ(priced->GetEffectivePrice(level), 0);
    }
    // Only the level-1 sale price says whether a sale is on.
    priced->SalePrices = {0, 50, 50, 50, 50};
    EXPECT_EQ(priced->GetEffectivePrice(2), 10000);
    // Index 0 holds level 1. Once it is above zero, level 2 takes its own entry, 50, in place of
    // the 10000 it cost a moment ago.
    priced->SalePrices[0] = 20;
    EXPECT_EQ(priced->GetEffectivePrice(2), 50);
    EXPECT_EQ(priced->GetEffectivePrice(1), 20);
}

TEST_F(UpgradeDefinitionTest, MemberNamesSetEnumerationsAndAnythingElseKeepsTheDefault)
{
    // Digits in a string are no member name either: "2" and "4" leave the defaults just as "Speed"
    // and "Gold" do, and nothing is raised.
    Ref<UpgradeDefinition> unknown =
        Read("{\"stat\": \"Speed\", \"effectMode\": \"2\", \"secondStat\": \"4\", \"currency\": \"Gold\"}");
    EXPECT_EQ(unknown->StatKind, UpgradeStat::None);
    EXPECT_EQ(unknown->Mode, Game::EffectMode::AddBaseTimesAmount);
    EXPECT_EQ(unknown->SecondStatKind, UpgradeStat::None);
    EXPECT_EQ(unknown->Currency, Game::CurrencyKind::Coins);
    Ref<UpgradeDefinition> named =
        Read("{\"stat\": \"Kind9\", \"effectMode\": \"Replace\", \"secondStat\": "
             "\"Kind8\", \"secondMode\": \"ReplaceWithLevelValue\", \"currency\": \"Gems\"}");
    EXPECT_EQ(named->StatKind, UpgradeStat::Kind9);
    EXPECT_EQ(named->Mode, Game::EffectMode::Replace);
    EXPECT_EQ(named->SecondStatKind, UpgradeStat::Kind8);
    EXPECT_EQ(named->SecondMode, Game::EffectMode::ReplaceWithLevelValue);
    EXPECT_EQ(named->Currency, Game::CurrencyKind::Gems);
}

TEST_F(UpgradeDefinitionTest, WronglyTypedValuesEndTheReading)
{
    const brisol::Class* invalidCast = brisol::InvalidCastException::StaticClass();
    // A fraction is not rounded for an integer field; it ends the reading.
    EXPECT_EQ(ClassOfRaised([] { Read("{\"price\": 12.5}"); }), invalidCast);
    EXPECT_EQ(ClassOfRaised([] { Read("{\"name\": 4}"); }), invalidCast);
    EXPECT_EQ(ClassOfRaised([] { Read("{\"order\": 4}"); }), invalidCast);
    EXPECT_EQ(ClassOfRaised([] { Read("{\"stat\": 4}"); }), invalidCast);
    // The order is held in the row as text and parsed. A JSON number there is therefore a wrong
    // type, as above, while text that doesn't parse is a format error.
    EXPECT_EQ(ClassOfRaised([] { Read("{\"order\": \"4x\"}"); }), brisol::FormatException::StaticClass());
    EXPECT_NE(ClassOfRaised([] { Read("{\"value\": null}"); }), nullptr);
    // A leading space is accepted in the order's text, and a null name is allowed although a
    // number in its place raises.
    EXPECT_EQ(Read("{\"order\": \" 7\", \"name\": null}")->DisplayOrder, 7);
    // Unlike the fields above, secondValue ignores a value of the wrong type and stays 0; a whole
    // number is accepted and widened.
    EXPECT_EQ(Read("{\"secondValue\": \"3\"}")->SecondValue, 0.0);
    EXPECT_EQ(Read("{\"secondValue\": 3}")->SecondValue, 3.0);
}

TEST_F(UpgradeDefinitionTest, TheDictionaryFormReadsBackEqualWithoutTheRunTimeFields)
{
    Ref<UpgradeDefinition> original = Read(
        "{\"name\": \"up.magnet\", \"notice\": null, \"icon\": \"magnet\", \"price\": 100, \"price2\": 200, "
        "\"price3\": 300, \"price4\": 400, \"price5\": 500, \"stat\": \"Kind4\", \"effectMode\": \"Add\", "
        "\"value\": 0.5, \"value5\": 2.5, \"secondStat\": \"Kind8\", \"secondMode\": \"Replace\", "
        "\"secondValue\": -2, \"currency\": \"Gems\", \"extraA\": 4, \"order\": \"30\", \"id\": 6, "
        "\"requiredLevel\": 2}");
    // Both fields set here are run-time state. They get values other than zero so that the zeros
    // read back at the end prove that ToJson leaves them out.
    original->SalePrices[0] = 50;
    original->set_DefaultDisplayOrder(30);
    const std::string json = brisol::StringToUTF8(original->ToJson().Get());
    // Position 1 is right after the opening brace, so the name is the first key. The order of the
    // keys is part of what is checked, because the two texts are compared whole below.
    EXPECT_EQ(json.find("\"name\""), 1u) << json;
    EXPECT_LT(json.find("\"price5\""), json.find("\"stat\"")) << json;
    EXPECT_LT(json.find("\"id\""), json.find("\"requiredLevel\"")) << json;
    Ref<UpgradeDefinition> back = Read(json);
    EXPECT_EQ(brisol::StringToUTF8(back->ToJson().Get()), json);
    EXPECT_TRUE(back->NoticeKey.IsNull());
    EXPECT_EQ(back->Prices, original->Prices);
    EXPECT_EQ(back->Values, original->Values);
    EXPECT_EQ(back->SecondValue, -2.0);
    // The row never gave this value, so -1 is its default and has to survive the round trip.
    EXPECT_EQ(back->ExtraValueB, -1);
    EXPECT_EQ(back->SalePrices[0], 0);
    EXPECT_EQ(back->get_DefaultDisplayOrder(), 0);
}

TEST_F(UpgradeDefinitionTest, ATableLoadsInOrderAndLookupsTakeTheFirstOfAnIndex)
{
    ASSERT_TRUE(UpgradeDefinition::LoadFromText(
        Table("[{\"id\": 2, \"price\": 1}, {\"id\": -1}, {\"id\": 2, \"price\": 9}, {\"id\": 0}]")));
    // Rows with a repeated or negative id are still kept and counted; only the lookup passes over
    // them.
    EXPECT_EQ(UpgradeDefinition::Count(), 4);
    EXPECT_EQ(UpgradeDefinition::FindById(2)->get_FirstPrice(), 1);
    // A row with id -1 is in the table, yet looking up -1 finds nothing, while 0 is an ordinary
    // id.
    EXPECT_TRUE(UpgradeDefinition::FindById(-1).IsNull());
    EXPECT_TRUE(UpgradeDefinition::FindById(7).IsNull());
    EXPECT_FALSE(UpgradeDefinition::FindById(0).IsNull());
    // The list may also sit under the list key of a dictionary.
    ASSERT_TRUE(UpgradeDefinition::LoadFromText(Table("{\"rows\": [{\"id\": 5}]}")));
    // A load replaces the table: one row is left, not the four before plus one.
    EXPECT_EQ(UpgradeDefinition::Count(), 1);
}

TEST_F(UpgradeDefinitionTest, ATamperedOrListlessTableLoadsNothingWithAWarning)
{
    // A good table is loaded first, so that the count of 0 after the failed load shows the old
    // rows were dropped.
    ASSERT_TRUE(UpgradeDefinition::LoadFromText(Table("[{\"id\": 1}]")));
    m_Log.Take();
    std::string tampered = brisol::StringToUTF8(Table("[{\"id\": 1, \"price\": 100}]").Get());
    // The replacement has the same length and leaves valid JSON, so only the digest no longer fits
    // the rows.
    tampered.replace(tampered.find("100"), 3, "900");
    EXPECT_FALSE(UpgradeDefinition::LoadFromText(Text(tampered)));
    EXPECT_EQ(UpgradeDefinition::Count(), 0);
    std::vector<std::string> warnings = Warnings();
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("digest"), std::string::npos) << warnings.back();

    // Both texts are wrapped with a matching digest, so it is the missing list that gets them
    // refused, with a single warning naming the table.
    for (const char* data : {"{\"other\": []}", "7"})
    {
        EXPECT_FALSE(UpgradeDefinition::LoadFromText(Table(data))) << data;
        warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u) << data;
        EXPECT_NE(warnings[0].find("tables/upgrades"), std::string::npos) << warnings[0];
    }
    EXPECT_FALSE(UpgradeDefinition::LoadFromText(Text("not json")));
}

TEST_F(UpgradeDefinitionTest, ARowThatIsNoDictionaryRaisesAndKeepsTheRowsBeforeIt)
{
    EXPECT_EQ(
        ClassOfRaised([this] { UpgradeDefinition::LoadFromText(Table("[{\"id\": 1}, 5, {\"id\": 2}]")); }),
        brisol::InvalidCastException::StaticClass());
    // The first row was added before the 5 raised, and the exception does not undo it; the third
    // row is never reached.
    EXPECT_EQ(UpgradeDefinition::Count(), 1);
    // A list key holding something other than a list raises, whereas a dictionary without the key
    // only makes the load return false.
    EXPECT_EQ(ClassOfRaised([this] { UpgradeDefinition::LoadFromText(Table("{\"rows\": 5}")); }),
              brisol::InvalidCastException::StaticClass());
}
} // namespace
