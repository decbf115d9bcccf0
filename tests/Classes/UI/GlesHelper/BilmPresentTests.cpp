// bilm on the demo bundle with the engine's OpenGL ES device: it starts
// through the entry points, the device presents into the main display's
// layer, and a device that cannot be made ends the start-up.
#include "tests/support/ContentBundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
ToolRun RunBilm(const std::string& environment, const std::string& arguments)
{
    return RunShellCommand(environment + " '" BILM_EXECUTABLE "' " + arguments + " 2>&1");
}

class BilmOnTheDemoBundle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const TestContent content(TestContent::Start::kDemo);
        const ToolRun build = content.Build(bundle / "Data");
        ASSERT_EQ(build.status, 0) << build.errors;
    }

    TemporaryFolder bundle;
    TemporaryFolder home;
};

TEST_F(BilmOnTheDemoBundle, PresentsThreeFramesThroughTheDeviceIntoTheLayer)
{
    const std::string shots = home / "shots";
    const ToolRun run = RunBilm("ORVEX_HOME='" + home.Path() + "'",
                                "--headless --stepped --frames 3 --bundle '" + bundle.Path() + "' --screenshots '" +
                                    shots + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("OPENGL LOG: Creating OpenGL ES"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
    size_t written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shots))
        written += entry.path().extension() == ".png" ? 1 : 0;
    EXPECT_GE(written, 3u);
}

TEST_F(BilmOnTheDemoBundle, WithoutAGraphicsDeviceTheStartUpEndsWithStatusOne)
{
    // Without its driver the platform makes no context: no rendering API, so no device.
    const ToolRun run = RunBilm("ORVEX_HOME='" + home.Path() + "' LIBGL_DRIVERS_PATH=/nonexistent",
                                "--headless --stepped --frames 3 --bundle '" + bundle.Path() + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("   gfx device intialization failed\n"), std::string::npos) << run.output;
}
} // namespace
