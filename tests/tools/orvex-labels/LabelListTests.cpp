// The list of labels as its readers write it: rows, quoted texts, the
// language lines and the faults a row can have.
#include "tools/orvex-labels/LabelList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace
{
using labels::LabelRow;
using labels::ReadLabelList;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(LabelList, ReadsRowsQuotedTextsAndTheLanguageOfTheRowsBelowALanguageLine)
{
    // The run row has the optional wrap= field between the size and the colour, a colour in
    // lower-case hex and a quoted text with a space in it.
    const std::string text = "# the title\n"
                             "title 190 790 260 100 34 #FFFFFF ui.launch.play\n"
                             "\n"
                             "run 40 20 48 40 34 wrap=320.5 #ffe01a \"0 coins\"\n"
                             "language Japanese\n"
                             "title 0 0 640 1136 37.5 #000000 ui.launch.play\n";
    std::vector<LabelRow> rows;
    std::ostringstream messages;
    ASSERT_TRUE(ReadLabelList("main.labels", text, rows, messages)) << messages.str();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].line, 2);
    EXPECT_EQ(rows[0].mark, "title");
    EXPECT_EQ(rows[0].x, 190);
    EXPECT_EQ(rows[0].height, 100);
    EXPECT_EQ(rows[0].size, 34);
    EXPECT_EQ(rows[0].colour.g, 255);
    EXPECT_EQ(rows[0].key, "ui.launch.play");
    EXPECT_FALSE(rows[0].literal);
    // Rows above the first language line are English, and English has an empty folder, while
    // Japanese uses its own name as the folder.
    EXPECT_EQ(rows[0].language, "English");
    EXPECT_EQ(rows[0].folder, "");
    EXPECT_EQ(rows[1].key, "0 coins");
    EXPECT_DOUBLE_EQ(rows[1].wrap, 320.5);
    // Zero stands for a row without wrap=, which is why the faulty rows below include an explicit
    // wrap=0.
    EXPECT_DOUBLE_EQ(rows[0].wrap, 0.0);
    EXPECT_TRUE(rows[1].literal);
    EXPECT_EQ(rows[1].colour.b, 0x1a);
    EXPECT_EQ(rows[2].language, "Japanese");
    EXPECT_EQ(rows[2].folder, "Japanese");
    EXPECT_DOUBLE_EQ(rows[2].size, 37.5);
    // Two English rows and one Japanese row give two entries, so a language is listed once however
    // many rows it has.
    EXPECT_THAT(labels::ListLanguages(rows), ElementsAre("English", "Japanese"));
}

TEST(LabelList, EachFaultyLineIsReportedWithItsLineAndLeftOut)
{
    // Each message is a fragment to look for, not the full text. The cases ending in a carriage
    // return check that trailing white space is not taken for a key. The colours with signs, such
    // as #-1-1-1, have the right length but hold characters that are not hex digits.
    const struct
    {
        const char* line;
        const char* message;
    } cases[] = {
        {"title 190 790 260", "a row is MARK X Y W H SIZE #RRGGBB KEY"},
        {"title 190 790 260 100 34 #FFFFFF", "one language key or a quoted text"},
        {"title 190 790 260 100 34 #FFFFFF\r", "one language key or a quoted text"},
        {"title 190 790 260 100 34 #FFFFFF \t\r", "one language key or a quoted text"},
        {"title 190 790 0 100 34 #FFFFFF ui.launch.play", "width and height at least 1"},
        {"title -1 790 260 100 34 #FFFFFF ui.launch.play", "four whole numbers"},
        {"title 190 790 260 100 0.5 #FFFFFF ui.launch.play", "the line height"},
        {"title 190 790 260 100 3x #FFFFFF ui.launch.play", "the line height"},
        {"title 190 790 260 100 34 FFFFFF ui.launch.play", "#RRGGBB"},
        {"title 190 790 260 100 34 #FFFFFG ui.launch.play", "#RRGGBB"},
        {"title 190 790 260 100 34 #-1-1-1 ui.launch.play", "#RRGGBB"},
        {"title 190 790 260 100 34 #FF+fFF ui.launch.play", "#RRGGBB"},
        {"title 190 790 260 100 34 #FFFFFF two keys", "one language key or a quoted text"},
        {"title 190 790 260 100 34 #FFFFFF \"\"", "one language key or a quoted text"},
        {"title 190 790 260 100 34 #FFFFFF \"open", "one language key or a quoted text"},
        {"title 190 790 260 100 34 wrap=0 #FFFFFF ui.launch.play", "the wrap width"},
        {"language Klingon", "none of the game's languages"},
    };
    for (const auto& c : cases)
    {
        std::vector<LabelRow> rows;
        std::ostringstream messages;
        EXPECT_FALSE(ReadLabelList("main.labels", std::string("# a row\n") + c.line + "\n", rows, messages))
            << c.line;
        EXPECT_THAT(messages.str(), HasSubstr("main.labels:2: ")) << c.line;
        EXPECT_THAT(messages.str(), HasSubstr(c.message)) << c.line;
        EXPECT_TRUE(rows.empty()) << c.line;
    }
}
} // namespace
