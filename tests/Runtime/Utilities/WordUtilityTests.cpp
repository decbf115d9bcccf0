/*
 * Runs tables of inputs through the prefix, suffix, comparison, joining, splitting and trimming
 * helpers. A row carries its own expected result, and its inputs are streamed into the failure
 * message, so that a failing row can be told from the others in the same loop. The tests share no
 * state and can run in any order.
 */
#include "Runtime/Utilities/WordUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Gives 1, 0 or -1: 5 becomes 1 - 0 = 1 and -3 becomes 0 - 1 = -1. std::strcmp promises no more
// than the sign of its result, so raw differences cannot be compared with it.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}
} // namespace

TEST(WordUtility, BeginsWithComparesTheWholePrefix)
{
    struct Case
    {
        const char* text;
        const char* prefix;
        bool expected;
    };
    const Case cases[] = {
        {"abc", "", true},    {"", "", true},        {"abc", "ab", true}, {"abc", "abc", true},
        {"ab", "abc", false}, {"abc", "abd", false}, {"abc", "B", false}, {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BeginsWith(c.text, c.prefix), c.expected) << c.text << " / " << c.prefix;
}

TEST(WordUtility, EndsWithComparesTheTailBytes)
{
    struct Case
    {
        const char* text;
        const char* suffix;
        bool exact;
        bool ignoringCase;
    };
    // The two result columns differ in a single row, the upper-case .TMP. A suffix longer than the
    // text must give false, since the comparison would otherwise begin before the text.
    const Case cases[] = {
        {"file.tmp", ".tmp", true, true},
        {"file.TMP", ".tmp", false, true},
        {"file.tmp", ".tmpx", false, false},
        {"tmp", "file.tmp", false, false},
        {"abc", "", true, true},
        {"", "", true, true},
        {"a.tmp~", ".tmp", false, false},
        {"x[", "{", false, false}, // "[" and "{" are not letters
    };
    for (const Case& c : cases)
    {
        const size_t textLength = std::strlen(c.text);
        const size_t suffixLength = std::strlen(c.suffix);
        EXPECT_EQ(EndsWith(c.text, textLength, c.suffix, suffixLength), c.exact)
            << c.text << " / " << c.suffix;
        EXPECT_EQ(EndsWithCaseInsensitive(c.text, textLength, c.suffix, suffixLength), c.ignoringCase)
            << c.text << " / " << c.suffix;
    }
}

TEST(WordUtility, EndsWithUsesTheGivenLengthsNotTheTerminators)
{
    const char text[] = "name.txt.bak";
    // The first 8 of the 12 characters are name.txt, so the .bak behind them must not count,
    // though no terminator separates the two.
    EXPECT_TRUE(EndsWith(text, 8, ".txt", 4));
    EXPECT_TRUE(EndsWithCaseInsensitive(text, 8, ".TXT", 4));
    EXPECT_FALSE(EndsWith(text, 8, ".bak", 4));
}

TEST(WordUtility, StrCmpAndStrICmpGiveTheByteDifference)
{
    struct Case
    {
        const char* a;
        const char* b;
        int exact;
        int ignoringCase;
    };
    // For a and B the exact difference is 97 - 66 = 31 but the folded one is 97 - 98 = -1, so the
    // two functions order this pair differently. A text that ends first contributes its
    // terminator: ab against abc gives 0 - 99 = -99.
    const Case cases[] = {
        {"ABC", "abc", 'A' - 'a', 0},
        {"a", "B", 'a' - 'B', 'a' - 'b'},
        {"abc", "abc", 0, 0},
        {"", "", 0, 0},
        {"ab", "abc", -'c', -'c'},
        {"abc", "ab", 'c', 'c'},
        {"\xe9", "a", 0xe9 - 'a', 0xe9 - 'a'},      // bytes compare as unsigned
        {"\xc9", "\xe9", 0xc9 - 0xe9, 0xc9 - 0xe9}, // only ASCII letters fold
        {"[", "{", '[' - '{', '[' - '{'},
        {"Z", "z", 'Z' - 'z', 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(StrCmp(c.a, c.b), c.exact) << c.a << " / " << c.b;
        EXPECT_EQ(StrICmp(c.a, c.b), c.ignoringCase) << c.a << " / " << c.b;
    }
}

TEST(WordUtility, StrICmpOrdersLikeLowerCaseText)
{
    EXPECT_LT(StrICmp("a", "B"), 0);
    EXPECT_GT(StrICmp("B", "a"), 0);
    EXPECT_EQ(Sign(StrICmp("cvs", "CVS")), 0);
    EXPECT_EQ(Sign(StrICmp("Apple", "apricot")), Sign(std::strcmp("apple", "apricot")));
}

TEST(WordUtility, ConcatenationKeepsBothParts)
{
    EXPECT_EQ(ConcatCStrings("ab", "cd"), "abcd");
    EXPECT_EQ(ConcatCStrings("", ""), "");
    EXPECT_EQ(Concat(std::string("ab"), "cd"), "abcd");
    EXPECT_EQ(Concat(std::string(), "cd"), "cd");

    // The length is needed: built from the literal alone, the string would end at the zero and
    // hold just a.
    std::string withZero("a\0b", 3);
    EXPECT_EQ(Concat(withZero, "c"), std::string("a\0bc", 4)) << "the string keeps its embedded zero";
}

TEST(WordUtility, SplitStringHonoursTheMaximum)
{
    struct Case
    {
        const char* text;
        char separator;
        int maximum;
        std::vector<std::string> expected;
    };
    // Empty pieces are dropped, and a maximum of 0 or below sets no limit. The last piece allowed
    // takes the remaining text with its separators: for ,a,,b, and 2, the leading comma is
    // skipped, a is stored, one comma is passed and ,b, is left.
    const Case cases[] = {
        {",a,,b,", ',', 0, {"a", "b"}},
        {",a,,b,", ',', -1, {"a", "b"}},
        {",a,,b,", ',', 2, {"a", ",b,"}},
        {",a,,b,", ',', 1, {",a,,b,"}},
        {"a,b,c,d", ',', 3, {"a", "b", "c,d"}},
        {"a,b,c,d", ',', 4, {"a", "b", "c", "d"}},
        {"a,b,c,d", ',', 9, {"a", "b", "c", "d"}},
        {"OpenGL ES 3.0 Mesa 22.3.6", ' ', 4, {"OpenGL", "ES", "3.0", "Mesa 22.3.6"}},
        {",,,", ',', 0, {}},
        {"", ',', 1, {}},
        {"", ',', 0, {}},
        {"abc", ',', 2, {"abc"}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> pieces;
        SplitString(c.text, c.separator, pieces, c.maximum);
        EXPECT_EQ(pieces, c.expected) << c.text << " with maximum " << c.maximum;
    }
}

TEST(WordUtility, SplitStringAppendsToWhatTheListHolds)
{
    std::vector<std::string> pieces{"kept"};
    SplitString("x y", ' ', pieces, 0);
    EXPECT_THAT(pieces, ElementsAre("kept", "x", "y"));
}

TEST(WordUtility, TrimStringRemovesCharactersOfTheSetAtBothEnds)
{
    struct Case
    {
        const char* text;
        const char* set;
        const char* expected;
    };
    // The set lists single characters, not a word to match. Those inside the text stay, and an
    // empty set removes nothing.
    const Case cases[] = {
        {"  x  ", " ", "x"}, {"\n\t void main() {}\n", " \n\t", "void main() {}"},
        {"a b", " ", "a b"}, {"   ", " ", ""},
        {"", " ", ""},       {" x ", "", " x "},
        {"xyx", "x", "y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrimString(c.text, c.set), c.expected) << '"' << c.text << '"';
}
