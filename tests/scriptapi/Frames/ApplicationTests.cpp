/*
 * Calls the script-side Application and Debug classes inside a running player and checks the
 * answers against engine state, such as the pending screenshot and the build settings.
 */
#include "tests/support/FrameFixture.h"

#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/PlatformEntry/ScreenshotCapture.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using OrvexEngine::Application;
using OrvexEngine::Debug;

namespace
{

using ApplicationFromScripts = FrameFixture;

std::string Text(const brisol::Ref<brisol::String>& text)
{
    return brisol::StringToUTF8(text.Get());
}

TEST_F(ApplicationFromScripts, ThePlayersFactsReachScriptsThroughTheirNamedCalls)
{
    EXPECT_EQ(Application::get_platform(), 8);
    EXPECT_FALSE(Application::get_isEditor());
    EXPECT_TRUE(Application::get_isPlaying());
    const std::string dataPath = Text(Application::get_dataPath());
    // Checks just the ending, since the folder before it depends on the machine.
    EXPECT_TRUE(dataPath.ends_with("Data")) << dataPath;
    EXPECT_EQ(Text(Application::get_streamingAssetsPath()), dataPath + "/Raw");
    EXPECT_GE(Application::get_internetReachability(), 0);
    EXPECT_LE(Application::get_internetReachability(), 2);
}

TEST_F(ApplicationFromScripts, TheTargetFrameRateIsStoredAsGiven)
{
    Application::set_targetFrameRate(240);
    EXPECT_EQ(Application::get_targetFrameRate(), 240);
    // A negative rate comes back unchanged, so the setter neither clamps nor rejects it.
    Application::set_targetFrameRate(-7);
    EXPECT_EQ(Application::get_targetFrameRate(), -7);
}

TEST_F(ApplicationFromScripts, AScreenshotRequestWaitsForTheNextPresent)
{
    EXPECT_FALSE(IsScreenshotPending());
    Application::CaptureScreenshot(brisol::NewStringFromUTF8("shot.png"));
    EXPECT_TRUE(IsScreenshotPending());
    // Keeps what the capture logs out of the test's output.
    LogCapture quiet;
    CaptureScreenshotNow();
    // The writer has to finish before the test ends and the fixture is taken down.
    WaitForScreenshotWriter();
    EXPECT_FALSE(IsScreenshotPending());
}

TEST_F(ApplicationFromScripts, DebugBuildFollowsTheBuildSettingsAndDrawingDoesNothing)
{
    // With no build settings made by the test yet, the answer is false; it turns true once the
    // flag is set on the registered object.
    EXPECT_FALSE(Debug::get_isDebugBuild());
    BuildSettings* build = Make<BuildSettings>();
    SetManagerInTable(kBuildSettings, build);
    build->isDebugBuild = true;
    EXPECT_TRUE(Debug::get_isDebugBuild());
    Debug::DrawLine({0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
    Debug::Break();
}

} // namespace
