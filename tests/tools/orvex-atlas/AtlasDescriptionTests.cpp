/*
 * Checks the parser that turns atlas description text into entries and fonts. Text is passed in
 * directly with a file name that serves for messages, and no image has to exist at this stage. A
 * good text fills the description; a bad one makes the parser return false and write file, line
 * and reason to the message stream.
 */
#include "tools/orvex-atlas/AtlasDescription.h"

#include <gmock/gmock.h>

#include <sstream>
#include <string>

namespace
{

using ::testing::HasSubstr;

TEST(AtlasDescription, ReadsEveryStatementWithItsOptions)
{
    // A '#' starts a comment on a line of its own or after a statement, yet it also begins each
    // colour, so the text holds both uses side by side. The quoted file name contains a blank.
    const std::string text = "# the toolkit's atlas\n"
                             "padding 2\n"
                             "image logo \"art/logo one.png\" margin 1 2 3 4\n"
                             "solid white 4 4 #FFFFFFFF   # a comment after a blank\n"
                             "gradient bar 8 16 #FF0000FF #0000FF80\n"
                             "frame box 32 24 6 2 #FFFFFFFF #20304080 border 8 7 6 5\n"
                             "font Sans \"Sans-glyphs.png\" size 19 base 15\n"
                             "glyph 65 1 2 10 12 -1 3 11\n"
                             "kerning 65 86 -2\n";
    atlas::Description description;
    std::ostringstream messages;
    ASSERT_TRUE(atlas::ParseDescription(text, "ui.atlas", description, messages)) << messages.str();
    EXPECT_EQ(description.padding, 2);
    ASSERT_EQ(description.entries.size(), 5u);
    const atlas::Entry& logo = description.entries[0];
    EXPECT_EQ(logo.file, "art/logo one.png");
    // Gives each side its own decimal digit, so one comparison covers all four and swapped sides
    // show: 1 + 2 * 10 + 3 * 100 + 4 * 1000 = 4321. The border below works the same way.
    EXPECT_EQ(logo.margin.left + logo.margin.top * 10 + logo.margin.right * 100 + logo.margin.bottom * 1000, 4321);
    EXPECT_EQ(description.entries[2].second.a, 0x80);
    const atlas::Entry& box = description.entries[3];
    EXPECT_EQ(box.kind, atlas::Entry::Kind::kFrame);
    EXPECT_EQ(box.radius, 6);
    EXPECT_EQ(box.border.left + box.border.top * 10 + box.border.right * 100 + box.border.bottom * 1000, 5678);
    EXPECT_EQ(box.line, 6);
    ASSERT_EQ(description.fonts.size(), 1u);
    const atlas::Font& font = description.fonts[0];
    EXPECT_EQ(font.size, 19);
    EXPECT_EQ(font.base, 15);
    ASSERT_EQ(font.glyphs.size(), 1u);
    // The sixth number of the glyph statement is its horizontal offset, which may be negative, and
    // the last is the advance.
    EXPECT_EQ(font.glyphs[0].offsetX, -1);
    EXPECT_EQ(font.glyphs[0].advance, 11);
    ASSERT_EQ(font.kernings.size(), 1u);
    EXPECT_EQ(font.kernings[0].amount, -2);
}

TEST(AtlasDescription, ReportsEachFaultWithItsFileAndLine)
{
    struct Case
    {
        const char* line;
        const char* message;
    };
    // A number too large to hold is reported as no whole number instead of wrapping into range. An
    // option with too few values is reported as missing.
    for (const Case& c : {
             Case{"bogus 1", "unknown statement 'bogus'"},
             Case{"solid a 0 4 #FFFFFFFF", "width 0 is outside 1 to 4096"},
             Case{"solid a 99999999999 4 #FFFFFFFF", "width '99999999999' is no whole number"},
             Case{"solid a 4 4 #FFFFFF", "colour '#FFFFFF' is not #RRGGBBAA"},
             Case{"solid a 4 4 #GG0000FF", "colour '#GG0000FF' is not #RRGGBBAA"},
             Case{"solid a 4", "missing height"},
             Case{"image a \"unclosed.png", "the quoted text is not closed"},
             Case{"solid a 4 4 #FFFFFFFF border 1 1", "missing border"},
             Case{"solid a 4 4 #FFFFFFFF shadow", "unknown option 'shadow'"},
             Case{"glyph 65 1 1 1 1 0 0 1", "glyph before any font"},
             Case{"padding 1 2", "unexpected text after the padding"},
         })
    {
        atlas::Description description;
        std::ostringstream messages;
        EXPECT_FALSE(atlas::ParseDescription(std::string("padding 1\n") + c.line + "\n", "ui.atlas", description,
                                             messages))
            << c.line;
        EXPECT_THAT(messages.str(), HasSubstr(std::string("ui.atlas:2: ") + c.message)) << c.line;
    }
}

TEST(AtlasDescription, RefusesASecondEntryOfOneName)
{
    atlas::Description description;
    std::ostringstream messages;
    EXPECT_FALSE(atlas::ParseDescription("solid a 1 1 #00000000\n\nsolid a 2 2 #00000000\n", "ui.atlas",
                                         description, messages));
    // The whole text is compared, so a second message would fail the test.
    EXPECT_EQ(messages.str(), "ui.atlas:3: a second entry named 'a'\n");
}

} // namespace
