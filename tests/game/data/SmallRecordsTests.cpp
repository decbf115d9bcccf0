/*
 * Checks a record of eight result numbers: the JSON it writes, the values it reads from a
 * dictionary and the errors for values that are no whole numbers.
 */
#include "game/data/SmallRecords.h"
#include "tests/game/data/GameDataFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Game::ResultNumbersRecord;

using SmallRecordsTest = GameDataTest;

TEST_F(SmallRecordsTest, ResultNumbersReadEachPresentKeyByItsTextAndWriteAllEightInOrder)
{
    // A fresh record writes its zeros too, as JSON numbers and not as texts.
    EXPECT_EQ(brisol::StringToUTF8(ResultNumbersRecord().ToJson().Get()),
              "{\"bestScore\":0,\"bestRunTally\":0,\"bestRunCoins\":0,\"bestRunGems\":0,\"resultE\":0,"
              "\"resultF\":0,\"resultG\":0,\"resultH\":0}");
    // Values may come as texts or numbers and in another order than the written one: "8" gives 8
    // and 1200 gives 1200.
    const ResultNumbersRecord read(RecordOf("{\"resultH\":\"8\",\"bestScore\":1200,\"bestRunGems\":\"-3\"}"));
    EXPECT_EQ(read.BestScore, 1200);
    EXPECT_EQ(read.BestRunGems, -3);
    EXPECT_EQ(read.ResultNumberH, 8);
    EXPECT_EQ(read.BestRunTally, 0) << "an absent key keeps 0";
    EXPECT_EQ(JsonOf(ResultNumbersRecord(read.ToDictionary()).ToDictionary()), JsonOf(read.ToDictionary()));
}

TEST_F(SmallRecordsTest, AResultNumberThatIsNoWholeNumberRaises)
{
    struct Case
    {
        const char* json;
        const brisol::Class* raised;
    };
    // Numbers are read through their text, so 1.5 raises the same format error as "many", while
    // null has no text to read and raises a null reference.
    for (const Case& c : {Case{"{\"resultE\":\"many\"}", brisol::FormatException::StaticClass()},
                          Case{"{\"resultE\":1.5}", brisol::FormatException::StaticClass()},
                          Case{"{\"resultE\":null}", brisol::NullReferenceException::StaticClass()}})
    {
        EXPECT_EQ(ClassRaisedBy([&c] { ResultNumbersRecord record(RecordOf(c.json)); }), c.raised) << c.json;
    }
}
} // namespace
