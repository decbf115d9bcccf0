#include "tests/support/TemporaryHome.h"
#include "tests/support/ToolRun.h"
#include "tools/orvex-atlas/AtlasPacker.h"
#include "tools/orvex-atlas/FontBuilder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

using ::testing::ElementsAre;

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST(FontBuilder, CharacterRangesAreCodesAndInclusiveRanges)
{
    std::vector<int32_t> codes;
    std::string error;
    ASSERT_TRUE(atlas::ParseCharacterRanges("65-67,32,66", codes, error));
    EXPECT_THAT(codes, ElementsAre(32, 65, 66, 67));
    for (const char* bad : {"", "67-65", "a-z", "65,", "-3", "1114112"})
        EXPECT_FALSE(atlas::ParseCharacterRanges(bad, codes, error)) << bad;
}

TEST(FontBuilder, RemovingAFontKeepsEverythingElse)
{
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
    std::ofstream(description) << "solid white 2 2 #FFFFFFFF\n";
    atlas::FontRequest request{ORVEX_TEST_FONT, 128, {}, description.string()};
    std::string error;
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
    ASSERT_EQ(font.glyphs.size(), 4u);
    const atlas::Glyph& space = font.glyphs[0];
    EXPECT_EQ(space.code, 32);
    EXPECT_EQ(space.width, 0);
    EXPECT_EQ(space.advance, 5);
    const atlas::Glyph& a = font.glyphs[1];
    EXPECT_EQ(a.advance, 11);
    EXPECT_GE(a.height, 11);
    EXPECT_LE(a.height, 13);
    EXPECT_GE(a.offsetY, 2);
    EXPECT_LE(a.offsetY, 4) << "capitals start below the line's top";
    for (const atlas::Glyph& g : font.glyphs)
    {
        EXPECT_LE(g.x + g.width, packed.placements[1].width) << g.code;
        EXPECT_LE(g.y + g.height, packed.placements[1].height) << g.code;
    }
    EXPECT_EQ(packed.placements[1].name, "DejaVuSans") << "the block is an entry of the atlas";
    EXPECT_TRUE(std::filesystem::exists(root / "DejaVuSans-glyphs.png"));
    EXPECT_EQ(ReadText(description).find("solid white 2 2 #FFFFFFFF\n"), 0u);

    const std::string errors = (root / "errors.txt").string();
    const ToolRun missing = RunToolProgram(
        tool, {"font", (root / "none.ttf").string(), "--size", "16", "--chars", "65", "--into", description.string()},
        errors);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.errors, (root / "none.ttf").string() + ":0: not a font FreeType can read\n");
    EXPECT_EQ(RunToolProgram(tool, {"font", ORVEX_TEST_FONT, "--size", "x", "--chars", "65", "--into", "d"}, errors)
                  .status,
              2);
}

} // namespace
