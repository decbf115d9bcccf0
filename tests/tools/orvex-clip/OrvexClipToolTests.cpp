/*
 * Runs the clip tool as a separate program on files in a temporary folder and checks its exit
 * status, output and error text. One test bakes a source into an asset and dumps that asset again,
 * so a value has to survive writing and reading to appear. The other covers failures: a mistake in
 * a source, a file that cannot be read and a file that is not a baked clip.
 */
#include "tests/support/TemporaryHome.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
class OrvexClipTool : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const std::string& text)
    {
        // The stream below is a temporary that closes at the end of its statement, so the text is
        // on disk before the tool is started.
        const std::string path = m_Folder.Path() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    ToolRun Run(const std::vector<std::string>& arguments)
    {
        return RunToolProgram(ORVEX_CLIP_TOOL, arguments, m_Folder.Path() + "/errors.txt");
    }

    std::string Out(const std::string& name) const { return m_Folder.Path() + "/" + name; }

    TemporaryFolder m_Folder;
};
} // namespace

TEST_F(OrvexClipTool, BakesAClipThatDumpsItsCurvesEventsAndSamples)
{
    const std::string source = Write("slide.clip", "wrap Repeat\n"
                                                   "curve position a\n"
                                                   "key 0 0 0 0\n"
                                                   "key 1 1 0 0\n"
                                                   "event 0.5 OnHalf int 3\n");
    // Both passes bake to the same asset and expect the same curves, events and samples;
    // compression may change only the header line.
    for (bool compressed : {false, true})
    {
        std::vector<std::string> bake = {"bake", source, "-o", Out("slide.asset")};
        if (compressed)
            bake.push_back("--compressed");
        ASSERT_EQ(Run(bake).status, 0);
        const ToolRun dump = Run({"dump", Out("slide.asset"), "--at", "0.5"});
        ASSERT_EQ(dump.status, 0) << dump.errors;
        // The source sets no sample rate, so the dump shows the default of 60. The range 0 1 comes
        // from the times of the two keys.
        EXPECT_NE(dump.output.find(std::string("clip \"slide\": range 0 1, wrap Repeat, sample rate 60") +
                                   (compressed ? ", compressed" : "") + ", legacy\n"),
                  std::string::npos)
            << dump.output;
        EXPECT_NE(dump.output.find("  position \"a\": 2 keys\n"), std::string::npos) << dump.output;
        EXPECT_NE(dump.output.find("    at 0.5: (0.5, 0, 0)\n"), std::string::npos) << dump.output;
        EXPECT_NE(dump.output.find("  event 0.5 OnHalf float 0 int 3 string \"\"\n"), std::string::npos)
            << dump.output;
    }
}

TEST_F(OrvexClipTool, ChecksEveryFileAndFailsWithFileAndLine)
{
    const std::string good = Write("good.clip", "curve scale \"\"\nkey 0 1 1 1\n");
    const std::string bad = Write("bad.clip", "# nothing yet\ncurve scale\n");
    // The faulty file stands between two good ones, and the exact comparison of the errors shows
    // that neither of those adds a message.
    const ToolRun run = Run({"check", good, bad, ORVEX_CONTENT_ANIMATIONS "/spin.clip"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, bad + ":2: curve scale takes PATH\n");
    EXPECT_EQ(Run({"check", good, ORVEX_CONTENT_ANIMATIONS "/spin.clip"}).status, 0);

    const ToolRun missing = Run({"bake", Out("none.clip"), "-o", Out("none.asset")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.errors, Out("none.clip") + ":0: cannot read the file\n");
    // This is the source text, not an asset baked from it.
    const ToolRun notAClip = Run({"dump", good});
    EXPECT_EQ(notAClip.status, 1);
}
