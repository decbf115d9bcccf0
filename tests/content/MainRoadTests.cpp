// The main road through bilm as a new player meets it: the replay
// content/replays/main-road.input on the built game bundle, a fresh home
// and the replay's device profile. The welcome popup's close button, the
// title's Play and the game-over screen's play-again are tapped where their
// fills are drawn; the first run is the tutorial, which the road passes and
// which then dies as an ordinary run at the next wall; the revive prompt
// runs out, play-again starts a second run after the ad wait, which dies
// too; a second fresh home plays the same road to the byte.
#include "platform/foundation/UserDefaults.h"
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
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

std::unique_ptr<RoadRun> PlayMainRoad()
{
    return PlayRoad(kReplays + "/main-road.input");
}

std::vector<std::string> AnalyticsLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);)
        if (line.rfind("Analytics event", 0) == 0)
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

// The pause button's middle at the top right of the 640 x 1136 frame: its
// white square over the sky.
constexpr int kPauseX = 575;
constexpr int kPauseY = 58;
constexpr Rgba8 kWhite = {255, 255, 255, 255};
// The revive prompt's bar near its left end, which stays while it shrinks.
constexpr int kReviveBarX = 160;
constexpr int kReviveBarY = 550;
constexpr Rgba8 kReviveBarFill = {255, 204, 25, 255};
// The game-over screen's play-again button, in the frame's middle, right of
// its caption.
constexpr int kPlayAgainX = 420;
constexpr int kPlayAgainY = 568;
constexpr Rgba8 kPlayAgainFill = {0xD8, 0x34, 0x3C, 255};

class MainRoad : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The two fresh homes play at once: a road takes minutes.
        std::future<std::unique_ptr<RoadRun>> second = std::async(std::launch::async, PlayMainRoad);
        s_First = PlayMainRoad();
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

int DistanceOf(const std::string& deathLine)
{
    const std::string key = "distance=";
    return std::atoi(deathLine.c_str() + deathLine.find(key) + key.size());
}

TEST_F(MainRoad, TheRoadEndsAtItsTerminateWithTwoRunsAndTheirDeathsLoggedInOrderAndNoException)
{
    const std::string& output = s_First->run.output;
    ASSERT_EQ(s_First->run.status, 0) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
    std::vector<std::string> lines;
    for (const std::string& line : AnalyticsLines(output))
        if (line.find("action=Objective") == std::string::npos)
            lines.push_back(line);
    // Each run's start is logged; its end logs the seconds it lasted, its
    // death, where it was run and with whom, and the player's profile before
    // play-again comes up.
    ASSERT_EQ(lines.size(), 12u) << output;
    EXPECT_THAT(lines[0], HasSubstr("a=Play b=Title c=Play"));
    EXPECT_THAT(lines[1], ContainsRegex("^Analytics event RunStart player=[0-9]+$"));
    EXPECT_THAT(lines[2], ContainsRegex("elapsed .* timer=run seconds=[0-9]+$"));
    EXPECT_THAT(lines[3], ContainsRegex("Death cause=[A-Za-z]+ distance=[0-9]+"));
    EXPECT_THAT(lines[4], ContainsRegex("^Analytics event RunPlace place=[A-Za-z]+/[a-z.]+$"));
    EXPECT_THAT(lines[5], ContainsRegex("Analytics event profile .* score=[0-9]+"));
    EXPECT_THAT(lines[6], HasSubstr("a=GameOver b=PlayAgain c=GameOver"));
    EXPECT_THAT(lines[7], ContainsRegex("^Analytics event RunStart player=[0-9]+$"));
    EXPECT_THAT(lines[8], ContainsRegex("elapsed .* timer=run seconds=[0-9]+$"));
    EXPECT_THAT(lines[9], ContainsRegex("Death cause=[A-Za-z]+ distance=[0-9]+"));
    EXPECT_THAT(lines[10], ContainsRegex("^Analytics event RunPlace place=[A-Za-z]+/[a-z.]+$"));
    EXPECT_THAT(lines[11], ContainsRegex("Analytics event profile .* score=[0-9]+"));
    // The first run's death comes after the tutorial, whose end sets the
    // distance to 29: no step's failure ends a run.
    EXPECT_GT(DistanceOf(lines[3]), 29);
    // The play-again asks for the launch ad, whose request fails at once
    // (the bundle names no ad server): the second run starts on the failure,
    // without waiting out the ad's time.
    const size_t playAgain = output.find("b=PlayAgain");
    const size_t adFailed = output.find("The pre-run ad failed to load");
    ASSERT_NE(adFailed, std::string::npos);
    EXPECT_LT(playAgain, adFailed);
    EXPECT_LT(adFailed, output.rfind("Analytics event Death"));
    EXPECT_THAT(output, Not(HasSubstr("did not answer in time")));
    EXPECT_THAT(output, Not(HasSubstr("xception")));
}

// In the frame marked before each tap, the pixel under it (points x 2) has
// the fill of the button the tap is meant for (the taps fall beside the
// buttons' captions).
TEST_F(MainRoad, ThePixelUnderEachTapHasItsButtonsFill)
{
    const struct
    {
        const char* shot;
        int x, y; // the tap, in points
        Rgba8 fill;
        const char* button;
    } probes[] = {
        {"frame-00020-popup.png", 185, 324, {0x2A, 0x6B, 0xE0, 255}, "the welcome popup's close button"},
        {"frame-00110-title.png", 200, 420, {0x2E, 0xB8, 0x4C, 255}, "the title's Play"},
        {"frame-11133-summary.png", 210, 284, kPlayAgainFill, "the game-over screen's play-again"},
    };
    for (const auto& probe : probes)
    {
        const Picture picture = Shot(probe.shot);
        ASSERT_EQ(picture.width, 640) << probe.shot;
        ASSERT_EQ(picture.height, 1136) << probe.shot;
        EXPECT_TRUE(Near(picture.At(probe.x * 2, probe.y * 2), probe.fill, 3)) << probe.button;
    }
}

// The runs' frames show the HUD's pause button; the menus' do not, nor do
// the deaths' frames, where the revive prompt's bar runs instead; the
// game-over screen's level page, while its missions' results play, has no
// play-again in the middle yet; its summary does.
TEST_F(MainRoad, TheRunFramesShowThePauseButtonTheRevivePromptItsBarAndGameOverPlayAgain)
{
    const struct
    {
        const char* shot;
        bool pauseShown;
        bool reviveBarShown;
        bool playAgainShown;
    } frames[] = {{"frame-00020-popup.png", false, false, false},
                  {"frame-00110-title.png", false, false, false},
                  {"frame-00400-run.png", true, false, false},
                  {"frame-10729-death.png", false, true, false},
                  {"frame-10993-gameover.png", false, false, false},
                  {"frame-11133-summary.png", false, false, true},
                  {"frame-11433-rerun.png", true, false, false},
                  {"frame-11869-redeath.png", false, true, false},
                  {"frame-12139-regameover.png", false, false, false},
                  {"frame-12409-resummary.png", false, false, true}};
    for (const auto& frame : frames)
    {
        const Picture picture = Shot(frame.shot);
        ASSERT_GT(picture.width, kPauseX) << frame.shot;
        EXPECT_EQ(Near(picture.At(kPauseX, kPauseY), kWhite, 20), frame.pauseShown) << frame.shot;
        EXPECT_EQ(Near(picture.At(kReviveBarX, kReviveBarY), kReviveBarFill, 3), frame.reviveBarShown) << frame.shot;
        EXPECT_EQ(Near(picture.At(kPlayAgainX, kPlayAgainY), kPlayAgainFill, 3), frame.playAgainShown) << frame.shot;
    }
}

// The check scripts/run ends with: every row of main-road.labels shows its
// text on its marked frame.
TEST_F(MainRoad, EveryLabelOfTheRoadsListShowsItsText)
{
    const ToolRun check = CheckReplayLabels(kReplays + "/main-road.labels", s_First->shots.Path());
    EXPECT_EQ(check.status, 0) << check.errors;
}

// The same check over a copy of the content whose English table lacks the
// title's Play: that row fails by its frame and label, and only it.
TEST_F(MainRoad, TheRoadsLabelCheckFailsWhenTheEnglishTableLacksOneListedKey)
{
    const TemporaryFolder content;
    std::filesystem::copy(std::string(ORVEX_CONTENT_DIR) + "/lang", content / "lang");
    std::filesystem::copy(std::string(ORVEX_CONTENT_DIR) + "/fonts", content / "fonts",
                          std::filesystem::copy_options::recursive);
    std::istringstream english(ReadBytes(content / "lang/English.lang"));
    std::ostringstream kept;
    for (std::string line; std::getline(english, line);)
        if (line.rfind("menu.play ", 0) != 0)
            kept << line << "\n";
    std::ofstream(content / "lang/English.lang") << kept.str();
    const ToolRun check = CheckReplayLabels(kReplays + "/main-road.labels", s_First->shots.Path(), content.Path());
    EXPECT_EQ(check.status, 1);
    EXPECT_THAT(check.errors, ContainsRegex("main-road.labels:[0-9]+: frame frame-00110-title.png, label menu.play "
                                            "\\(English\\): the English table has no text for the key"));
    std::istringstream messages(check.errors);
    int failing = 0;
    for (std::string line; std::getline(messages, line);)
        failing += line.find(": frame ") != std::string::npos;
    EXPECT_EQ(failing, 1) << check.errors;
}

// A fresh home's first run is the tutorial; the road passes it, and its end
// is stored with the player's preferences, so the second run is an ordinary
// one.
TEST_F(MainRoad, TheFirstRunIsTheTutorialAndTheRoadPassesIt)
{
    foundation::UserDefaults preferences(s_First->home / "Library/Preferences/com.orvex.bilm.defaults");
    const std::optional<foundation::Value> state = preferences.ObjectForKey("tutorial.state");
    ASSERT_TRUE(state.has_value());
    ASSERT_NE(state->As<foundation::Number>(), nullptr);
    EXPECT_EQ(state->As<foundation::Number>()->AsInteger(), 2);
}

TEST_F(MainRoad, ASecondFreshHomeGivesTheSameAnalyticsLinesAndTheSameScreenshots)
{
    ASSERT_EQ(s_Second->run.status, 0);
    EXPECT_EQ(AnalyticsLines(s_Second->run.output), AnalyticsLines(s_First->run.output));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(s_First->shots.Path()))
        names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 11u);
    for (const std::string& name : names)
        EXPECT_TRUE(ReadBytes(s_First->shots / name) == ReadBytes(s_Second->shots / name)) << name;
}
} // namespace
