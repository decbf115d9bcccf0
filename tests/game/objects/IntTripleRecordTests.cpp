/*
 * Builds a record of three integers from JSON dictionaries, writes it back and checks which
 * exception bad input raises. Reading accepts more than writing gives out: numbers may come as
 * text, and the second one under either of two keys.
 */
#include "game/objects/IntTripleRecord.h"
#include "tests/game/data/GameDataFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::IntTripleRecord;

class IntTripleRecordTest : public GameDataTest
{
};

TEST_F(IntTripleRecordTest, TheOlderSecondKeyIsReadAndWrittenBackUnderTheCurrentOne)
{
    // Mixes text and plain numbers. Written back, the 9 read from "value" goes out under "amount",
    // and the third number is left out.
    Ref<IntTripleRecord> record =
        brisol::New<IntTripleRecord>(RecordOf(R"({"id":"4","value":9,"bonus":"7"})"));
    EXPECT_EQ(record->First, 4);
    EXPECT_EQ(record->Second, 9);
    EXPECT_EQ(record->Third, 7);
    EXPECT_EQ(JsonOf(record->ToDictionary()), R"({"id":4,"amount":9})");

    Ref<IntTripleRecord> both = brisol::New<IntTripleRecord>(RecordOf(R"({"amount":"3","value":9})"));
    EXPECT_EQ(both->Second, 3) << "the current key wins";
    // Missing keys do not raise; they leave zeros.
    Ref<IntTripleRecord> none = brisol::New<IntTripleRecord>(RecordOf("{}"));
    EXPECT_EQ(none->First + none->Second + none->Third, 0);
}

TEST_F(IntTripleRecordTest, ANonIntegerTextOrAMissingDictionaryRaises)
{
    // "4.5" is a number but no integer, so it is a format error; 99999999999 is well formed but
    // past 2147483647, so it overflows.
    EXPECT_EQ(ClassRaisedBy([] { brisol::New<IntTripleRecord>(RecordOf(R"({"id":"4.5"})")); }),
              brisol::FormatException::StaticClass());
    EXPECT_EQ(ClassRaisedBy([] { brisol::New<IntTripleRecord>(RecordOf(R"({"bonus":"99999999999"})")); }),
              brisol::OverflowException::StaticClass());
    EXPECT_EQ(ClassRaisedBy([] { brisol::New<IntTripleRecord>(Ref<Game::JsonObject>()); }),
              brisol::NullReferenceException::StaticClass());
}
} // namespace
