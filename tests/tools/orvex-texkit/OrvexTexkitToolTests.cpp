/*
 * Runs the texture tool as a program and judges it by its exit status, its error text and the PNG
 * files it writes. The rendered picture is compared with what the library computes directly for
 * the same graph, size and inputs, which ties the tool to the library texel by texel. The fixture
 * gives the tests a temporary folder for packages, pictures and error output. Most tests draw on
 * the content's own package of tiles, so its graphs and input names are part of what they expect.
 */
#include "platform/foundation/ImageCodec.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/ToolRun.h"
#include "tools/orvex-texkit/GraphRender.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace
{
const std::string kTiles = std::string(ORVEX_CONTENT_DIR) + "/procedural/tiles.tkg";

// Reads in binary mode because it serves for PNG files as well as for packages, and their bytes
// must come through unchanged. A file that can't be opened gives an empty string and no failure
// here.
std::string ReadText(const std::string& path)
{
    std::ifstream input(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
}

class OrvexTexkitTool : public ::testing::Test
{
protected:
    // The stream is a temporary and closes at the end of its statement, so the text is on disk
    // before the path is handed to the tool.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = Out(name);
        std::ofstream(path) << text;
        return path;
    }

    // Every run names the same file for its errors, so runs within a test must follow one another
    // and not overlap.
    ToolRun Run(const std::vector<std::string>& arguments)
    {
        return RunToolProgram(ORVEX_TEXKIT_TOOL, arguments, Out("errors.txt"));
    }

    std::string Out(const std::string& name) const { return m_Folder.Path() + "/" + name; }

    // A picture that can't be decoded is recorded as a failure, but the test goes on with whatever
    // the image holds. Callers that index into the pixels therefore check the size first.
    foundation::RgbaImage ReadPng(const std::string& path)
    {
        const std::string bytes = ReadText(path);
        foundation::RgbaImage image;
        EXPECT_TRUE(
            foundation::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image));
        return image;
    }

    TemporaryFolder m_Folder;
};
} // namespace

TEST_F(OrvexTexkitTool, RendersTheKitsComputationTopRowFirst)
{
    const ToolRun run =
        Run({"render", kTiles, "Checks", "--size", "16", "--set", "cells=2", "-o", Out("c.png")});
    ASSERT_EQ(run.status, 0) << run.errors;
    const foundation::RgbaImage image = ReadPng(Out("c.png"));
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 16);

    // The same request made directly to the library: the size is given as a power of two, so 4
    // stands for the 16 of the command line.
    texkit::GraphRenderRequest request;
    request.graph = "Checks";
    request.sizeLog2 = 4;
    request.inputs["cells"] = {2};
    texkit::GraphRenderResult result;
    std::string error;
    ASSERT_TRUE(texkit::RenderGraph(ReadText(kTiles), request, result, error)) << error;
    ASSERT_EQ(result.pixels.size(), 16u * 16u * 4u);
    // The library's rows run the other way up from the PNG's. Its first texel, at index 0, is
    // compared with the start of the picture's row 15, at index 15 * 16 * 4 = 960.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(image.rgba[static_cast<size_t>(((15 - y) * 16 + x) * 4 + c)],
                          result.pixels[static_cast<size_t>((y * 16 + x) * 4 + c)])
                    << x << "," << y;
    // Two cells a side: the texel one cell to the right is the other colour.
    EXPECT_NE(result.pixels[0], result.pixels[8 * 4]);
    // Two cells over 16 texels make each 8 wide, so texel 7 is the last one with the first cell's
    // colour.
    EXPECT_EQ(result.pixels[0], result.pixels[7 * 4]);
}

TEST_F(OrvexTexkitTool, ChecksPackagesAndRefusesWithFileAndLine)
{
    const std::string bad = Write("bad.tkg", "graph A\n  output 1 o\n  fill 1 1\nend\n");
    // The good package comes first and the errors are compared in full below, so it must add no
    // message of its own, and the bad one alone turns the status to 1.
    const ToolRun checked = Run({"check", kTiles, bad});
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.errors, bad + ":3: fill takes 4 values\n");
    EXPECT_EQ(Run({"check", kTiles}).status, 0);

    struct Case
    {
        std::vector<std::string> arguments;
        int status;
        std::string errors; // the message after the package's path, when status is 1
    };
    // Status 1 is for a request that is well formed but does not fit the package, such as an
    // unknown graph, output or input or the wrong number of values. Status 2 is for a command line
    // that is refused as such: a size of 12, which is no power of two, a size of 8192, a value
    // that is no number, a render without -o, or an unknown command.
    const std::vector<Case> cases = {
        {{"render", kTiles, "Nothing", "-o", Out("n.png")}, 1, ": no graph \"Nothing\"\n"},
        {{"render", kTiles, "Checks", "--output", "spec", "-o", Out("n.png")},
         1,
         ": graph \"Checks\" has no output \"spec\"\n"},
        {{"render", kTiles, "Checks", "--set", "tilt=1", "-o", Out("n.png")},
         1,
         ": graph \"Checks\" has no input \"tilt\"\n"},
        {{"render", kTiles, "Checks", "--set", "light=1,1", "-o", Out("n.png")},
         1,
         ": input \"light\" takes 4 values\n"},
        {{"render", kTiles, "Checks", "--size", "12", "-o", Out("n.png")}, 2, ""},
        {{"render", kTiles, "Checks", "--size", "8192", "-o", Out("n.png")}, 2, ""},
        {{"render", kTiles, "Checks", "--set", "cells=x", "-o", Out("n.png")}, 2, ""},
        {{"render", kTiles, "Checks"}, 2, ""},
        {{"paint", kTiles}, 2, ""},
    };
    for (const Case& c : cases)
    {
        const ToolRun run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[2] << " " << run.errors;
        // Only status 1 has its text compared, and then exactly, from the package's path to the
        // line break.
        if (c.status == 1)
        {
            EXPECT_EQ(run.errors, kTiles + c.errors);
        }
    }
}

TEST_F(OrvexTexkitTool, TheSeedChangesTheGrainAndTheSameSeedRepeatsIt)
{
    std::vector<std::vector<uint8_t>> grains;
    // The third seed repeats the first, so the grains can be compared for both a change and a
    // repeat.
    for (const char* seed : {"7", "8", "7"})
    {
        const ToolRun run = Run({"render", kTiles, "Grain", "--size", "32", "--set",
                                 std::string("$randomseed=") + seed, "-o", Out("g.png")});
        ASSERT_EQ(run.status, 0) << run.errors;
        // The picture is read before the next run, because every run writes to the same g.png.
        grains.push_back(ReadPng(Out("g.png")).rgba);
    }
    EXPECT_NE(grains[0], grains[1]);
    EXPECT_EQ(grains[0], grains[2]);
}
