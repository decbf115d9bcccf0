/*
 * Checks which parts of a character come from a saved record and which keep their defaults. The
 * format number decides first: without a current one, neither the constructor nor ApplySavedState
 * takes anything from the record. The constructor reads the whole saved form, whereas
 * ApplySavedState takes over only the player's part. The sale price is never saved and matters
 * only to the effective price.
 */
#include "game/data/CharacterDefinition.h"
#include "tests/game/data/GameDataFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using brisol::Ref;
using Game::CharacterDefinition;

using CharacterDefinitionTest = GameDataTest;

// Copies the slots into a plain vector, so they can be compared in one expectation and printed
// when it fails.
std::vector<int32_t> SlotsOf(const Ref<CharacterDefinition::Slots>& slots)
{
    std::vector<int32_t> values;
    for (int32_t index = 0; index < slots->get_Count(); ++index)
        values.push_back(slots->get_Item(index));
    return values;
}

TEST_F(CharacterDefinitionTest, ARecordWithoutACurrentFormatGivesTheDefaults)
{
    // A missing format, a 0 and the string \"1\" are all refused; only the number 1 counts as
    // current. The rest of the record is then ignored, so the price is the default 1200, not 10.
    for (const char* json : {"{\"id\": 4, \"price\": 10, \"unlocked\": true}",
                             "{\"format\": 0, \"id\": 4, \"price\": 10}", "{\"format\": \"1\", \"id\": 4}"})
    {
        Ref<CharacterDefinition> character = brisol::New<CharacterDefinition>(RecordOf(json));
        EXPECT_EQ(character->id, 0) << json;
        EXPECT_EQ(character->price, 1200) << json;
        EXPECT_FALSE(character->unlocked) << json;
        EXPECT_EQ(character->powerUpKind, 2) << json;
        EXPECT_EQ(SlotsOf(character->primarySlots), (std::vector<int32_t>{0, -1, -1, -1})) << json;
        EXPECT_EQ(SlotsOf(character->secondarySlots), (std::vector<int32_t>{-1, -1, -1})) << json;
    }
}

TEST_F(CharacterDefinitionTest, TheSavedFormReadsBackAndAnUnknownCurrencyIsCoins)
{
    Ref<CharacterDefinition> original = brisol::New<CharacterDefinition>(7);
    original->nameKey = brisol::NewStringFromUTF8("character.fox");
    original->unlocked = true;
    original->price = 40;
    original->currency = Game::CurrencyKind::Gems;
    original->value32 = 3;
    original->primarySlots->set_Item(1, 5);
    original->powerUpKind = 4;
    // Set so that its loss can be seen: it is absent from the text below, and the character read
    // back has 0.
    original->salePrice = 30;
    const std::string json = JsonOf(original->ToDictionary());
    // Compared as a whole, so the order of the keys and the unused slots, written as -1, are fixed
    // as well.
    EXPECT_EQ(json,
              "{\"format\":1,\"name\":\"character.fox\",\"id\":7,\"slots\":[0,5,-1,-1],\"unlocked\":true,"
              "\"price\":40,\"currency\":\"Gems\",\"number\":3,\"secondSlots\":[-1,-1,-1],\"powerUp\":4}");
    Ref<CharacterDefinition> back = brisol::New<CharacterDefinition>(RecordOf(json));
    EXPECT_EQ(JsonOf(back->ToDictionary()), json);
    EXPECT_EQ(back->salePrice, 0);

    std::string gold = json;
    // Only the currency name is changed, to one that is not known; it falls back to coins and
    // raises nothing.
    gold.replace(gold.find("Gems"), 4, "Gold");
    EXPECT_EQ(brisol::New<CharacterDefinition>(RecordOf(gold))->currency, Game::CurrencyKind::Coins);
    // The format is given so that the slots are read at all. A string among the numbers then
    // raises an exception.
    EXPECT_EQ(ClassRaisedBy(
                  []
                  { brisol::New<CharacterDefinition>(RecordOf("{\"format\": 1, \"slots\": [1, \"2\"]}")); }),
              brisol::InvalidCastException::StaticClass());
}

TEST_F(CharacterDefinitionTest, ThePlayersPartAppliesFromACurrentRecordOnly)
{
    Ref<CharacterDefinition> character = brisol::New<CharacterDefinition>(2);
    // This record has no format, so the call changes nothing.
    character->ApplySavedState(RecordOf("{\"unlocked\": true, \"powerUp\": 5}"));
    EXPECT_FALSE(character->unlocked);
    character->ApplySavedState(RecordOf("{\"format\": 1, \"unlocked\": true, \"powerUp\": 5, \"price\": 3}"));
    EXPECT_TRUE(character->unlocked);
    EXPECT_EQ(character->powerUpKind, 5);
    // The record's price of 3 is passed over: the price belongs to the definition, not to the
    // player's part.
    EXPECT_EQ(character->price, 1200);
    // A sale price counts only above zero: 0 and -5 leave the full 1200, while 700 replaces it.
    for (const auto& [sale, effective] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 1200}, {-5, 1200}, {700, 700}})
    {
        character->salePrice = sale;
        EXPECT_EQ(character->GetEffectivePrice(), effective) << sale;
    }
}
} // namespace
