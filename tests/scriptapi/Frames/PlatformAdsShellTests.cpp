// A shell banner over the real player: the user's action inside the
// application pauses the player, its end resumes it, and the script event
// fires on the next frame, raising nothing when no script listens.
#include "tests/support/FrameFixture.h"
#include "tests/support/LogCapture.h"

#include "Classes/UI/OrvexADBanner.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "platform/brisol/Closure.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/platformads/PlatformAdsControl.h"
#include "scriptapi/ADBannerView.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace iOS = OrvexEngine::iOS;

// Puts a real banner wrapper on a stepped run loop, so a test decides when the ad control answers
// (TakeTurns) and when scripts hear of it (Frame).
class PlatformAdsOnThePlayer : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        FrameFixture::SetUp();
        // The player pauses only once the build's settings are in.
        SetManagerInTable(kBuildSettings, Make<BuildSettings>());
        // The loop must be stepped before any banner exists, so that queued answers wait for
        // TakeTurns.
        foundation::RunLoop::Main().SetStepped(true);
        platformads::RegisterPlatformAdsControl();
        parent->SetFrame({0, 0, 320, 480});
    }
    void TearDown() override
    {
        // Work still queued runs first, while the ad control is registered and the loop is
        // stepped. The player is then resumed by hand, because a test that stopped between "tap"
        // and "finish" would leave it paused for the next one.
        TakeTurns();
        SetPlayerPaused(false);
        foundation::RegisterStandInControl("platformads", nullptr);
        foundation::RunLoop::Main().SetStepped(false);
        FrameFixture::TearDown();
    }
    // Runs turns until the queue is empty, but at most 20, so work that keeps queueing itself
    // cannot hang the test.
    static void TakeTurns()
    {
        foundation::RunLoop& loop = foundation::RunLoop::Main();
        for (int turn = 0; turn < 20 && loop.HasQueuedWork(); ++turn)
            loop.RunTurn();
    }
    // The user (or the ad network) and the kit's answer a turn later.
    static void Drive(const char* arguments)
    {
        // A failed ASSERT leaves only this helper, not the calling test, so the arguments are
        // printed to show which step was refused.
        ASSERT_TRUE(foundation::DriveStandIn("platformads", "banner", arguments)) << arguments;
        TakeTurns();
    }

    std::shared_ptr<foundation::View> parent = std::make_shared<foundation::View>();
};

TEST_F(PlatformAdsOnThePlayer, AnActionPausesThePlayerAndItsEndReachesScriptsOnTheNextFrame)
{
    OrvexADBanner banner(parent, 9, platformads::kAdTypeBanner);
    banner.showBanner(true);
    std::vector<std::string> heard;
    auto clicked = brisol::MakeClosure<iOS::BannerWasClickedDelegate>(
        [](std::vector<std::string>* into) { into->push_back("clicked"); }, &heard);
    auto loaded = brisol::MakeClosure<iOS::BannerWasLoadedDelegate>(
        [](std::vector<std::string>* into) { into->push_back("loaded"); }, &heard);
    iOS::ADBannerView::add_onBannerWasClicked(clicked);
    iOS::ADBannerView::add_onBannerWasLoaded(loaded);

    // Loading runs its turns inside Drive, yet the script event still waits for the frame.
    Drive("load");
    EXPECT_TRUE(heard.empty()) << "scripts hear of it at the next frame";
    Frame(0.02);
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});

    heard.clear();
    // Pausing and resuming take effect within the run loop's turns, with no frame in between; only
    // the "clicked" event is held back.
    Drive("tap");
    EXPECT_TRUE(IsPlayerPaused());
    Drive("finish");
    EXPECT_FALSE(IsPlayerPaused());
    EXPECT_TRUE(heard.empty());
    Frame(0.02);
    EXPECT_EQ(heard, std::vector<std::string>{"clicked"});
    // A second frame shows that delivering the event also used it up.
    Frame(0.02);
    EXPECT_EQ(heard, std::vector<std::string>{"clicked"}) << "once";

    // Both closures point at the local heard, and removing them also sets up the case without
    // listeners.
    iOS::ADBannerView::remove_onBannerWasClicked(clicked);
    iOS::ADBannerView::remove_onBannerWasLoaded(loaded);
    // Capture starts after the removals, so the text checked below comes only from the three
    // actions and the frame that follow.
    LogCapture log;
    Drive("tap");
    Drive("finish");
    Drive("fail offline");
    Frame(0.02);
    EXPECT_EQ(log.TakeConsoleText(), "") << "nobody listens: nothing is raised";
    EXPECT_FALSE(IsPlayerPaused());
}
} // namespace
