// The demo's spinning cube: an Animation turns it about y with a looping
// clip whose event at the start of every turn its logging script reports.
#include "tests/content/BilmRun.h"
#include "tests/content/DemoProbes.h"
#include "tests/content/DemoScene.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int kFrames = 120;

TEST(DemoSpinnerLayout, TheSpinnerTurnsInTheLowerRightClearOfTheOtherBoxes)
{
    DemoScene scene;
    std::string error;
    ASSERT_TRUE(ReadDemoScene(scene, error)) << error;
    ASSERT_EQ(scene.spinningBoxes.size(), 1u);
    const DemoScene::SpinningBox& spinner = scene.spinningBoxes[0];
    EXPECT_EQ(spinner.clip, "animations/spin.clip");
    const FramePoint centre =
        ProjectToFrame(scene.camera, spinner.box.placement.position, kFrameWidth, kFrameHeight);
    EXPECT_NEAR(centre.x / kFrameWidth, 0.8, 0.03);
    EXPECT_NEAR(centre.y / kFrameHeight, 0.7, 0.03);
    for (const DemoScene::Box& box : scene.boxes)
    {
        const Vec3 apart = box.placement.position - spinner.box.placement.position;
        EXPECT_GT(std::sqrt(Dot(apart, apart)), 1.0) << box.name;
    }
}

class DemoSpinnerRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        s_Shared->failure = BuildDemoBundle(s_Shared->bundle / "Data");
        if (!s_Shared->failure.empty())
            return;
        TemporaryFolder home;
        const ToolRun run = RunBilm(s_Shared->bundle.Path(), home.Path(),
                                    "--frames " + std::to_string(kFrames) + " --screenshots '" +
                                        s_Shared->shots.Path() + "'");
        if (run.status != 0)
            s_Shared->failure = "bilm failed: " + run.output;
        s_Shared->output = run.output;
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    void SetUp() override
    {
        ASSERT_EQ(s_Shared->failure, "");
        std::string error;
        ASSERT_TRUE(ReadDemoScene(scene, error)) << error;
        ASSERT_EQ(scene.spinningBoxes.size(), 1u);
    }

    // The clip's rotation `seconds` into it, as the clip builder samples it.
    static bool SampleSpinClip(double seconds, Rotation& rotation, std::string& error)
    {
        const std::string clipFile = std::string(ORVEX_CONTENT_DIR) + "/animations/spin.clip";
        const std::string baked = s_Shared->shots / "spin.baked";
        const ToolRun bake = RunShellCommand("'" ORVEX_CLIP_TOOL "' bake '" + clipFile + "' -o '" + baked + "' 2>&1");
        const ToolRun dump = RunShellCommand("'" ORVEX_CLIP_TOOL "' dump '" + baked + "' --at " +
                                             std::to_string(seconds) + " 2>&1");
        error = bake.output + dump.output;
        const size_t at = dump.output.find("    at ");
        const size_t open = dump.output.find('(', at);
        if (bake.status != 0 || dump.status != 0 || at == std::string::npos || open == std::string::npos)
            return false;
        double x = 0, y = 0, z = 0, w = 0;
        if (std::sscanf(dump.output.c_str() + open, "(%lf, %lf, %lf, %lf)", &x, &y, &z, &w) != 4)
            return false;
        const double length = std::sqrt(x * x + y * y + z * z + w * w);
        rotation = {x / length, y / length, z / length, w / length};
        return true;
    }

    static Picture Screenshot(int frame)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "frame-%05d.png", frame);
        return ReadPicture(s_Shared->shots / name);
    }

    struct Shared
    {
        TemporaryFolder bundle;
        TemporaryFolder shots;
        std::string failure;
        std::string output;
    };
    static inline std::unique_ptr<Shared> s_Shared;
    DemoScene scene;
};

TEST_F(DemoSpinnerRun, TheTurnEventIsLoggedOncePerCycle)
{
    std::vector<std::string> turns;
    std::istringstream output(s_Shared->output);
    for (std::string line; std::getline(output, line);)
        if (line.rfind("OnSpinTurn", 0) == 0)
            turns.push_back(line);
    // The stepped run's frames are 1/30 s apart: 120 of them hold the turns
    // starting at 0, 2 and 4 s.
    EXPECT_EQ(turns, (std::vector<std::string>(3, "OnSpinTurn turn: Spinner")));
}

// Frames a little past an eighth and five eighths of a turn (and the first
// again a cycle later), where the lit faces of a cube left unturned, turned
// the other way or a frame off would show other shades than the clip's pose
// gives them.
TEST_F(DemoSpinnerRun, TheCubeShowsTheClipsPoseAtTheFramesTime)
{
    constexpr double kFrameSeconds = 1.0 / 30.0;
    // The level loads, and its clip starts playing, one 1/60 s screen
    // refresh before the first frame: frame k shows the clip this far in.
    auto clipTimeOf = [&](int frame) { return std::fmod((frame + 0.5) * kFrameSeconds, 2.0); };
    for (const int frame : {8, 38, 68})
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Rotation pose;
        std::string error;
        ASSERT_TRUE(SampleSpinClip(clipTimeOf(frame), pose, error)) << error;
        // The probes of the cube alone, as a box of the scene at that pose.
        DemoScene turned = scene;
        turned.boxes = {scene.spinningBoxes[0].box};
        turned.boxes[0].placement.rotation = pose;
        const Picture shot = Screenshot(frame);
        ASSERT_EQ(shot.width, kFrameWidth);
        ExpectProbes(turned, shot, scene.spinningBoxes[0].box.name + " face", 2);
    }
}

} // namespace
