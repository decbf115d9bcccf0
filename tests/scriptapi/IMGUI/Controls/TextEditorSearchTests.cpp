/*
 * Pins down the positions that the text editor's search functions return for short UTF-16 strings,
 * forwards and backwards. A result is a position between characters, so the text length itself is
 * a valid answer, and a search that starts at the end it is heading for stays there.
 */
#include "scriptapi/TextEditorSearch.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

namespace Search = OrvexEngine::TextEditorSearch;

struct IndexCase
{
    const char16_t* text;
    int32_t from;
    int32_t expected;
};

// The failure message narrows each char16_t to a char, so it is readable only while the case texts
// are plain ASCII.
void ExpectEach(const std::initializer_list<IndexCase>& cases,
                int32_t (*search)(const std::u16string&, int32_t))
{
    for (const IndexCase& c : cases)
        EXPECT_EQ(search(c.text, c.from), c.expected)
            << "from " << c.from << " in \""
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)) << "\"";
}

TEST(TextEditorSearchTest, AnApostropheInsideAWordKeepsItOneWord)
{
    // The apostrophe is at 3 and the blank at 5. A search from 0 passes the first and stops at the
    // second; one from 5 skips the blank and runs on to the end at 10.
    ExpectEach({{u"don't stop", 0, 5}, {u"don't stop", 5, 10}, {u"  ab", 0, 4}, {u"ab", 2, 2}},
               Search::FindNextSeparator);
    ExpectEach({{u"don't stop", 10, 6}, {u"don't stop", 6, 0}, {u"don't stop", 0, 0}, {u"ab  ", 4, 0}},
               Search::FindPrevSeparator);
}

TEST(TextEditorSearchTest, EachRunOfPunctuationIsAWordOfItsOwnForWordEnds)
{
    // Blanks go with the word before them, so "ab  cd" jumps from 0 to 4, while "ab!!cd" stops at
    // 2 and again at 4.
    ExpectEach({{u"ab!!cd", 0, 2},
                {u"ab!!cd", 2, 4},
                {u"ab  cd", 0, 4},
                {u"a\tb", 1, 2},
                {u"a\nb", 1, 2},
                {u"ab", 2, 2}},
               Search::FindStartOfNextWord);
    ExpectEach({{u"ab!!cd", 6, 4}, {u"ab!!cd", 4, 2}, {u"ab  cd", 4, 0}, {u"a\nb", 2, 1}, {u"ab", 0, 0}},
               Search::FindEndOfPreviousWord);
}

TEST(TextEditorSearchTest, AClassificationRunEndsInsideTheText)
{
    const std::u16string text = u"ab, cd";
    // Going forward the result is one past the run, going backward it is the run's first index.
    // Starts at 6, the length, and at -1 come back unchanged.
    EXPECT_EQ(Search::FindEndOfClassification(text, 0, 1), 2);
    EXPECT_EQ(Search::FindEndOfClassification(text, 1, -1), 0);
    EXPECT_EQ(Search::FindEndOfClassification(text, 4, 1), 6);
    EXPECT_EQ(Search::FindEndOfClassification(text, 5, -1), 4);
    EXPECT_EQ(Search::FindEndOfClassification(text, 6, 1), 6);
    EXPECT_EQ(Search::FindEndOfClassification(text, -1, 1), -1);
}

TEST(TextEditorSearchTest, LinesEndAtTheirLineFeed)
{
    const std::u16string text = u"one\ntwo\nthree";
    EXPECT_EQ(Search::FindLineStart(text, 6), 4);
    EXPECT_EQ(Search::FindLineStart(text, 4), 4);
    // Index 3 is the line feed itself, which still counts as part of the first line.
    EXPECT_EQ(Search::FindLineStart(text, 3), 0);
    EXPECT_EQ(Search::FindLineEnd(text, 4), 7);
    EXPECT_EQ(Search::FindLineEnd(text, 9), 13);
}

TEST(TextEditorSearchTest, ACarriageReturnAndLineFeedPairBecomesOneBlank)
{
    EXPECT_EQ(Search::LineBreaksToBlanks(u"a\r\nb"), u"a b");
    // Only a return followed by a feed merges. The reverse order "\n\r" gives two blanks.
    EXPECT_EQ(Search::LineBreaksToBlanks(u"a\n\rb\rc\n"), u"a  b c ");
    EXPECT_EQ(Search::LineBreaksToBlanks(u"\r\n\r\n"), u"  ");
}

} // namespace
