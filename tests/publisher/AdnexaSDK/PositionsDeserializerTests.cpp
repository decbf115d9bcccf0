/*
 * Feeds answer bodies to the positions deserializer and checks either the positions read or the
 * exact error. The table covers whole bodies, and the tests after it cover the parser's underlying
 * error, the warning for a missing repetition and the reading of single integers. Error code 0
 * stands for an empty body, 1 for a body that is no JSON and 2 for JSON that breaks a positioning
 * rule.
 */
#include "publisher/AdnexaSDK/Internal/MPLogProvider.h"
#include "publisher/AdnexaSDK/Internal/MPNativePositionResponseDeserializer.h"
#include "tests/publisher/AdnexaSDK/RecordedLines.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using adnexa::ErrorValue;
using adnexa::MPIndexPath;
using adnexa::MPNativePositionResponseDeserializer;

// One row of the table. With a code set, the description is compared and the positioning must be
// empty, so `fixed` and `interval` are not looked at; without one, those two are compared and the
// description is not.
struct Reading
{
    std::string body;
    // The error code, or nothing when the body reads.
    std::optional<long> code;
    std::string description;
    std::vector<MPIndexPath> fixed;
    uint64_t interval = 0;
};

class PositionsDeserializerTest : public ::testing::TestWithParam<Reading>
{
};

// The returned pointer is non-null either way, so success shows only in an error whose domain is
// still empty.
TEST_P(PositionsDeserializerTest, ReadsOrRefusesWithTheFirstBrokenRule)
{
    const Reading& reading = GetParam();
    ErrorValue error;
    const auto positioning = MPNativePositionResponseDeserializer::deserializer().clientPositioningForData(reading.body, &error);
    ASSERT_NE(positioning, nullptr) << "a failure still hands back an empty positioning";
    if (reading.code)
    {
        EXPECT_EQ(error.domain, "com.adnexa.iossdk.position.deserialization");
        EXPECT_EQ(error.code, *reading.code);
        EXPECT_EQ(error.description, reading.description);
        // Nothing read before the broken rule may remain: in the row with {"position": 1} followed
        // by 5, the first position is valid, yet the result holds none.
        EXPECT_TRUE(positioning->fixedPositions().empty());
        EXPECT_EQ(positioning->repeatingInterval(), 0u);
        return;
    }
    EXPECT_TRUE(error.domain.empty()) << error.description;
    EXPECT_EQ(positioning->fixedPositions(), reading.fixed);
    EXPECT_EQ(positioning->repeatingInterval(), reading.interval);
}

// Rows append the number as the deserializer understood it, which can differ from the text in the
// body: "10a" is reported as 0, and -5e40 as the lowest 64-bit integer.
const char* const kRange = "\"interval\" value in repeating interval object needs to be between 2 and 65536: ";
const char* const kEitherOr = "Positioning object must have either fixed positions or a repeating interval.";

// Both interval bounds are tried from each side: 65536 reads and 65537 does not, and 1 is too
// small. Numbers lose their fraction, so 7.9 gives 7, and the text "3-" gives 3. A missing or null
// section means 0, which makes the two entries for position 2 the same path, kept once. A missing
// position is reported as -1. A null "fixed" or "repeating" counts as absent, and an empty "fixed"
// list without a repetition fails like an empty object.
INSTANTIATE_TEST_SUITE_P(
    Answers, PositionsDeserializerTest,
    ::testing::Values(
        Reading{R"({"fixed": [{"position": 2}, {"section": 1, "position": 0}]})", {}, "", {{0, 2}, {1, 0}}, 0},
        Reading{R"({"fixed": [{"position": 2}, {"position": 2, "section": 0}]})", {}, "", {{0, 2}}, 0},
        Reading{R"({"repeating": {"interval": 65536}})", {}, "", {}, 65536},
        Reading{R"({"repeating": {"interval": "10"}})", {}, "", {}, 10},
        Reading{R"({"repeating": {"interval": 7.9}, "fixed": null})", {}, "", {}, 7},
        Reading{R"({"fixed": [{"position": "3-", "section": null}]})", {}, "", {{0, 3}}, 0},
        Reading{R"({"repeating": {"interval": 1}})", 2, std::string(kRange) + "1.", {}, 0},
        Reading{R"({"repeating": {"interval": 65537}})", 2, std::string(kRange) + "65537.", {}, 0},
        Reading{R"({"repeating": {"interval": -4}})", 2, std::string(kRange) + "-4.", {}, 0},
        Reading{R"({"repeating": {"interval": -5e40}})", 2, std::string(kRange) + "-9223372036854775808.", {}, 0},
        Reading{R"({"repeating": {"interval": "10a"}})", 2, std::string(kRange) + "0.", {}, 0},
        Reading{R"({"repeating": 3})", 2, "Repeating interval object is not a dictionary: 3.", {}, 0},
        Reading{R"({"fixed": [{"section": -1, "position": 3}]})", 2,
                "Position object has an invalid \"section\" value or is not a positive number: -1.", {}, 0},
        Reading{R"({"fixed": [{"section": 0}]})", 2,
                "Position object has an invalid \"position\" value or is not a positive number: -1.", {}, 0},
        Reading{R"({"fixed": [{"position": 1}, 5]})", 2, "Position object is not a dictionary: 5.", {}, 0},
        Reading{R"({"fixed": {}})", 2, "Expected object for key \"fixed\" to be an array. Actual: {}", {}, 0},
        Reading{R"({})", 2, kEitherOr, {}, 0},
        Reading{R"({"fixed": [], "repeating": null})", 2, kEitherOr, {}, 0},
        Reading{R"([{"position": 1}])", 2, R"(Positioning object is not a dictionary: [{"position":1}].)", {}, 0},
        Reading{R"("fixed")", 2, "Positioning object is not a dictionary: fixed.", {}, 0},
        Reading{"<html>busy</html>", 1, "Failed to deserialize JSON.", {}, 0},
        Reading{"", 0, "Positioning cannot be created from nil or empty data.", {}, 0}));

TEST(PositionsDeserializer, OnlyABodyThatIsNoJsonCarriesTheParsersErrorUnderneath)
{
    const MPNativePositionResponseDeserializer deserializer = MPNativePositionResponseDeserializer::deserializer();
    ErrorValue notJson;
    // The object is cut off after its key, so the JSON parser itself fails and its error is passed
    // on beneath the deserializer's own.
    deserializer.clientPositioningForData("{\"fixed\":", &notJson);
    ASSERT_NE(notJson.underlyingError, nullptr);
    EXPECT_NE(notJson.underlyingError->code, 0) << "the source retries on a non-zero parser code";
    // An empty body is refused without a parser error, and the other two parse well but break a
    // rule, so none of the three has anything to carry underneath.
    for (const char* body : {"", "{}", "[1]"})
    {
        ErrorValue error;
        deserializer.clientPositioningForData(body, &error);
        EXPECT_EQ(error.underlyingError, nullptr) << body;
    }
    // No out-parameter: nothing is written anywhere.
    EXPECT_TRUE(deserializer.clientPositioningForData("{}", nullptr)->fixedPositions().empty());
}

TEST(PositionsDeserializer, AnAnswerWithoutRepetitionWarnsAsTheIntervalIsRefused)
{
    // The log provider is shared by the whole program, so the recorder is taken off again right
    // after the one call; the lines it kept stay readable through this pointer.
    const auto lines = std::make_shared<RecordedLines>();
    adnexa::MPLogProvider::sharedLogProvider().addLogger(lines);
    MPNativePositionResponseDeserializer::deserializer().clientPositioningForData(R"({"fixed": [{"position": 2}]})",
                                                                                  nullptr);
    adnexa::MPLogProvider::sharedLogProvider().removeLogger(lines);
    EXPECT_EQ(lines->CountContaining(
                  "Repeating positions will not be enabled: the provided interval must be greater than 1."),
              1u);
}

// The default of 77 differs from what any readable value here would give, so a 77 shows that the
// value was refused or missing.
TEST(PositionsDeserializer, IntegersReadFromNumbersAndDigitTextsOnly)
{
    const foundation::Dictionary values{{"yes", foundation::Number::Bool(true)},
                                        {"real", foundation::Number::Real(-2.7)},
                                        {"minus", "-"},
                                        {"negative", "-12"},
                                        {"spaced", " 12"},
                                        {"huge", "99999999999999999999"},
                                        {"list", foundation::Array{}}};
    const auto read = [&](const char* key)
    { return MPNativePositionResponseDeserializer::integerFromDictionaryForKeyDefaultValue(values, key, 77); };
    EXPECT_EQ(read("yes"), 1);
    // Truncation goes towards zero; rounding down would give -3.
    EXPECT_EQ(read("real"), -2);
    // A lone minus sign passes as a number text without digits and gives 0, not the default.
    EXPECT_EQ(read("minus"), 0);
    EXPECT_EQ(read("negative"), -12);
    EXPECT_EQ(read("spaced"), 77) << "a blank is no digit";
    // Twenty nines exceed 64 bits, and the result stops at the largest value instead of wrapping
    // round.
    EXPECT_EQ(read("huge"), INT64_MAX);
    EXPECT_EQ(read("list"), 77);
    EXPECT_EQ(read("missing"), 77);
}
} // namespace
