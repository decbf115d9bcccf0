/*
 * Checks the conversion of integers to decimal text and of text to integers and floats. Each test
 * runs a table of inputs, with the edges of the 32-bit range and malformed text among them.
 */
#include "Runtime/Utilities/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(NumberText, IntToStringPrintsTheFullDecimalText)
{
    struct Case
    {
        int32_t value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"}, {-1, "-1"}, {42, "42"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntToString(c.value), c.expected);
}

TEST(NumberText, StringToIntReadsTheLeadingNumberAndSaturates)
{
    struct Case
    {
        const char* text;
        int32_t expected;
    };
    // Leading blanks and a plus sign are accepted and reading stops at the first non-digit, so "
    // +8x" gives 8. Text without a leading number gives 0.
    const Case cases[] = {
        {"42", 42},
        {"-17", -17},
        {"  +8x", 8},
        {"abc", 0},
        {"", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"4294967296", INT32_MAX}, // would wrap to 0 if cut to 32 bits
        {"99999999999999999999", INT32_MAX},
        {"-4294967297", INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringToInt(c.text), c.expected) << c.text;
}

TEST(NumberText, StringToFloatReportsTheCharactersItTook)
{
    struct Case
    {
        const char* text;
        float expected;
        size_t used;
    };
    // A lone sign or dot gives 0 but still counts as one character taken, while "inf" takes none.
    // 16777217 is 2^24 + 1, which a float cannot hold, so it becomes 16777216 with all eight
    // characters counted.
    const Case cases[] = {
        {"-1.5x", -1.5f, 4},
        {".", 0.0f, 1},
        {"12.", 12.0f, 3},
        {"+0.25", 0.25f, 5},
        {"3", 3.0f, 1},
        {"1e5", 1.0f, 1}, // no exponents
        {"inf", 0.0f, 0},
        {"", 0.0f, 0},
        {"-", 0.0f, 1},
        {" 1", 0.0f, 0}, // no leading blanks
        {"0.1", 0.1f, 3},
        {"123.456", 123.456f, 7},
        {"16777217", 16777216.0f, 8},
    };
    for (const Case& c : cases)
    {
        // No row expects 99, so a call that leaves the count unset fails.
        size_t used = 99;
        EXPECT_EQ(StringToFloat(c.text, &used), c.expected) << c.text;
        EXPECT_EQ(used, c.used) << c.text;
        EXPECT_EQ(StringToFloat(c.text), c.expected) << c.text << " without a count";
    }
}
