/*
 * Checks the font builder on two levels: direct calls to the atlas functions that parse, edit and
 * pack a description, and runs of the built tool whose written files are then packed and read
 * back. Cases that write to disk do so in a TemporaryFolder of their own. Many expected numbers,
 * such as a line height of 19 at size 16, are measurements of DejaVu Sans, so they hold for that
 * typeface alone. The later cases take the same typeface by its family name and compare the result
 * with what the font command wrote, then test the faults and the pixel limit of such lines.
 */
#include "tests/support/TemporaryHome.h"
#include "tests/support/ToolRun.h"
#include "tools/orvex-atlas/AtlasPacker.h"
#include "tools/orvex-atlas/FontBuilder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Binary mode keeps line ends as they are on disk, so comparisons are byte for byte. A file that
// cannot be opened reads as an empty string, which then fails the comparison with the expected
// text.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST(FontBuilder, CharacterRangesAreCodesAndInclusiveRanges)
{
    std::vector<int32_t> codes;
    std::string error;
    // The list expands to 65, 66, 67, 32, 66. The result is in ascending order and holds 66 once,
    // although the range and the single code both name it.
    ASSERT_TRUE(atlas::ParseCharacterRanges("65-67,32,66", codes, error));
    EXPECT_THAT(codes, ElementsAre(32, 65, 66, 67));
    // In turn: an empty list, a range that runs backwards, letters where codes belong, a comma
    // with nothing after it, a negative code, and 1114112, which is 0x110000, one past the last
    // Unicode code point.
    for (const char* bad : {"", "67-65", "a-z", "65,", "-3", "1114112"})
        EXPECT_FALSE(atlas::ParseCharacterRanges(bad, codes, error)) << bad;
}

TEST(FontBuilder, RemovingAFontKeepsEverythingElse)
{
    // Glyph and kerning lines belong to the font line above them. Both fonts have the same glyph
    // line here, so removal has to go by position: matching the text alone would take Serif's
    // glyph too.
    const std::string text = "solid a 1 1 #00000000\n"
                             "font Sans \"Sans-glyphs.png\" size 19 base 15\n"
                             "glyph 65 1 1 1 1 0 0 1\n"
                             "kerning 65 65 -1\n"
                             "font Serif \"Serif-glyphs.png\" size 19 base 15\n"
                             "glyph 65 1 1 1 1 0 0 1\n"
                             "solid b 1 1 #00000000\n";
    EXPECT_EQ(atlas::RemoveFont(text, "Sans"), "solid a 1 1 #00000000\n"
                                               "font Serif \"Serif-glyphs.png\" size 19 base 15\n"
                                               "glyph 65 1 1 1 1 0 0 1\n"
                                               "solid b 1 1 #00000000\n");
}

// Unhinted metrics of the installed DejaVu Sans, never its pixels.
TEST(FontBuilder, CharactersTooManyForTheLargestTextureAreRefusedWithoutABlock)
{
    TemporaryFolder folder;
    const std::filesystem::path root = folder.Path();
    const std::filesystem::path description = root / "ui.atlas";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the builder reads it.
    std::ofstream(description) << "solid white 2 2 #FFFFFFFF\n";
    atlas::FontRequest request{ORVEX_TEST_FONT, 128, {}, {}, description.string()};
    std::string error;
    // The range has 65535 - 32 + 1 = 65504 codes. A 4096 by 4096 texture has 16777216 pixels,
    // about 256 for each code if the font had them all, a square of 16 by 16 against the requested
    // size of 128.
    ASSERT_TRUE(atlas::ParseCharacterRanges("32-65535", request.codes, error));
    std::ostringstream messages;
    EXPECT_FALSE(atlas::AddFontToDescription(request, messages));
    EXPECT_THAT(messages.str(), ::testing::EndsWith(":0: the characters asked for do not fit a 4096 pixel texture\n"));
    EXPECT_EQ(ReadText(description), "solid white 2 2 #FFFFFFFF\n") << "the description is left as it was";
    EXPECT_FALSE(std::filesystem::exists(root / "DejaVuSans-glyphs.png"));
}

TEST(FontBuilder, RendersTheCharactersIntoABlockTheDescriptionPacks)
{
    TemporaryFolder folder;
    const std::filesystem::path root = folder.Path();
    const std::filesystem::path description = root / "ui.atlas";
    std::ofstream(description) << "solid white 2 2 #FFFFFFFF\n";
    const std::string tool = ORVEX_ATLAS_TOOL;
    // Both runs must succeed: a font already in the description is no error for the second one.
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ(RunToolProgram(tool, {"font", ORVEX_TEST_FONT, "--size", "16", "--chars", "32,65-66,86", "--into",
                                        description.string()})
                      .status,
                  0);

    atlas::Description parsed;
    atlas::PackedAtlas packed;
    std::ostringstream messages;
    ASSERT_TRUE(atlas::PackAtlasFile(description.string(), parsed, packed, messages)) << messages.str();
    ASSERT_EQ(parsed.fonts.size(), 1u) << "a second run replaces the first one's statements";
    const atlas::Font& font = parsed.fonts[0];
    EXPECT_EQ(font.name, "DejaVuSans");
    EXPECT_EQ(font.size, 19) << "the line height at 16 pixels";
    EXPECT_EQ(font.base, 15) << "the ascender";
    // "32,65-66,86" names four codes and the glyphs come in code order, so index 0 is the space
    // and index 1 is 'A'.
    ASSERT_EQ(font.glyphs.size(), 4u);
    const atlas::Glyph& space = font.glyphs[0];
    EXPECT_EQ(space.code, 32);
    // A space has nothing to draw but still moves the pen, so its width is zero and its advance is
    // not.
    EXPECT_EQ(space.width, 0);
    EXPECT_EQ(space.advance, 5);
    const atlas::Glyph& a = font.glyphs[1];
    EXPECT_EQ(a.advance, 11);
    // Height and top offset are held to ranges that fit each other: on a baseline at 15, a capital
    // 13 high starts at 2 and one 11 high starts at 4.
    EXPECT_GE(a.height, 11);
    EXPECT_LE(a.height, 13);
    EXPECT_GE(a.offsetY, 2);
    EXPECT_LE(a.offsetY, 4) << "capitals start below the line's top";
    // Glyph positions count from the corner of the font's own block, not of the atlas, so they are
    // checked against the block's size. The block is placement 1 because the description's solid
    // entry comes before it.
    for (const atlas::Glyph& g : font.glyphs)
    {
        EXPECT_LE(g.x + g.width, packed.placements[1].width) << g.code;
        EXPECT_LE(g.y + g.height, packed.placements[1].height) << g.code;
    }
    EXPECT_EQ(packed.placements[1].name, "DejaVuSans") << "the block is an entry of the atlas";
    EXPECT_TRUE(std::filesystem::exists(root / "DejaVuSans-glyphs.png"));
    // Position 0 means the earlier statement is still at the very front, with the font's
    // statements somewhere after it.
    EXPECT_EQ(ReadText(description).find("solid white 2 2 #FFFFFFFF\n"), 0u);

    const std::string errors = (root / "errors.txt").string();
    const ToolRun missing = RunToolProgram(
        tool, {"font", (root / "none.ttf").string(), "--size", "16", "--chars", "65", "--into", description.string()},
        errors);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.errors, (root / "none.ttf").string() + ":0: not a font FreeType can read\n");
    // Status 2 stands for a command line that makes no sense, here a size that is no number, and
    // is kept apart from status 1 for a font that cannot be read.
    EXPECT_EQ(RunToolProgram(tool, {"font", ORVEX_TEST_FONT, "--size", "x", "--chars", "65", "--into", "d"}, errors)
                  .status,
              2);
}

// A tuple brings equality and a form GoogleTest can print, so a mismatch shows the values. A field
// left out here is not compared by ExpectSameRecords.
auto Fields(const atlas::Glyph& g)
{
    return std::make_tuple(g.code, g.x, g.y, g.width, g.height, g.offsetX, g.offsetY, g.advance);
}

auto Fields(const atlas::Kerning& k)
{
    return std::make_tuple(k.first, k.second, k.amount);
}

// The size check comes first because the loop indexes both vectors. ASSERT_EQ leaves only this
// helper, so the calling test goes on after a mismatch in size.
template <typename T>
void ExpectSameRecords(const std::vector<T>& actual, const std::vector<T>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_EQ(Fields(actual[i]), Fields(expected[i])) << what << " " << i;
}

// A family named in the description is found among the installed fonts and
// rendered while parsing, exactly as the font command renders its file.
TEST(FontBuilder, AFamilyLineRendersTheInstalledTypefaceAsTheFontCommandWritesIt)
{
    TemporaryFolder folder;
    const std::filesystem::path written = std::filesystem::path(folder.Path()) / "written.atlas";
    // Both descriptions start with the same padding, since the packed textures are compared pixel
    // by pixel further down.
    std::ofstream(written) << "padding 1\n";
    ASSERT_EQ(RunToolProgram(ORVEX_ATLAS_TOOL, {"font", ORVEX_TEST_FONT, "--size", "16", "--chars", "32,65-66,86,97",
                                                "--into", written.string()})
                  .status,
              0);
    atlas::Description fromFile;
    atlas::PackedAtlas packedFromFile;
    std::ostringstream messages;
    ASSERT_TRUE(atlas::PackAtlasFile(written.string(), fromFile, packedFromFile, messages)) << messages.str();

    // The second spelling shows that a family is found whatever the case of its letters. The codes
    // are also listed in another order than on the command line, which must not change the glyph
    // order.
    for (const char* family : {"DejaVu Sans", "dejavu sans"})
    {
        atlas::Description fromFamily;
        const std::string text = "padding 1\n"
                                 "font DejaVuSans family \"" +
                                 std::string(family) + "\" size 16 chars 97,32,65-66,86\n";
        ASSERT_TRUE(atlas::ParseDescription(text, "ui.atlas", fromFamily, messages)) << messages.str();
        ASSERT_EQ(fromFamily.fonts.size(), 1u);
        const atlas::Font& expected = fromFile.fonts[0];
        const atlas::Font& font = fromFamily.fonts[0];
        EXPECT_EQ(font.name, "DejaVuSans");
        EXPECT_EQ(font.size, expected.size) << "the line height";
        EXPECT_EQ(font.base, expected.base) << "the ascender";
        ExpectSameRecords(font.glyphs, expected.glyphs, "glyph");
        ExpectSameRecords(font.kernings, expected.kernings, "kerning");
        // Two empty kerning lists would also count as the same, so this makes sure there was
        // something to compare.
        EXPECT_FALSE(font.kernings.empty()) << "A and V kern";

        atlas::PackedAtlas packed;
        // The folder does not exist, so packing can succeed only with the pixels the parser
        // already rendered into the description.
        ASSERT_TRUE(atlas::PackAtlas(fromFamily, "/nonexistent-folder", "ui.atlas", packed, messages))
            << messages.str();
        EXPECT_EQ(packed.texture.width, packedFromFile.texture.width);
        EXPECT_EQ(packed.texture.height, packedFromFile.texture.height);
        // A plain comparison inside EXPECT_TRUE keeps a failure from printing two whole pixel
        // buffers.
        EXPECT_TRUE(packed.texture.pixels == packedFromFile.texture.pixels) << "the same block, no file read";
    }
}

TEST(FontBuilder, FaultsOfAFamilyLineNameItsLine)
{
    const std::string font = "font F family \"DejaVu Sans\" ";
    const struct
    {
        std::string text;
        std::string message;
    } cases[] = {
        {"font F family \"No Such Family 7\" size 16 chars 65\n",
         "ui.atlas:2: no installed font of the family \"No Such Family 7\"\n"},
        {font + "size 0 chars 65\n", "ui.atlas:2: size 0 is outside 1 to 512\n"},
        {font + "size 16 chars 65-\n", "ui.atlas:2: '65-' is no character code or range of them\n"},
        {font + "size 16\n", "ui.atlas:2: missing chars\n"},
        {font + "size 16 chars 65 base 3\n", "ui.atlas:2: unexpected text after the font\n"},
        {font + "size 16 chars 1-8\n", ": the font has none of the characters asked for\n"},
        {font + "size 16 chars 65\nglyph 65 1 1 1 1 0 0 1\n",
         "ui.atlas:3: glyph of font 'F', whose glyphs are rendered from its family\n"},
    };
    for (const auto& c : cases)
    {
        atlas::Description description;
        std::ostringstream messages;
        EXPECT_FALSE(atlas::ParseDescription("solid a 1 1 #FFFFFFFF\n" + c.text, "ui.atlas", description, messages))
            << c.text;
        EXPECT_THAT(messages.str(), HasSubstr(c.message)) << c.text;
    }
}

// Every family font of a description packs into one texture, so together
// they may render no more than it holds: the line that would pass that fails.
TEST(FontBuilder, FamilyFontsTogetherRenderNoMoreThanOneTextureHolds)
{
    const std::string large = " family \"DejaVu Sans\" size 512 chars 33-126\n";
    std::ostringstream messages;
    atlas::Description alone;
    ASSERT_TRUE(atlas::ParseDescription("font F1" + large, "ui.atlas", alone, messages)) << messages.str();
    int64_t spent = 0;
    // Each glyph is charged one extra column and one extra row: a glyph of 300 by 400 counts as
    // 301 * 401 = 120701 pixels. The sum has to follow the same rule as the parser, or the failing
    // line predicted below would be wrong.
    for (const atlas::Glyph& g : alone.fonts[0].glyphs)
        spent += int64_t{g.width + 1} * (g.height + 1);
    // The division rounds down to the number of whole fonts that fit. With a limit of 1000 and a
    // cost of 300, three fit and the fourth line fails.
    const int64_t fitting = atlas::kMaxGlyphPixels / spent;
    ASSERT_GE(fitting, 1);

    std::string text;
    for (int64_t line = 1; line <= fitting + 1; ++line)
        text += "font F" + std::to_string(line) + large;
    atlas::Description many;
    EXPECT_FALSE(atlas::ParseDescription(text, "ui.atlas", many, messages));
    EXPECT_THAT(messages.str(), HasSubstr("ui.atlas:" + std::to_string(fitting + 1) + ": "));
    EXPECT_THAT(messages.str(), ::testing::EndsWith(": the characters asked for do not fit a 4096 pixel texture\n"));
    // The fonts of the lines before the failing one stay in the description, and the refused font
    // is not added.
    EXPECT_EQ(many.fonts.size(), static_cast<size_t>(fitting));
}

} // namespace
