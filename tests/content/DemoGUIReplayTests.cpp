// The demo's GUI replay (tests/fixtures/demo/gui.input) through bilm, played
// twice on the demo bundle: the button logs its two taps, the crate's mouse
// messages log once each, for its tap alone; the marked frames show the
// button's face and the label's text in the built-in skin's colours, the
// list's rows inside its scroll area alone, and repeat byte for byte.
#include "game/demo/GUIDemoPanel.h"
#include "tests/content/BilmRun.h"
#include "tests/content/DemoScene.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

const std::string kReplay = TestContent::DemoSceneFolder() + "/gui.input";
// Passed to bilm as --frames. The run has to last past the replay's last mark, or MarkedFrame
// finds no file for it.
constexpr int kFrames = 170;
// Each name is the tail of a screenshot's file name, just before the extension, and has to match
// what the replay marks.
const char* const kMarks[] = {"gui-start",  "gui-button-once", "gui-button-twice",
                              "gui-beside", "gui-crate",       "gui-scrolled"};

// Each play gets a home of its own, so the second starts without anything the first left there.
// The folders live as long as the suite because the tests read the screenshots later.
struct ReplayRun
{
    TemporaryFolder home;
    TemporaryFolder shots;
    ToolRun run;
};

// A file that can't be opened gives an empty string, not an error, so callers comparing two files
// must rule out empty content themselves.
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

// Finds the screenshot whose name ends in the mark and a four-character extension, or returns ""
// when there is none. For "gui-crate" and a name such as "x-gui-crate.png", 15 characters long,
// the comparison starts at 15 - 9 - 4 = 2. The size test comes first because the unsigned
// subtraction would wrap on a shorter name.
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

// The built-in skin's colours (content/textures/GameSkin, content/orvex
// default resources.objects): the button face's fill and the text.
constexpr Rgba8 kButtonFill = {0x3f, 0x6e, 0x9e, 0xff};
constexpr Rgba8 kTextColour = {230, 237, 245, 0xff};

// GUI pixels and frame pixels are one: the screen is the frame.
struct PixelBox
{
    int left, top, right, bottom; // right and bottom outside
};

// The far edges are summed as floats before truncation: x 10.5 and width 20 with inset 4 give left
// 14 and right 26. An inset too large for the rectangle leaves a box in which CountNear counts
// nothing.
PixelBox Inside(const OrvexEngine::Rect& rect, int inset)
{
    return {static_cast<int>(rect.x) + inset, static_cast<int>(rect.y) + inset,
            static_cast<int>(rect.x + rect.width) - inset, static_cast<int>(rect.y + rect.height) - inset};
}

// The pixels of the box within `tolerance` of `colour` on every channel.
int CountNear(const Picture& picture, const PixelBox& box, const Rgba8& colour, int tolerance)
{
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
        {
            const Rgba8 pixel = picture.At(x, y);
            bool near = true;
            // Alpha is left out: only red, green and blue have to match.
            for (size_t channel = 0; channel < 3; ++channel)
                near = near && std::abs(int(pixel[channel]) - int(colour[channel])) <= tolerance;
            count += near ? 1 : 0;
        }
    return count;
}

class DemoGUIReplay : public ::testing::Test
{
protected:
    // Builds the bundle once and plays it twice, so the two runs differ in nothing but their home
    // and screenshot folders. When the build fails, s_Runs stays empty.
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
        // Has to come before the loop: after a failed build the runs are null, and this assertion
        // leaves SetUp before they are dereferenced. A fatal failure here also keeps the test body
        // from running.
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

TEST_F(DemoGUIReplay, TheButtonLogsItsTwoTapsAndNothingElse)
{
    EXPECT_EQ(CountLines(First().run.output, "GUIDemoPanel: button pressed"), 2) << First().run.output;
}

TEST_F(DemoGUIReplay, TheButtonShowsItsFaceAndTheLabelItsText)
{
    using Game::GUIDemoPanel;
    for (const char* mark : kMarks)
    {
        const Picture frame = ReadPicture(MarkedFrame(First().shots, mark));
        ASSERT_EQ(frame.width, 750) << mark;
        // The inset keeps the button's edge out of the count. Half the area is enough, since the
        // caption's glyphs cover part of the fill.
        const PixelBox button = Inside(GUIDemoPanel::kButton, 4);
        const int buttonArea = (button.right - button.left) * (button.bottom - button.top);
        EXPECT_GT(CountNear(frame, button, kButtonFill, 6), buttonArea / 2) << mark;
        // The tolerance is wider than for the flat fill because smoothed glyph edges blend with
        // what lies behind them.
        EXPECT_GT(CountNear(frame, Inside(GUIDemoPanel::kLabel, 0), kTextColour, 24), 10) << mark;
    }
}

// Drawn unclipped, the rows would run on from the list's top edge up to the
// panel's and from its bottom edge down past the box.
TEST_F(DemoGUIReplay, TheListsRowsShowInsideItsScrollAreaAlone)
{
    using Game::GUIDemoPanel;
    const OrvexEngine::Rect list = GUIDemoPanel::kList;
    const int left = static_cast<int>(list.x) + 4;
    const int right = static_cast<int>(list.x + list.width) - 4;
    const PixelBox above = {left, 0, right, static_cast<int>(list.y)};
    const PixelBox below = {left, static_cast<int>(list.y + list.height), right, 260};
    for (const char* mark : {"gui-beside", "gui-scrolled"})
    {
        const Picture frame = ReadPicture(MarkedFrame(First().shots, mark));
        ASSERT_EQ(frame.width, 750) << mark;
        EXPECT_GT(CountNear(frame, Inside(list, 2), kTextColour, 24), 10) << mark << ": rows inside";
        // The wide tolerance makes a count of zero stricter: even text blended well away from its
        // full colour counts as spilled.
        EXPECT_EQ(CountNear(frame, above, kTextColour, 60), 0) << mark << ": above the list";
        EXPECT_EQ(CountNear(frame, below, kTextColour, 60), 0) << mark << ": below the list";
    }
    const Picture before = ReadPicture(MarkedFrame(First().shots, "gui-beside"));
    const Picture after = ReadPicture(MarkedFrame(First().shots, "gui-scrolled"));
    // Guards the checks above: had the drag done nothing, the second mark would only repeat the
    // first. One differing pixel is enough.
    int moved = 0;
    const PixelBox inside = Inside(list, 2);
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x)
            moved += before.At(x, y) == after.At(x, y) ? 0 : 1;
    EXPECT_GT(moved, 0) << "the drag moved the list";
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
        // Two unreadable files would both read as empty and pass as equal.
        EXPECT_FALSE(bytes.empty()) << mark;
        // Compared inside EXPECT_TRUE so that a failure doesn't print two whole images.
        EXPECT_TRUE(bytes == ReadFile(second)) << mark;
    }
}

// The demo's managers are the game's but for the switch of mouse messages,
// which the game's build leaves off.
TEST(DemoManagers, AreTheGamesWithMouseMessagesOn)
{
    // Returns the file without its comment lines and without the line that turns mouse messages
    // on, which it reports through the flag instead. Blank lines are kept.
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
            // Matches this exact spelling and indentation. A line saying false stays in the text
            // and would break the final equality, so the game's file has to leave the setting out.
            if (line == "  usesOnMouseEvents: true")
            {
                mouseMessages = true;
                continue;
            }
            kept += line + "\n";
        }
        return kept;
    };
    // Both flags start at the value that fails the test, though the lambda overwrites them on
    // entry.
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
