// The main road as a newcomer starts it by hand: in the source folder, with
// the replay's path as typed there, neither ORVEX_DEVICE_PROFILE nor
// --bundle, and a fresh home. The DeviceProfile.txt beside the replay is the
// phone, so the frames have its 640 x 1136 pixels, the taps on the welcome
// popup and on the title's Play land, and the run is under way by frame 400.
#include "tests/content/DemoScene.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// The pause button's middle at the top right of the run's frame: its white
// square over the sky, there only while a run is shown.
constexpr int kPauseX = 575;
constexpr int kPauseY = 58;

TEST(FirstRun, TheMainRoadStartedByHandReachesTheRunOnTheReplaysPhone)
{
    TemporaryFolder home;
    TemporaryFolder shots;
    const std::string command = "cd '" ORVEX_CONTENT_DIR "/..' && env -u ORVEX_DEVICE_PROFILE HOME='" + home.Path() +
                                "' ORVEX_HOME='" + home.Path() + "' timeout --signal=KILL 600 '" BILM_EXECUTABLE
                                "' --headless --stepped --input content/replays/main-road.input --screenshots '" +
                                shots.Path() + "' --frames 401 2>&1";
    const ToolRun run = RunShellCommand(command);
    ASSERT_EQ(run.status, 0) << run.output;
    const Picture picture = ReadPicture(shots / "frame-00400-run.png");
    ASSERT_EQ(picture.width, 640) << "the replay's phone";
    ASSERT_EQ(picture.height, 1136);
    const Rgba8 pause = picture.At(kPauseX, kPauseY);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_GE(pause[channel], 235) << "the run's pause button, channel " << channel;
}
} // namespace
