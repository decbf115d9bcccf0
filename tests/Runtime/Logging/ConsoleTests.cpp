/*
 * Checks how printed text reaches an installed console sink and how a block of text is cut into
 * lines. Each test creates a ConsoleCapture, which is the sink for as long as it lives, then
 * prints and compares what arrived.
 */
#include "ConsoleCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::ElementsAre;

TEST(Console, PrintConsoleGoesToTheSinkOnThePrintChannel)
{
    ConsoleCapture console;
    EXPECT_EQ(PrintConsole("%d apples and %s", 3, "pears"), 0);
    ASSERT_EQ(console.Prints().size(), 1u);
    EXPECT_EQ(console.Prints()[0].channel, 5);
    EXPECT_EQ(console.Prints()[0].text, "3 apples and pears");
}

// With 0 nothing reaches standard output. With 1 the stream prints too and its count is returned,
// 8 for "shown 2" and the line break. With -7 the caller gets -7 back.
TEST(Console, SinkResultDecidesWhetherTheStreamAlsoPrints)
{
    {
        ConsoleCapture console(0);
        testing::internal::CaptureStdout();
        PrintConsole("hidden %d\n", 1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    {
        ConsoleCapture console(1);
        testing::internal::CaptureStdout();
        const int result = PrintConsole("shown %d\n", 2);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "shown 2\n");
        EXPECT_EQ(result, 8) << "the stream's character count";
        // Formatting in the sink uses up its va_list, so the stream can print the 2 only from a
        // separate copy.
        EXPECT_THAT(console.Texts(), ElementsAre("shown 2\n")) << "the sink must not spoil the arguments";
    }
    {
        ConsoleCapture console(-7);
        EXPECT_EQ(PrintConsole("refused"), -7);
    }
}

struct LinesCase
{
    const char* name;
    std::string text;
    // -1 asks for the default, which the 3000-character case shows to be 1023: 1023 + 1023 + 954.
    // Zero does not cut at all in "ab\ncd".
    int maximum;
    std::vector<std::string> lines;
};

class PrintConsoleLinesTest : public ::testing::TestWithParam<LinesCase>
{
};

TEST_P(PrintConsoleLinesTest, PrintsEachLineOnItsOwn)
{
    const LinesCase& c = GetParam();
    ConsoleCapture console;
    PrintConsoleLines(c.text.c_str(), c.maximum);

    std::vector<std::string> expected;
    for (const std::string& line : c.lines)
        expected.push_back(line + "\n");
    EXPECT_EQ(console.Texts(), expected);
    for (const ConsoleCapture::Print& print : console.Prints())
    {
        EXPECT_EQ(print.channel, 5);
        // The line travels as an argument, so a percent sign in it is not read as a conversion.
        EXPECT_EQ(print.format, "%s\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintConsoleLinesTest,
    ::testing::Values(LinesCase{"MixedBreakRunsSeparateTwoLines", "a\r\n\r\nb", -1, {"a", "b"}},
                      LinesCase{"LeadingAndTrailingBreaksPrintNothing", "\n\r\nline\n\n", -1, {"line"}},
                      LinesCase{"OnlyBreaks", "\r\n\r\n", -1, {}}, LinesCase{"Empty", "", -1, {}},
                      LinesCase{"LongLineCutAtTheDefault",
                                std::string(3000, 'x'),
                                -1,
                                {std::string(1023, 'x'), std::string(1023, 'x'), std::string(954, 'x')}},
                      LinesCase{"CutContinuesAtTheCut", "abcdefg\nhi", 3, {"abc", "def", "g", "hi"}},
                      LinesCase{"LineOfExactlyTheMaximum", "abc\ndef", 3, {"abc", "def"}},
                      LinesCase{"ZeroMaximumStillAdvances", "ab\ncd", 0, {"ab", "cd"}}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

TEST(Console, PrintConsoleLinesIgnoresNullText)
{
    ConsoleCapture console;
    PrintConsoleLines(nullptr);
    EXPECT_TRUE(console.Prints().empty());
}
