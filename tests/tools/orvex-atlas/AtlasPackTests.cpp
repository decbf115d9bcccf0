/*
 * Covers the atlas tool from its pixel fills through the packer to the finished program. The fill
 * test reads single pixels, and the packing tests parse a description and hand it to PackAtlas,
 * checking placements or messages. The last test runs the real program on files in a temporary
 * folder and decodes the PNG it wrote.
 */
#include "tests/support/TemporaryHome.h"
#include "tests/support/ToolRun.h"
#include "tools/orvex-atlas/AtlasFills.h"
#include "tools/orvex-atlas/AtlasPacker.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

using ::testing::HasSubstr;

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// True when the gap between the two is smaller than the padding on both axes. With padding 2, an
// entry at x 2 that is 10 wide leaves x 14 free for the next one, while x 13 counts as
// overlapping.
bool Overlap(const atlas::Placement& a, const atlas::Placement& b, int32_t padding)
{
    return a.x < b.x + b.width + padding && b.x < a.x + a.width + padding && a.y < b.y + b.height + padding &&
           b.y < a.y + a.height + padding;
}

TEST(AtlasFills, SolidGradientAndRoundedFramePixels)
{
    const atlas::Image solid = atlas::SolidFill(3, 2, {1, 2, 3, 4});
    // At takes column and row and gives the channels in the order red, green, blue, alpha.
    EXPECT_EQ(solid.At(2, 1)[2], 3);
    EXPECT_EQ(solid.At(2, 1)[3], 4);

    const atlas::Image gradient = atlas::GradientFill(2, 5, {255, 0, 0, 255}, {0, 0, 255, 255});
    EXPECT_EQ(gradient.At(1, 0)[0], 255) << "the top colour on the first row";
    EXPECT_EQ(gradient.At(1, 4)[2], 255) << "the bottom colour on the last row";
    // Row 2 of 5 lies at 2 / 4, so red is 127.5, which rounds to the even 128.
    EXPECT_EQ(gradient.At(0, 2)[0], 128) << "halfway, rounded half to even";

    const atlas::Image frame = atlas::RoundedFrame(32, 32, 8, 3, {255, 255, 255, 255}, {0, 0, 255, 128});
    EXPECT_EQ(frame.At(0, 0)[3], 0) << "outside the rounded corner";
    EXPECT_EQ(frame.At(16, 0)[3], 255) << "the edge, opaque";
    // Row 1 still lies within the 3-pixel edge; the centre pixel below is well past it and shows
    // the fill with its own alpha.
    EXPECT_EQ(frame.At(16, 1)[0], 255) << "the edge's colour";
    EXPECT_EQ(frame.At(16, 16)[0], 0) << "the fill inside";
    EXPECT_EQ(frame.At(16, 16)[2], 255);
    EXPECT_EQ(frame.At(16, 16)[3], 128);
}

TEST(AtlasPack, PlacesEveryEntryApartInAPowerOfTwoTexture)
{
    atlas::Description description;
    std::ostringstream messages;
    ASSERT_TRUE(atlas::ParseDescription("padding 2\n"
                                        "solid small 10 10 #FF0000FF\n"
                                        "frame tall 20 60 4 2 #FFFFFFFF #000000FF border 5 6 7 8\n"
                                        "gradient wide 70 12 #FFFFFFFF #00000000 margin 1 2 3 4\n",
                                        "ui.atlas", description, messages));
    atlas::PackedAtlas packed;
    ASSERT_TRUE(atlas::PackAtlas(description, ".", "ui.atlas", packed, messages)) << messages.str();
    const int32_t w = packed.texture.width, h = packed.texture.height;
    EXPECT_EQ(w & (w - 1), 0);
    EXPECT_EQ(h & (h - 1), 0);
    // The tall entry needs 2 + 60 + 2 = 64 rows, exactly the height. Side by side the three take 2
    // + 20 + 2 + 10 + 2 + 66 + 2 = 104 columns, so 64 is too narrow and 128 is enough.
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 64) << "the smallest texture the rows fit";
    ASSERT_EQ(packed.placements.size(), 3u);
    for (size_t a = 0; a < 3; ++a)
    {
        const atlas::Placement& p = packed.placements[a];
        // Padding is also kept towards the edges of the texture, not just between entries.
        EXPECT_GE(p.x, 2);
        EXPECT_GE(p.y, 2);
        EXPECT_LE(p.x + p.width + 2, w);
        EXPECT_LE(p.y + p.height + 2, h);
        for (size_t b = a + 1; b < 3; ++b)
            EXPECT_FALSE(Overlap(p, packed.placements[b], 2)) << p.name << " and " << packed.placements[b].name;
    }
    // Placements keep the order of the description, whatever order the packer places them in, so
    // index 0 is "small".
    const atlas::Placement& small = packed.placements[0];
    EXPECT_EQ(packed.texture.At(small.x, small.y)[0], 255) << "the entry's pixels where it was placed";
    EXPECT_EQ(packed.texture.At(small.x - 1, small.y)[3], 0) << "padding stays clear";
    EXPECT_EQ(packed.placements[1].border.bottom, 8);
    // Margins are given as left, top, right, bottom: 70 - 1 - 3 = 66 wide and 12 - 2 - 4 = 6 high.
    EXPECT_EQ(packed.placements[2].width, 66) << "the margins are cut off";
    EXPECT_EQ(packed.placements[2].height, 6);
}

TEST(AtlasPack, FaultsOfEntriesNameTheirLine)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    for (const Case& c : {
             // Left 3 and right 2 make 5, more than the 4 pixels of width. In the next case top 2
             // and bottom 2 use up all 4 rows. A 4096 pixel entry fails by itself because the
             // padding around it needs room too.
             Case{"solid a 4 4 #FFFFFFFF border 3 0 2 0", "ui.atlas:1: the border is wider than 'a'"},
             Case{"solid a 4 4 #FFFFFFFF margin 0 2 0 2", "ui.atlas:1: the margin leaves no pixels of 'a'"},
             Case{"\nimage a \"missing.png\"", "ui.atlas:2: cannot read"},
             Case{"image a \"../outside.png\"", "ui.atlas:1: '../outside.png' is not inside"},
             Case{"solid a 4096 4096 #FFFFFFFF", "the entries do not fit a 4096 pixel texture"},
             // Stopped at the entry that outgrows the largest texture, before
             // the fills after it are made.
             Case{"solid a 4096 4096 #00000000\nsolid b 4096 1 #00000000\nsolid c 4096 4096 #00000000",
                  "ui.atlas:2: the entries do not fit a 4096 pixel texture"},
         })
    {
        atlas::Description description;
        std::ostringstream messages;
        // These texts are well formed, so the parser accepts them and the fault has to come from
        // packing.
        ASSERT_TRUE(atlas::ParseDescription(c.text, "ui.atlas", description, messages)) << c.text;
        atlas::PackedAtlas packed;
        EXPECT_FALSE(atlas::PackAtlas(description, ".", "ui.atlas", packed, messages)) << c.text;
        EXPECT_THAT(messages.str(), HasSubstr(c.message));
    }
}

TEST(AtlasTool, PacksImagesAndFillsIntoTheSamePngEveryRun)
{
    TemporaryFolder folder;
    const std::filesystem::path root = folder.Path();
    atlas::Image picture(3, 2);
    // One pixel with four different values reveals both a shifted position and swapped channels
    // after packing.
    picture.Set(2, 1, {10, 20, 30, 40});
    ASSERT_TRUE(atlas::WritePngFile((root / "picture.png").string(), picture));
    WriteText(root / "ui.atlas", "image picture \"picture.png\"\nsolid white 2 2 #FFFFFFFF\n");

    const std::string tool = ORVEX_ATLAS_TOOL;
    const std::string description = (root / "ui.atlas").string();
    // The tool creates the output folder itself and names the image after the description, so
    // ui.atlas becomes ui.png.
    ASSERT_EQ(RunToolProgram(tool, {"pack", description, "-o", (root / "a").string()}).status, 0);
    ASSERT_EQ(RunToolProgram(tool, {"pack", description, "-o", (root / "b").string()}).status, 0);
    const std::vector<uint8_t> first = ReadBytes(root / "a" / "ui.png");
    // The encoded files are compared byte for byte, which is stricter than equal pixels.
    EXPECT_EQ(first, ReadBytes(root / "b" / "ui.png"));

    atlas::Image packed;
    std::string error;
    ASSERT_TRUE(atlas::DecodePng(first, packed, error)) << error;
    // Without a padding statement the padding is 1: 1 + 3 + 1 + 2 + 1 = 8 wide and 1 + 2 + 1 = 4
    // high. The marked pixel (2, 1) therefore ends up at (3, 2).
    EXPECT_EQ(packed.width, 8);
    EXPECT_EQ(packed.height, 4);
    // The picture is the taller entry: first, one pixel in.
    EXPECT_EQ(packed.At(3, 2)[0], 10);
    EXPECT_EQ(packed.At(3, 2)[3], 40);

    WriteText(root / "bad.atlas", "solid white 2 2 #FFFFFFFF\nsolid white 2 2 #FFFFFFFF\n");
    const std::string errors = (root / "errors.txt").string();
    const ToolRun failed = RunToolProgram(tool, {"pack", (root / "bad.atlas").string(), "-o", root.string()}, errors);
    // A faulty description gives status 1 and its message carries the path as passed to the tool.
    // The incomplete command line further down gives 2.
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.errors, (root / "bad.atlas").string() + ":2: a second entry named 'white'\n");
    EXPECT_EQ(RunToolProgram(tool, {"pack", description}, errors).status, 2) << "no output folder";
}

} // namespace
