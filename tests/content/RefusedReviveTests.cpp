// A revive the player cannot pay, on the built game bundle: the main road to
// its first death (a new player has no gems, a revive costs one), then a
// tap on the revive prompt's revive button. The pause screen comes up over
// the run with its way back; a tap on its Resume reopens the prompt with a
// full bar, the bar runs out and the run ends on the game-over screen,
// whose level page plays the missions' results before the summary tallies
// and commits the run's results. The phone has no back key: Resume is the only way
// on.
#include "tests/content/DemoScene.h"
#include "tests/content/RoadRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

// The main road's lines up to its first death's mark, then the refused
// revive, frames counted from that mark.
std::string RefusedReviveInput(const std::string& path)
{
    std::ifstream road(kReplays + "/main-road.input");
    std::ofstream input(path);
    long death = -1;
    for (std::string line; death < 0 && std::getline(road, line);)
    {
        if (line.empty() || line[0] == '#')
            continue;
        input << line << '\n';
        if (line.find(" screenshot death") != std::string::npos)
            death = std::atol(line.c_str());
    }
    const struct
    {
        long after;
        const char* what;
    } lines[] = {{24, "touch down 160 334"},  {25, "touch up 160 334"},  {34, "screenshot refused"},
                 {54, "touch down 115 275"},  {55, "touch up 115 275"},  {58, "screenshot reopened"},
                 {654, "screenshot gameover"}, {674, "terminate"}};
    for (const auto& line : lines)
        input << death + line.after << ' ' << line.what << '\n';
    return path;
}

bool Near(const Rgba8& pixel, const Rgba8& colour)
{
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(pixel[channel] - colour[channel]) > 3)
            return false;
    return true;
}

std::string FileNamed(const std::filesystem::path& folder, const std::string& label)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find("-" + label + ".png") != std::string::npos)
            return entry.path().string();
    return "";
}

class RefusedRevive : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Input = std::make_unique<TemporaryFolder>();
        s_Road = PlayRoad(RefusedReviveInput(s_Input->Path() + "/refused-revive.input"));
    }
    static void TearDownTestSuite()
    {
        s_Road.reset();
        s_Input.reset();
    }

    static Picture Shot(const char* label) { return ReadPicture(FileNamed(s_Road->shots.Path(), label)); }

    static inline std::unique_ptr<TemporaryFolder> s_Input;
    static inline std::unique_ptr<RoadRun> s_Road;
};

TEST_F(RefusedRevive, TheRunEndsAfterTheRefusedReviveWithItsResultsCommitted)
{
    const std::string& output = s_Road->run.output;
    ASSERT_EQ(s_Road->run.status, 0) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
    const size_t death = output.find("Analytics event Death");
    ASSERT_NE(death, std::string::npos) << output;
    // The summary's tally reports the run's end with the player's profile.
    const size_t profile = output.find("Analytics event profile", death);
    ASSERT_NE(profile, std::string::npos) << output.substr(death);
    EXPECT_THAT(output.substr(profile), ContainsRegex("^Analytics event profile .* gems=0 score=[0-9]+"));
    EXPECT_THAT(output, Not(HasSubstr("xception")));
}

// Points x 2 give the frame's pixels.
TEST_F(RefusedRevive, ThePausePageOffersResumeWhichReopensAFullBarAndTheBarsEndShowsGameOver)
{
    constexpr Rgba8 kResumeFill = {76, 178, 229, 255};
    constexpr Rgba8 kReviveBarFill = {255, 204, 25, 255};
    constexpr Rgba8 kPlayAgainFill = {0xD8, 0x34, 0x3C, 255};
    const struct
    {
        const char* shot;
        int x, y;
        Rgba8 fill;
        const char* what;
    } probes[] = {
        {"refused", 230, 550, kResumeFill, "the pause page's Resume under the tap"},
        // The bar's right end shows only while the bar is nearly full.
        {"reopened", 470, 550, kReviveBarFill, "the reopened prompt's bar at its right end"},
        {"gameover", 420, 568, kPlayAgainFill, "the game-over screen's play-again, right of its caption"},
    };
    for (const auto& probe : probes)
    {
        const Picture picture = Shot(probe.shot);
        ASSERT_EQ(picture.width, 640) << probe.shot;
        EXPECT_TRUE(Near(picture.At(probe.x, probe.y), probe.fill)) << probe.what;
    }
}
} // namespace
