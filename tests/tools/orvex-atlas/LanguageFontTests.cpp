/*
 * Follows characters from the game's language tables into a font: first how a font group's
 * characters are collected with the file and line that show them, then the font command given
 * those tables, then a description line that draws on several families. Each case starts from a
 * folder with a valid table for every language and overwrites only the tables it is about. The
 * refusals compare whole messages, because pointing a translator's text back to its line is part
 * of what is tested. The rendering cases need DejaVu Sans, and the last one WenQuanYi Micro Hei
 * too.
 */
#include "game/common/LanguageNames.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/ToolRun.h"
#include "tools/orvex-atlas/AtlasDescription.h"
#include "tools/orvex-atlas/FontBuilder.h"
#include "tools/orvex-atlas/LanguageTables.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace
{

using ::testing::HasSubstr;

namespace fs = std::filesystem;

// A folder of the twelve language tables, each with one text of plain ASCII,
// and the texts the case gives in place of some.
class LanguageTablesFolder
{
public:
    // Every language gets a table because a table that cannot be read is a fault, not an empty
    // one: a group with a missing table would fail before reaching what the case tests.
    LanguageTablesFolder()
    {
        for (const Game::LanguageRow& language : Game::kLanguages)
            Write(language.name, "menu.play = Play\n");
    }
    // Opening the stream empties the file, so the given text replaces the default "Play" rather
    // than adding to it. Binary mode lets a case choose its own line ends, such as "\r\n".
    void Write(const std::string& language, const std::string& text) const
    {
        std::ofstream(Table(language), std::ios::binary) << text;
    }
    // This exact spelling of the path is also what the expected faults are compared with, so it
    // has to match the one the collector reports.
    std::string Table(const std::string& language) const { return (Path() / (language + ".lang")).string(); }
    fs::path Path() const { return fs::path(m_Folder.Path()); }

private:
    TemporaryFolder m_Folder;
};

// The order is kept, so comparing the result also checks that the characters come in ascending
// order of code.
std::vector<int32_t> CodesOf(const std::vector<atlas::TableCharacter>& characters)
{
    std::vector<int32_t> codes;
    for (const atlas::TableCharacter& c : characters)
        codes.push_back(c.code);
    return codes;
}

// The result points into the given vector and is valid only until that vector changes or is filled
// again; it is null when no character has the code.
const atlas::TableCharacter* Find(const std::vector<atlas::TableCharacter>& characters, int32_t code)
{
    const auto found = std::find_if(characters.begin(), characters.end(),
                                    [code](const atlas::TableCharacter& c) { return c.code == code; });
    return found == characters.end() ? nullptr : &*found;
}

std::string ReadText(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// A group takes the texts of its own languages' tables only, the default
// group every language without a group of its own (traditional Chinese
// among them), each character with the first table line that shows it;
// keys and control characters are no glyphs a label draws.
TEST(LanguageTables, AGroupTakesEveryCharacterItsLanguagesTablesShowWithItsFirstLine)
{
    LanguageTablesFolder tables;
    // The first line ends in "\r\n" and the second value in a tab, and neither control character
    // may turn up in the result. The key ends at the first '=', so the second '=' belongs to the
    // value.
    tables.Write("Japanese", "menu.play = \xE3\x81\x84\r\n"                  // い
                             "\xE3\x82\xAD\xE3\x83\xBC = a=\xE3\x81\x88\t\n" // key キー, value a=え
                             "menu.shop = \xE3\x81\x84\n");
    tables.Write("ChineseTraditional", "menu.play = \xE9\x96\x8B\n"); // 開
    tables.Write("Russian", "menu.play = \xD0\x96\n");                // Ж

    size_t group = 0;
    std::string error;
    ASSERT_TRUE(atlas::FindFontGroup("japanese", group, error)) << error;
    std::vector<atlas::TableCharacter> japanese;
    ASSERT_TRUE(atlas::CollectGroupCharacters(tables.Path().string(), group, japanese, error)) << error;
    // The bytes E3 81 84 decode to 0x3044 and E3 81 88 to 0x3048. The key's two characters are
    // absent, and so are the letters of "Play", since the Japanese text replaced them and the
    // other languages' tables are not taken.
    EXPECT_EQ(CodesOf(japanese), (std::vector<int32_t>{' ', '=', 'a', 0x3044, 0x3048}));
    ASSERT_NE(Find(japanese, 0x3044), nullptr);
    EXPECT_EQ(Find(japanese, 0x3044)->file, tables.Table("Japanese"));
    EXPECT_EQ(Find(japanese, 0x3044)->line, 1) << "the first line that shows it";
    EXPECT_EQ(Find(japanese, 0x3048)->line, 2);

    ASSERT_TRUE(atlas::FindFontGroup(atlas::kDefaultGroupName, group, error)) << error;
    std::vector<atlas::TableCharacter> shared;
    ASSERT_TRUE(atlas::CollectGroupCharacters(tables.Path().string(), group, shared, error)) << error;
    ASSERT_NE(Find(shared, 0x958B), nullptr) << "traditional Chinese has no group of its own";
    EXPECT_EQ(Find(shared, 0x958B)->file, tables.Table("ChineseTraditional"));
    EXPECT_EQ(Find(shared, 0x3044), nullptr);
    EXPECT_EQ(Find(shared, 0x0416), nullptr) << "Russian has a group of its own";

    // A language without a group of its own is no group name either, even though its table is read
    // for the default group. The match stops inside the list of names, so groups after "russian"
    // are not pinned.
    EXPECT_FALSE(atlas::FindFontGroup("chinesetraditional", group, error));
    EXPECT_THAT(error, HasSubstr("'chinesetraditional' is no font group (default, japanese, russian"));
}

TEST(LanguageTables, AnUnreadableTableOrOneNotInUtf8IsAFaultAtItsLine)
{
    LanguageTablesFolder tables;
    size_t group = 0;
    std::string error;
    ASSERT_TRUE(atlas::FindFontGroup("korean", group, error));
    std::vector<atlas::TableCharacter> characters;
    // The lead byte C3 wants one more byte but meets the line end. C0 AF would decode to 0x2F in
    // two bytes where one is enough, ED A0 80 to 0xD800, and F4 90 80 80 to 0x110000. The third
    // case also shows that an empty line is counted.
    const struct
    {
        std::string text;
        std::string fault;
    } cases[] = {
        {"a = b\nc = \xC3\n", ":2: the text is not UTF-8"},             // cut short
        {"a = \xC0\xAF\n", ":1: the text is not UTF-8"},                // overlong '/'
        {"a = b\n\nc = \xED\xA0\x80\n", ":3: the text is not UTF-8"},   // a surrogate
        {"a = \xF4\x90\x80\x80\n", ":1: the text is not UTF-8"},        // past U+10FFFF
    };
    for (const auto& c : cases)
    {
        tables.Write("Korean", c.text);
        EXPECT_FALSE(atlas::CollectGroupCharacters(tables.Path().string(), group, characters, error)) << c.fault;
        EXPECT_EQ(error, tables.Table("Korean") + c.fault);
    }
    fs::remove(tables.Table("Korean"));
    EXPECT_FALSE(atlas::CollectGroupCharacters(tables.Path().string(), group, characters, error));
    EXPECT_EQ(error, tables.Table("Korean") + ":0: cannot read the table");
}

// The font command given a group's tables renders every character they
// show, and refuses a font that lacks one, naming each missing character at
// its table's line and leaving the description as it was.
TEST(LanguageFont, TheFontCommandFailsForATableCharacterItsFontLacks)
{
    LanguageTablesFolder tables;
    tables.Write("Japanese", "menu.play = Play\n"
                             "menu.shop = \xE3\x81\x84\xE3\x81\x84\n" // いい
                             "menu.settings = \xE3\x82\xAD\n");       // キ
    tables.Write("Russian", "menu.play = \xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\xD1\x82\xD1\x8C\n"); // Играть
    const fs::path description = tables.Path() / "ui.atlas";
    std::ofstream(description) << "solid white 2 2 #FFFFFFFF\n";
    const std::string errors = (tables.Path() / "errors.txt").string();

    const ToolRun japanese = RunToolProgram(ORVEX_ATLAS_TOOL,
                                            {"font", ORVEX_TEST_FONT, "--size", "16", "--tables",
                                             tables.Path().string(), "--group", "japanese", "--into",
                                             description.string()},
                                            errors);
    EXPECT_EQ(japanese.status, 1);
    EXPECT_EQ(japanese.errors,
              std::string(ORVEX_TEST_FONT) + ":0: 2 characters of the tables have no glyph in DejaVuSans.ttf\n" +
                  tables.Table("Japanese") + ":2: U+3044 '\xE3\x81\x84' has no glyph in DejaVuSans.ttf\n" +
                  tables.Table("Japanese") + ":3: U+30AD '\xE3\x82\xAD' has no glyph in DejaVuSans.ttf\n");
    EXPECT_EQ(ReadText(description), "solid white 2 2 #FFFFFFFF\n");
    EXPECT_FALSE(fs::exists(tables.Path() / "DejaVuSans-glyphs.png"));

    // The ranges and the tables add up: 48 to 57 come from the option, while 1048 (U+0418) and
    // 1100 (U+044C) come from the Russian table. The description is the one the refused run left
    // behind.
    const ToolRun russian = RunToolProgram(ORVEX_ATLAS_TOOL,
                                           {"font", ORVEX_TEST_FONT, "--size", "16", "--chars", "48-57", "--tables",
                                            tables.Path().string(), "--group", "russian", "--into",
                                            description.string()},
                                           errors);
    ASSERT_EQ(russian.status, 0) << russian.errors;
    const std::string written = ReadText(description);
    // The space after each number keeps "glyph 48 " from matching a longer code such as 480.
    for (const char* code : {"glyph 48 ", "glyph 57 ", "glyph 1048 ", "glyph 1100 ", "glyph 32 "})
        EXPECT_THAT(written, HasSubstr(code)) << "the ranges and the tables' characters";
    EXPECT_THAT(written, ::testing::Not(HasSubstr("glyph 65 "))) << "no character neither names";

    // The first element spells out its type because the type of the list is deduced from it; the
    // second is then converted to match.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--tables", tables.Path().string()}, {"--group", "russian"}})
    {
        std::vector<std::string> arguments = {"font", ORVEX_TEST_FONT, "--size", "16", "--into", description.string()};
        arguments.insert(arguments.end(), wrong.begin(), wrong.end());
        EXPECT_EQ(RunToolProgram(ORVEX_ATLAS_TOOL, arguments, errors).status, 2) << "tables need their group";
    }
}

// In a description, a group font draws each character from the first family
// that has it: the first gives the line metrics and its own kerning, a later
// one only what the first lacks; a character none has fails the line.
TEST(LanguageFont, AFamilyListBorrowsOnlyWhatTheFirstFamilyLacks)
{
    LanguageTablesFolder tables;
    tables.Write("ChineseTraditional", "menu.play = AV \xE9\x96\x8B\n"); // 開
    // The description is passed as text and its "fonts" folder is never created. The tables folder
    // ".." counts from there, and the faults name the tables without "fonts/..", so the path is
    // shortened before use.
    const std::string fileName = (tables.Path() / "fonts" / "ui.atlas").string();
    const std::string line = "font F family \"DejaVu Sans\"%s size 16 chars 65 tables \"..\" group default\n";
    // The marker is replaced as plain text, not by a printf call, so one line serves both the list
    // with a single family and the one with two.
    const auto statement = [&](const std::string& more)
    {
        std::string text = line;
        text.replace(text.find("%s"), 2, more);
        return text;
    };

    atlas::Description alone;
    std::ostringstream messages;
    // The fault starts with the description's line and the typeface file found for the family,
    // then names the table line. A single missing character gives "1 character ... has", where the
    // command's case with two gives "2 characters ... have".
    EXPECT_FALSE(atlas::ParseDescription(statement(""), fileName, alone, messages));
    EXPECT_EQ(messages.str(), fileName + ":1: " + atlas::FindFamilyTypeface("DejaVu Sans")->path +
                                  ": 1 character of the tables has no glyph in DejaVu Sans\n" +
                                  tables.Table("ChineseTraditional") +
                                  ":1: U+958B '\xE9\x96\x8B' has no glyph in DejaVu Sans\n");

    // The seven codes are the space, 'A', 'P', 'V', 'a', 'l' and 'y': all that the borrowing font
    // takes from its first family. Glyphs are sorted by code, so indices 0 to 6 of both fonts name
    // the same characters, and 0x958B comes last at index 7.
    atlas::Description plain, borrowing;
    messages.str("");
    ASSERT_TRUE(atlas::ParseDescription("font F family \"DejaVu Sans\" size 16 chars 32,65,80,86,97,108,121\n",
                                        fileName, plain, messages))
        << messages.str();
    ASSERT_TRUE(atlas::ParseDescription(statement(" \"WenQuanYi Micro Hei\""), fileName, borrowing, messages))
        << messages.str();
    const atlas::Font& font = borrowing.fonts.at(0);
    EXPECT_EQ(font.family, "DejaVu Sans");
    EXPECT_EQ(font.size, plain.fonts[0].size) << "the first family's line height";
    EXPECT_EQ(font.base, plain.fonts[0].base);
    // This has to stop the test on failure, because index 7 is read below.
    ASSERT_EQ(font.glyphs.size(), 8u) << "the other tables' \"Play\", space, A, V and the borrowed one";
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(font.glyphs[i].advance, plain.fonts[0].glyphs[i].advance) << font.glyphs[i].code;
    const atlas::Glyph& borrowed = font.glyphs[7];
    EXPECT_EQ(borrowed.code, 0x958B);
    EXPECT_GE(borrowed.width, 12) << "a full-width character drawn";
    // The borrowed glyph is placed by the first family's line, so its lowest row may not pass that
    // line's height.
    EXPECT_LE(borrowed.offsetY + borrowed.height, font.size) << "on the first family's line";
    EXPECT_FALSE(font.kernings.empty()) << "A and V kern";
    for (const atlas::Kerning& k : font.kernings)
        EXPECT_NE(k.second, 0x958B) << "no kerning with a borrowed glyph";
}

} // namespace
