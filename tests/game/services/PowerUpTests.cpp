/*
 * Reads power-ups from JSON records, once over an object that already holds values and once as a
 * full round trip, and checks what is kept, reset, written or refused. FromDictionary treats
 * missing keys in two ways: some fields keep what they had, others fall back to a fixed table
 * default. The boost inside follows the rules of its own record form.
 */
#include "game/services/PowerUp.h"
#include "tests/game/data/GameDataFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::PowerUp;

using PowerUpTest = GameDataTest;

TEST_F(PowerUpTest, ATableEntryKeepsTheClassDefaultsItLacksButTakesTheTableOnes)
{
    Ref<PowerUp> handler = brisol::New<PowerUp>();
    EXPECT_EQ(handler->RateFactor, 0.0f);
    EXPECT_EQ(handler->Price, 1);
    EXPECT_EQ(handler->Boost->Count, 10);
    // Set to values unlike the table defaults, so the resets below can be seen.
    handler->Currency = Game::CurrencyKind::Gems;
    handler->DisplayOrder = 9;
    handler->Active = true;
    // The record has no order, rate or active key: DisplayOrder goes to 0 and RateFactor to 1,
    // while Price keeps its 1. The currency is given as a number here and as a name in the next
    // test.
    handler->FromDictionary(RecordOf("{\"id\": 3, \"boost\": {\"count\": 4}, \"currency\": 1}"));
    EXPECT_EQ(handler->Kind, 3);
    EXPECT_EQ(handler->Price, 1);
    EXPECT_EQ(handler->Value, 1.0);
    EXPECT_EQ(handler->RateFactor, 1.0f);
    EXPECT_EQ(handler->Currency, Game::CurrencyKind::Coins);
    EXPECT_EQ(handler->DisplayOrder, 0);
    EXPECT_FALSE(handler->Active);
    // A boost without its format reads as all zero.
    EXPECT_EQ(handler->Boost->Count, 0);
    EXPECT_EQ(handler->Boost->Amount, 0.0);

    // A fractional price loses its fraction, 12.9 to 12, and a value given as text is passed over
    // without an error.
    handler->FromDictionary(RecordOf("{\"price\": 12.9, \"value\": \"2\"}"));
    EXPECT_EQ(handler->Price, 12);
    EXPECT_EQ(handler->Value, 1.0);
    EXPECT_EQ(ClassRaisedBy([&] { handler->FromDictionary(RecordOf("{\"price\": null}")); }),
              brisol::NullReferenceException::StaticClass());
    // The rate is the opposite case: it has to be text, such as "1.25", and a plain number raises.
    EXPECT_EQ(ClassRaisedBy([&] { handler->FromDictionary(RecordOf("{\"rate\": 2}")); }),
              brisol::InvalidCastException::StaticClass());
}

TEST_F(PowerUpTest, WrittenAndReadBackAPowerUpIsInactiveAndOtherwiseEqual)
{
    Ref<PowerUp> original = brisol::New<PowerUp>();
    original->FromDictionary(RecordOf(
        "{\"name\": \"pu.magnet\", \"description\": \"pu.magnet.text\", \"type\": \"MagnetPowerUp\", "
        "\"extra\": \"x\", \"icon\": \"magnet\", \"id\": 2, \"value\": 8.5, \"price\": 900, \"currency\": "
        "\"Gems\", \"boost\": {\"format\": 1, \"sourceId\": 2, \"count\": 3, \"effectMode\": \"Add\", "
        "\"value\": 0.5}, \"order\": \"20\", \"rate\": \"1.25\"}"));
    original->Active = true;
    original->SalePrice = 450;
    EXPECT_EQ(original->GetEffectivePrice(), 450);
    // Active and SalePrice are not part of the written form, so both texts match although the copy
    // is inactive and costs 900 instead of 450.
    const std::string json = brisol::StringToUTF8(original->ToJson().Get());
    Ref<PowerUp> back = brisol::New<PowerUp>(RecordOf(json));
    EXPECT_FALSE(back->Active);
    EXPECT_EQ(back->SalePrice, 0);
    EXPECT_EQ(back->GetEffectivePrice(), 900);
    EXPECT_EQ(brisol::StringToUTF8(back->ToJson().Get()), json);
    EXPECT_EQ(back->Currency, Game::CurrencyKind::Gems);
    EXPECT_EQ(back->RateFactor, 1.25f);
    EXPECT_EQ(back->Boost->Amount, 0.5);

    // The boost is kept as a copy.
    Ref<Game::PowerUpBoost> boost = brisol::New<Game::PowerUpBoost>();
    // The later change to 7 stays with the caller's object; the power-up still holds the default
    // count of 10.
    back->set_Boost(boost);
    boost->Count = 7;
    EXPECT_EQ(back->get_Boost()->Count, 10);
}
} // namespace
