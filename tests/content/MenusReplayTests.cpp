// The menus through bilm as a new player meets them offline: the replay
// content/replays/menus.input on the built game bundle, a fresh home and
// the replay's own phone (MenusDeviceProfile.txt: no connection, a back
// key). Each tap lands on the fill of the button it is meant for, each
// screen it opens shows its page (the content list both of its pages, the
// store its power-up rows), the environment entry's download brings up the
// connection message, every label of menus.labels shows its English text,
// and a second fresh home plays the same frames to the byte.
#include "tests/content/DemoScene.h"
#include "tests/content/LabelReplay.h"
#include "tests/content/RoadRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

std::unique_ptr<RoadRun> PlayMenus()
{
    return PlayRoad(kReplays + "/menus.input", kReplays + "/MenusDeviceProfile.txt");
}

std::vector<std::string> TripleLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);)
        if (line.rfind("Analytics event triple", 0) == 0)
            lines.push_back(line);
    return lines;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool Near(const Rgba8& pixel, const Rgba8& colour, int tolerance)
{
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(pixel[channel] - colour[channel]) > tolerance)
            return false;
    return true;
}

class MenusReplay : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::future<std::unique_ptr<RoadRun>> second = std::async(std::launch::async, PlayMenus);
        s_First = PlayMenus();
        s_Second = second.get();
    }
    static void TearDownTestSuite()
    {
        s_First.reset();
        s_Second.reset();
    }

    static Picture Shot(const char* name) { return ReadPicture(s_First->shots / name); }

    static inline std::unique_ptr<RoadRun> s_First;
    static inline std::unique_ptr<RoadRun> s_Second;
};

// The log's navigation triples: the title opens the hub, each destination
// is opened from the hub and the back key leaves it for the hub again.
TEST_F(MenusReplay, TheReplayEndsAtItsTerminateAfterOpeningAndLeavingEachScreenWithNoException)
{
    const std::string& output = s_First->run.output;
    ASSERT_EQ(s_First->run.status, 0) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
    EXPECT_THAT(output, Not(HasSubstr("xception")));
    const char* const expected[] = {
        "a=Menus b=Title c=Menus$",
        "a=Options b=Hub c=Options$",
        "a=Options b=Tab c=About$",
        "a=Back b=ui\\.options\\.title c=Menu$",
        "a=Leaderboard b=Hub c=Leaderboard$",
        "a=Back b=[a-z.]+ c=Menu$",
        "a=Challenges b=Hub c=Challenges$",
        "a=Back b=[a-z.]+ c=Menu$",
        "a=Store b=Hub c=PowerUps$",
        "a=Back b=[a-z.]+ c=Menu$",
        "a=Content b=Hub c=Packs$",
        "a=Characters b=ContentTab c=Characters$",
        "a=ContentPacks b=ContentTab c=ContentPacks$",
    };
    const std::vector<std::string> lines = TripleLines(output);
    ASSERT_EQ(lines.size(), std::size(expected)) << output;
    for (size_t index = 0; index < lines.size(); ++index)
        EXPECT_THAT(lines[index], ContainsRegex(expected[index])) << "triple " << index;
}

// In the frame marked before each tap, the pixel under it (points x 2) has
// the fill of the button the tap is meant for, beside its caption.
TEST_F(MenusReplay, ThePixelUnderEachTapHasItsButtonsFill)
{
    const struct
    {
        const char* shot;
        int x, y; // the tap, in points
        Rgba8 fill;
        const char* button;
    } probes[] = {
        {"frame-00020-popup.png", 185, 324, {0x2A, 0x6B, 0xE0, 255}, "the welcome popup's close button"},
        {"frame-00110-title.png", 200, 484, {0xE0, 0xA0, 0x20, 255}, "the title's menus button"},
        {"frame-00200-hub-options.png", 250, 352, {0x21, 0x2F, 0x45, 255}, "the hub's options"},
        {"frame-00260-options.png", 270, 62, {0x21, 0x2F, 0x4D, 255}, "the options' about tab"},
        {"frame-00390-hub-leaderboard.png", 250, 292, {0x78, 0x61, 0x82, 255}, "the hub's leaderboard"},
        {"frame-00530-hub-challenges.png", 57, 232, {0x0B, 0x40, 0x36, 255}, "the hub's challenges"},
        {"frame-00670-hub-store.png", 57, 112, {0x0D, 0x3A, 0x82, 255}, "the hub's store"},
        {"frame-00740-store.png", 57, 62, {0x4A, 0x6A, 0x9A, 255}, "the store's power-ups tab"},
        {"frame-00880-hub-content.png", 250, 412, {0x16, 0x3A, 0x17, 255}, "the hub's content packs"},
        {"frame-00950-content.png", 260, 70, {0x1A, 0x25, 0x4D, 255}, "the content list's characters tab"},
        {"frame-01020-characters.png", 60, 70, {0x1A, 0x25, 0x4D, 255}, "the content list's packs tab"},
        {"frame-01090-packs.png", 262, 178, {0x0F, 0x3A, 0x82, 255}, "the environment entry's download button"},
    };
    for (const auto& probe : probes)
    {
        const Picture picture = Shot(probe.shot);
        ASSERT_EQ(picture.width, 640) << probe.shot;
        ASSERT_EQ(picture.height, 1136) << probe.shot;
        EXPECT_TRUE(Near(picture.At(probe.x * 2, probe.y * 2), probe.fill, 3)) << probe.button;
    }
}

// Each screen's frame shows its own page at a probe, where an earlier frame
// without that page (the hub, or the page the tap left) shows another
// colour; the connection message shows the message popup's fill over the
// packs.
TEST_F(MenusReplay, EachScreensFrameShowsItsPageFill)
{
    const struct
    {
        const char* shot;
        const char* before;
        int x, y; // pixels
        Rgba8 fill;
    } probes[] = {
        {"frame-00260-options.png", "frame-00200-hub-options.png", 100, 600, {0x25, 0x30, 0x3C, 255}},
        {"frame-00320-about.png", "frame-00200-hub-options.png", 100, 600, {0x25, 0x30, 0x3C, 255}},
        {"frame-00460-leaderboard.png", "frame-00390-hub-leaderboard.png", 320, 800, {0x09, 0x15, 0x2E, 255}},
        {"frame-00600-challenges.png", "frame-00530-hub-challenges.png", 70, 600, {0x28, 0x33, 0x4C, 255}},
        {"frame-00810-store-powerups.png", "frame-00670-hub-store.png", 320, 640, {0x33, 0x4C, 0x8C, 255}},
        {"frame-00950-content.png", "frame-00880-hub-content.png", 320, 800, {0x0D, 0x1B, 0x22, 255}},
        {"frame-01020-characters.png", "frame-00950-content.png", 320, 800, {0x13, 0x15, 0x1F, 255}},
        {"frame-01090-packs.png", "frame-01020-characters.png", 320, 800, {0x0D, 0x1B, 0x22, 255}},
        {"frame-01130-connection.png", "frame-01090-packs.png", 320, 590, {0xE0, 0x20, 0xE0, 255}},
    };
    for (const auto& probe : probes)
    {
        EXPECT_TRUE(Near(Shot(probe.shot).At(probe.x, probe.y), probe.fill, 3)) << probe.shot;
        EXPECT_FALSE(Near(Shot(probe.before).At(probe.x, probe.y), probe.fill, 3)) << probe.before;
    }
}

// The check scripts/run ends with: every row of menus.labels shows its text
// on its marked frame.
TEST_F(MenusReplay, EveryLabelOfTheMenusListShowsItsText)
{
    const ToolRun check = CheckReplayLabels(kReplays + "/menus.labels", s_First->shots.Path());
    EXPECT_EQ(check.status, 0) << check.errors;
}

// The same check over a copy of the content whose English table lacks the
// options' game tab caption: that row fails by its frame and label, and
// only it.
TEST_F(MenusReplay, TheMenusLabelCheckFailsWhenTheEnglishTableLacksOneListedKey)
{
    const TemporaryFolder content;
    std::filesystem::copy(std::string(ORVEX_CONTENT_DIR) + "/lang", content / "lang");
    std::filesystem::copy(std::string(ORVEX_CONTENT_DIR) + "/fonts", content / "fonts",
                          std::filesystem::copy_options::recursive);
    std::istringstream english(ReadBytes(content / "lang/English.lang"));
    std::ostringstream kept;
    for (std::string line; std::getline(english, line);)
        if (line.rfind("ui.options.tab.game ", 0) != 0)
            kept << line << "\n";
    std::ofstream(content / "lang/English.lang") << kept.str();
    const ToolRun check = CheckReplayLabels(kReplays + "/menus.labels", s_First->shots.Path(), content.Path());
    EXPECT_EQ(check.status, 1);
    EXPECT_THAT(check.errors, ContainsRegex("menus.labels:[0-9]+: frame frame-00260-options.png, label "
                                            "ui.options.tab.game \\(English\\): the English table has no text "
                                            "for the key"));
    std::istringstream messages(check.errors);
    int failing = 0;
    for (std::string line; std::getline(messages, line);)
        failing += line.find(": frame ") != std::string::npos;
    EXPECT_EQ(failing, 1) << check.errors;
}

// Every frame the replay marks is written, in both homes to the byte.
TEST_F(MenusReplay, ASecondFreshHomeGivesTheSameScreenshots)
{
    ASSERT_EQ(s_Second->run.status, 0);
    std::istringstream replay(ReadBytes(kReplays + "/menus.input"));
    size_t marks = 0;
    for (std::string line; std::getline(replay, line);)
        marks += line.find(" screenshot ") != std::string::npos;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(s_First->shots.Path()))
        names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), marks);
    for (const std::string& name : names)
        EXPECT_TRUE(ReadBytes(s_First->shots / name) == ReadBytes(s_Second->shots / name)) << name;
}
} // namespace
