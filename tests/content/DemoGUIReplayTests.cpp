// The demo's GUI replay (tests/fixtures/demo/gui.input) through bilm, played
// twice on the demo bundle: the crate's mouse messages log once each, for
// its tap alone, and the marked frames repeat byte for byte.
#include "tests/content/BilmRun.h"
#include "tests/content/DemoScene.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

const std::string kReplay = TestContent::DemoSceneFolder() + "/gui.input";
constexpr int kFrames = 170;
const char* const kMarks[] = {"gui-start",  "gui-button-once", "gui-button-twice",
                              "gui-beside", "gui-crate",       "gui-scrolled"};

struct ReplayRun
{
    TemporaryFolder home;
    TemporaryFolder shots;
    ToolRun run;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The console lines that are exactly `line`.
int CountLines(const std::string& output, const std::string& line)
{
    std::istringstream lines(output);
    int count = 0;
    for (std::string text; std::getline(lines, text);)
        count += text == line ? 1 : 0;
    return count;
}

std::string MarkedFrame(const TemporaryFolder& shots, const std::string& mark)
{
    for (const auto& entry : std::filesystem::directory_iterator(shots.Path()))
    {
        const std::string name = entry.path().filename().string();
        if (name.size() > mark.size() + 4 &&
            name.compare(name.size() - mark.size() - 4, mark.size(), mark) == 0)
            return entry.path().string();
    }
    return "";
}

class DemoGUIReplay : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Bundle = std::make_unique<TemporaryFolder>();
        s_Failure = BuildDemoBundle(*s_Bundle / "Data");
        if (!s_Failure.empty())
            return;
        for (std::unique_ptr<ReplayRun>& play : s_Runs)
        {
            play = std::make_unique<ReplayRun>();
            play->run = RunBilm(s_Bundle->Path(), play->home.Path(),
                                "--frames " + std::to_string(kFrames) + " --input '" + kReplay +
                                    "' --screenshots '" + play->shots.Path() + "'",
                                300);
        }
    }
    static void TearDownTestSuite()
    {
        for (std::unique_ptr<ReplayRun>& play : s_Runs)
            play.reset();
        s_Bundle.reset();
    }

    void SetUp() override
    {
        ASSERT_EQ(s_Failure, "");
        for (const std::unique_ptr<ReplayRun>& play : s_Runs)
            ASSERT_EQ(play->run.status, 0) << play->run.output;
    }

    static const ReplayRun& First() { return *s_Runs[0]; }

    static inline std::unique_ptr<TemporaryFolder> s_Bundle;
    static inline std::string s_Failure;
    static inline std::unique_ptr<ReplayRun> s_Runs[2];
};

TEST_F(DemoGUIReplay, TheCrateLogsItsPressAndReleaseOnceForItsOwnTap)
{
    EXPECT_EQ(CountLines(First().run.output, "GUIDemoPanel: crate pressed"), 1) << First().run.output;
    EXPECT_EQ(CountLines(First().run.output, "GUIDemoPanel: crate released"), 1);
}

TEST_F(DemoGUIReplay, TheMarkedFramesRepeatByteForByte)
{
    for (const char* mark : kMarks)
    {
        const std::string first = MarkedFrame(s_Runs[0]->shots, mark);
        const std::string second = MarkedFrame(s_Runs[1]->shots, mark);
        ASSERT_NE(first, "") << mark;
        ASSERT_NE(second, "") << mark;
        const std::string bytes = ReadFile(first);
        EXPECT_FALSE(bytes.empty()) << mark;
        EXPECT_TRUE(bytes == ReadFile(second)) << mark;
    }
}

// The demo's managers are the game's but for the switch of mouse messages,
// which the game's build leaves off.
TEST(DemoManagers, AreTheGamesWithMouseMessagesOn)
{
    const auto withoutComments = [](const std::string& path, bool& mouseMessages)
    {
        std::ifstream file(path);
        std::string kept;
        mouseMessages = false;
        for (std::string line; std::getline(file, line);)
        {
            const size_t start = line.find_first_not_of(' ');
            if (start != std::string::npos && line[start] == '#')
                continue;
            if (line == "  usesOnMouseEvents: true")
            {
                mouseMessages = true;
                continue;
            }
            kept += line + "\n";
        }
        return kept;
    };
    bool gameMouseMessages = true;
    bool demoMouseMessages = false;
    const std::string game =
        withoutComments(std::string(ORVEX_CONTENT_DIR) + "/globalgamemanagers.objects", gameMouseMessages);
    const std::string demo =
        withoutComments(TestContent::DemoSceneFolder() + "/globalgamemanagers.objects", demoMouseMessages);
    EXPECT_FALSE(gameMouseMessages);
    EXPECT_TRUE(demoMouseMessages);
    EXPECT_EQ(demo, game);
}

} // namespace
