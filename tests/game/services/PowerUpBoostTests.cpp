/*
 * Checks the two ways a boost comes into being, from class defaults or from a JSON record, and
 * that its written form reads back the same. The record's format decides everything: unless it is
 * the number 1, the other values are ignored.
 */
#include "game/services/PowerUpBoost.h"
#include "tests/game/data/GameDataFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::PowerUpBoost;

using PowerUpBoostTest = GameDataTest;

TEST_F(PowerUpBoostTest, ATemplateHasItsDefaultsAndARecordWithoutTheFormatIsAllZero)
{
    Ref<PowerUpBoost> boost = brisol::New<PowerUpBoost>();
    EXPECT_EQ(boost->Parameter, 120);
    EXPECT_EQ(boost->Count, 10);
    EXPECT_EQ(boost->SourceId, -1);
    EXPECT_EQ(boost->Amount, 1.0);
    // No format, format 0 and format "1" as text are all refused. The result is zero throughout,
    // not the defaults: Count is 0 instead of 10 or the given 4, and SourceId is 0 instead of -1.
    for (const char* json : {"{\"count\": 4, \"value\": 2.5}", "{\"format\": 0, \"count\": 4}",
                             "{\"format\": \"1\", \"count\": 4}"})
    {
        Ref<PowerUpBoost> read = brisol::New<PowerUpBoost>(RecordOf(json));
        EXPECT_EQ(read->Count, 0) << json;
        EXPECT_EQ(read->Amount, 0.0) << json;
        EXPECT_EQ(read->Parameter, 0) << json;
        EXPECT_EQ(read->SourceId, 0) << json;
    }
    EXPECT_EQ(ClassRaisedBy([] { brisol::New<PowerUpBoost>(Ref<Game::JsonObject>()); }),
              brisol::NullReferenceException::StaticClass());
}

TEST_F(PowerUpBoostTest, TheDictionaryFormReadsBackEqual)
{
    Ref<PowerUpBoost> boost = brisol::New<PowerUpBoost>();
    boost->SourceId = 3;
    boost->Count = 2;
    boost->Mode = Game::EffectMode::Replace;
    boost->Amount = 0.75;
    const std::string json = JsonOf(boost->ToDictionary());
    EXPECT_EQ(json, "{\"format\":1,\"parameter\":120,\"source\":\"PowerUp\",\"sourceId\":3,\"count\":2,"
                    "\"effectMode\":\"Replace\",\"value\":0.75}");
    Ref<PowerUpBoost> back = brisol::New<PowerUpBoost>(RecordOf(json));
    EXPECT_EQ(JsonOf(back->ToDictionary()), json);
    // With a valid format, a value given as text is still not converted and reads as 0.
    EXPECT_EQ(brisol::New<PowerUpBoost>(RecordOf("{\"format\": 1, \"value\": \"2\"}"))->Amount, 0.0);
    EXPECT_EQ(brisol::New<PowerUpBoost>(RecordOf("{\"format\": 1, \"value\": 2}"))->Amount, 2.0);
}
} // namespace
