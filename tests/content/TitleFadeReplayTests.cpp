// The title as the main road leaves it: the replay content/replays/main-road.input
// up to the title's Play, on the built game bundle as a new player, with
// frames marked around the tap. Play fades the title's two buttons out over
// a second and a half while the run starts behind them; after that they are
// gone from the road.
#include "tests/content/DemoScene.h"
#include "tests/content/RoadRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// The sky of the run's camera (its solid background, 0.55, 0.75, 0.95).
constexpr Rgba8 kSky = {140, 191, 242, 255};
constexpr Rgba8 kPlayFill = {46, 184, 76, 255};
constexpr Rgba8 kMenusFill = {224, 160, 32, 255};
// Points of the two buttons, in pixels of the 640 x 1136 frames, that the
// sky lies behind from the title to the run's first seconds.
constexpr int kPlayX = 430, kPlayY = 800;
constexpr int kMenusX = 400, kMenusY = 1000;
constexpr int kFadeFrames = 90; // 1.5 s at 60 frames a second

bool Near(const Rgba8& pixel, const Rgba8& colour, int tolerance)
{
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(pixel[channel] - colour[channel]) > tolerance)
            return false;
    return true;
}

// How far along the way from the button's fill to the sky the pixel lies,
// -1 when its channels disagree (it is neither blend of the two).
float ShareTowardsSky(const Rgba8& pixel, const Rgba8& fill)
{
    float least = 2.0f, most = -2.0f;
    for (int channel = 0; channel < 3; ++channel)
    {
        const float span = float(kSky[channel]) - fill[channel];
        if (std::abs(span) < 20.0f)
            continue;
        const float share = (pixel[channel] - fill[channel]) / span;
        least = std::min(least, share);
        most = std::max(most, share);
    }
    return most - least <= 0.1f ? (least + most) / 2.0f : -1.0f;
}

class TitleFade : public ::testing::Test
{
protected:
    // The road's touches before its first run's frame, and this test's marks
    // before, during and after the fade that the title's Play starts.
    static void SetUpTestSuite()
    {
        std::ifstream road(kReplays + "/main-road.input");
        std::ostringstream touches;
        for (std::string line; std::getline(road, line);)
        {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream words(line);
            int frame = 0;
            std::string action;
            words >> frame >> action;
            if (action == "screenshot" && line.find(" run") != std::string::npos)
                break;
            if (action == "screenshot")
                continue;
            touches << line << "\n";
            if (line.find("touch up") != std::string::npos)
                s_Tap = frame;
        }
        s_Input = std::make_unique<TemporaryFolder>();
        const std::string input = s_Input->Path() + "/title.input";
        std::ofstream out(input);
        out << touches.str();
        for (const int offset : {-2, 9, 45, kFadeFrames + 9})
            out << s_Tap + offset << " screenshot f" << s_Tap + offset << "\n";
        out.close();
        s_Road = std::make_unique<RoadRun>();
        const std::string environment =
            "HOME='" + s_Road->home.Path() + "' ORVEX_DEVICE_PROFILE='" + kReplays + "/DeviceProfile.txt'";
        s_Road->run = RunBilm(ORVEX_BUILT_BUNDLE, s_Road->home.Path(),
                              "--frames " + std::to_string(s_Tap + kFadeFrames + 11) + " --input '" + input +
                                  "' --screenshots '" + s_Road->shots.Path() + "'",
                              600, environment);
    }
    static void TearDownTestSuite()
    {
        s_Road.reset();
        s_Input.reset();
    }

    static Picture Frame(int offset)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "frame-%05d-f%d.png", s_Tap + offset, s_Tap + offset);
        return ReadPicture(s_Road->shots / name);
    }

    static inline int s_Tap = 0;
    static inline std::unique_ptr<TemporaryFolder> s_Input;
    static inline std::unique_ptr<RoadRun> s_Road;
};

// Each button's pixel over the sky, frame by frame from the tap: its fill
// just before it; soon after the tap a little of the sky through it; half
// way through the fade mostly sky; and the sky alone once the fade is over.
TEST_F(TitleFade, PlayFadesBothButtonsIntoTheRunThenTheyAreGone)
{
    ASSERT_EQ(s_Road->run.status, 0) << s_Road->run.output;
    ASSERT_GT(s_Tap, 0) << "the road's tap on Play";
    const struct
    {
        const char* button;
        int x, y;
        Rgba8 fill;
    } buttons[] = {{"Play", kPlayX, kPlayY, kPlayFill}, {"Menus", kMenusX, kMenusY, kMenusFill}};
    const struct
    {
        int offset;
        float leastShare, mostShare; // of the way from the fill to the sky
        const char* when;
    } frames[] = {
        {-2, 0.0f, 0.03f, "before the tap"},
        {9, 0.05f, 0.5f, "soon after the tap"},
        {45, 0.6f, 0.98f, "half way through the fade"},
        {kFadeFrames + 9, 0.97f, 1.0f, "after the fade"},
    };
    for (const auto& frame : frames)
    {
        const Picture picture = Frame(frame.offset);
        ASSERT_EQ(picture.width, 640) << frame.when;
        ASSERT_EQ(picture.height, 1136) << frame.when;
        for (const auto& button : buttons)
        {
            const Rgba8 pixel = picture.At(button.x, button.y);
            const float share = Near(pixel, button.fill, 4) ? 0.0f
                                : Near(pixel, kSky, 4)      ? 1.0f
                                                            : ShareTowardsSky(pixel, button.fill);
            EXPECT_TRUE(share >= frame.leastShare && share <= frame.mostShare)
                << button.button << " " << frame.when << " (frame " << s_Tap + frame.offset << ") at ("
                << button.x << ", " << button.y << ") is " << int(pixel[0]) << ", " << int(pixel[1]) << ", "
                << int(pixel[2]) << ": " << share << " of the way to the sky";
        }
    }
}
} // namespace
