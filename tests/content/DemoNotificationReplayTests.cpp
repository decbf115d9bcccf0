// The notification replay (tests/fixtures/platform/notifications.input) through
// bilm on the demo bundle: the demo's notification logger logs the push
// payload's and the local notification's alert bodies once each, in the
// frames the replay's lines make them arrive, and the marked frames are those
// of the same replay without its notification lines.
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

namespace
{
const std::string kFixtures = std::string(ORVEX_CONTENT_DIR) + "/../tests/fixtures/platform";
constexpr int kFrames = 100;
const char* const kMarks[] = {"notify-before", "notify-remote", "notify-local"};
// The frames the logger names: the engine's frame count, which runs three
// ahead of the replay's frame numbers, for the remote line's frame 40 and the
// local notification's, due 2 s (60 frames at the demo's 30 a second) after
// its line in frame 1 ran.
constexpr int kEngineFramesAhead = 3;
constexpr int kRemoteFrame = 40 + kEngineFramesAhead;
constexpr int kLocalFrame = 60 + kEngineFramesAhead;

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

// The replay without its notification lines, beside the same profile.
void WriteQuietReplay(const TemporaryFolder& folder)
{
    std::istringstream lines(ReadFile(kFixtures + "/notifications.input"));
    std::ofstream quiet(folder / "notifications.input");
    for (std::string line; std::getline(lines, line);)
        if (line.find(" standin notifications ") == std::string::npos)
            quiet << line << "\n";
    std::filesystem::copy_file(kFixtures + "/DeviceProfile.txt", folder / "DeviceProfile.txt");
}

class DemoNotificationReplay : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Bundle = std::make_unique<TemporaryFolder>();
        s_Failure = BuildDemoBundle(*s_Bundle / "Data");
        if (!s_Failure.empty())
            return;
        s_Quiet = std::make_unique<TemporaryFolder>();
        WriteQuietReplay(*s_Quiet);
        const std::string replays[] = {kFixtures + "/notifications.input", *s_Quiet / "notifications.input"};
        for (size_t index = 0; index < 2; ++index)
        {
            s_Runs[index] = std::make_unique<ReplayRun>();
            ReplayRun& play = *s_Runs[index];
            play.run = RunBilm(s_Bundle->Path(), play.home.Path(),
                               "--frames " + std::to_string(kFrames) + " --input '" + replays[index] +
                                   "' --screenshots '" + play.shots.Path() + "'",
                               300);
        }
    }
    static void TearDownTestSuite()
    {
        for (std::unique_ptr<ReplayRun>& play : s_Runs)
            play.reset();
        s_Quiet.reset();
        s_Bundle.reset();
    }

    void SetUp() override
    {
        ASSERT_EQ(s_Failure, "");
        for (const std::unique_ptr<ReplayRun>& play : s_Runs)
            ASSERT_EQ(play->run.status, 0) << play->run.output;
    }

    static const std::string& Output(size_t index) { return s_Runs[index]->run.output; }

    static inline std::unique_ptr<TemporaryFolder> s_Bundle;
    static inline std::unique_ptr<TemporaryFolder> s_Quiet;
    static inline std::string s_Failure;
    static inline std::unique_ptr<ReplayRun> s_Runs[2];
};

TEST_F(DemoNotificationReplay, EachNotificationIsLoggedOnceInTheFrameItArrives)
{
    const std::string& output = Output(0);
    EXPECT_EQ(CountLines(output, "NotificationLogger remote: hello"), 1) << output;
    EXPECT_EQ(CountLines(output, "NotificationLogger remote frame: " + std::to_string(kRemoteFrame)), 1) << output;
    EXPECT_EQ(CountLines(output, "NotificationLogger local: due"), 1);
    EXPECT_EQ(CountLines(output, "NotificationLogger local frame: " + std::to_string(kLocalFrame)), 1);
}

TEST_F(DemoNotificationReplay, WithoutTheNotificationLinesNothingIsLoggedAndTheMarkedFramesAreTheSame)
{
    EXPECT_EQ(Output(1).find("NotificationLogger"), std::string::npos) << Output(1);
    for (const char* mark : kMarks)
    {
        const std::string loud = MarkedFrame(s_Runs[0]->shots, mark);
        const std::string quiet = MarkedFrame(s_Runs[1]->shots, mark);
        ASSERT_FALSE(loud.empty()) << mark;
        ASSERT_FALSE(quiet.empty()) << mark;
        EXPECT_EQ(std::filesystem::path(loud).filename(), std::filesystem::path(quiet).filename()) << mark;
        EXPECT_TRUE(ReadFile(loud) == ReadFile(quiet)) << mark;
    }
}
} // namespace
