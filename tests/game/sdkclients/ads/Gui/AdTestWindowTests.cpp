/*
 * Runs the developer's ad panel frame by frame, pressing it at screen positions and reading the
 * results from the recording bridge, the offer wall plugin's state, the window's fields and the
 * log. Messages posted by the recorder stand for native callbacks: a frame has to pass before they
 * are delivered, the listener then logs them or notes a reward, and the window reacts to the
 * listener. Positions in the tests follow from the button size, which depends on the screen size,
 * so the screen is set before anything is clicked.
 */
#include "game/sdkclients/ads/AdTestWindow.h"
#include "platform/sdk/offerwall/OfferwallState.h"
#include "tests/game/hud/console/ConsoleFrameFixture.h"
#include "tests/support/RecordingAdBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::AdTestWindow;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class AdTestWindowTest : public ConsoleFrameTest
{
protected:
    void SetUp() override
    {
        ConsoleFrameTest::SetUp();
        // The receiver of the bridge's messages has to be up before a test posts one, so it gets a
        // frame of its own here.
        Make("Ads")->AddComponent<Game::AdBridgeManager>();
        Step();
    }
    void TearDown() override
    {
        // Gives messages still waiting a frame while the scene exists, before the base fixture
        // takes it down.
        Step();
        ConsoleFrameTest::TearDown();
    }

    // The listener and the window on one object, as a developer puts them.
    Ref<AdTestWindow> MakeWindow()
    {
        const Ref<OrvexEngine::GameObject> holder = Make("AdTest");
        listener = holder->AddComponent<Game::AdSampleListener>();
        const Ref<AdTestWindow> window = holder->AddComponent<AdTestWindow>();
        // Linked before the first frame, so the window already has its listener when it starts.
        window->listener = listener;
        Step();
        return window;
    }

    // Returns the listener's lines since the log was last taken. Taking empties the log, so lines
    // without the prefix are lost to later reads as well.
    std::vector<std::string> HeardLines()
    {
        std::vector<std::string> heard;
        for (const std::string& line : m_Log.TakeMessages())
            if (line.rfind("AdSampleListener heard ", 0) == 0)
                heard.push_back(line);
        return heard;
    }

    RecordingAdBridge bridge;
    // Stays null in a test that builds its window without MakeWindow.
    Ref<Game::AdSampleListener> listener;
};

TEST_F(AdTestWindowTest, ButtonsAreSmallOnlyWhenBothSidesOfTheScreenAreBelow960)
{
    struct Case
    {
        int32_t width, height;
        float buttonWidth, buttonHeight;
    };
    // One long side is enough for big buttons: 640 x 1136 gets them for its height, and 960 itself
    // already counts as long. 959 x 959 is the largest square that gets the small ones.
    const Case cases[] = {
        {960, 640, 310, 80}, {800, 600, 150, 40}, {640, 1136, 310, 80}, {959, 959, 150, 40}};
    for (const Case& c : cases)
    {
        SetScreen(c.width, c.height);
        const OrvexEngine::Rect size = AdTestWindow::ButtonSize();
        EXPECT_EQ(size.width, c.buttonWidth) << c.width << " x " << c.height;
        EXPECT_EQ(size.height, c.buttonHeight) << c.width << " x " << c.height;
    }

    SetScreen(800, 600);
    MakeWindow();
    // The first button starts at 5, 5. Small, it ends at 155, 45 and the press at 200, 60 misses;
    // big, it ends at 315, 85 and the same press hits. The window is not remade in between, so the
    // size has to follow the screen.
    EXPECT_FALSE(PressTaken(200.0f, 60.0f)) << "beside the small first button";
    SetScreen(960, 640);
    EXPECT_TRUE(PressTaken(200.0f, 60.0f)) << "on the big first button";
}

TEST_F(AdTestWindowTest, StartSetsTheGuestAndTheFirstButtonRemakesBannerAAtItsCustomPlace)
{
    SetScreen(960, 640);
    MakeWindow();
    const std::vector<std::string> started = bridge.TakeCalls();
    // The range of four taken below needs at least that many calls.
    ASSERT_GE(started.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(started.begin(), started.begin() + 4),
                ElementsAre("AdBridgeInitializeRewardedVideo", "AdBridgeSetGuestAge|18",
                            "AdBridgeSetGuestPreferredLanguage|en", "AdBridgeSetGuestIsPayer|1"))
        << "then each pass asks the readiness it shows";
    Click(100.0f, 40.0f);
    const std::vector<std::string> calls = bridge.TakeCalls();
    // The panel also asks for readiness while it draws, so these checks look for single calls and
    // not for the whole list.
    EXPECT_THAT(calls, Contains("AdBridgeDestroyBanner|banner-a"));
    EXPECT_THAT(calls, Contains("AdBridgeCreateBanner|0|7|banner-a|age:18,gender:f|220|100|57|57"));
    EXPECT_THAT(calls, Not(Contains(HasSubstr("banner-b"))));
}

// The offer wall connects with the scene's application and secret after the
// guest is set, and its button, the last of the left column, opens the wall
// of the scene's currency; the secret never reaches the log.
TEST_F(AdTestWindowTest, TheOfferWallConnectsAtStartAndItsButtonOpensTheWallOfTheCurrency)
{
    // The plugin's state outlives a test, so it is cleared before this one and again at its end.
    offerwall::ResetPlugin();
    SetScreen(1536, 2048);
    const Ref<OrvexEngine::GameObject> holder = Make("AdTest");
    // Built by hand because MakeWindow runs a frame at once, and the offer wall fields have to be
    // filled before the window starts.
    const Ref<AdTestWindow> window = holder->AddComponent<AdTestWindow>();
    window->offerWallAppId = brisol::NewStringFromUTF8("wall-app");
    window->offerWallSecret = brisol::NewStringFromUTF8("s3cr3t-key");
    window->offerWallCurrency = brisol::NewStringFromUTF8("gems");
    Step();
    offerwall::PluginState state = offerwall::GetPluginState();
    EXPECT_EQ(state.connectRequests, 1);
    EXPECT_EQ(state.appId, "wall-app");
    EXPECT_TRUE(state.secretKeySet);
    EXPECT_TRUE(state.offerWallCurrency.empty());

    // Rows are 90 apart, an 80 high button and a gap of 10, so row 14 starts at 1265. The click at
    // 1245 falls in row 13, which spans 1175 to 1255, and the one at 1305 hits the middle of row
    // 14.
    const float lastLeftRow = 5.0f + 14.0f * 90.0f;
    Click(100.0f, lastLeftRow - 20.0f);
    EXPECT_TRUE(offerwall::GetPluginState().offerWallCurrency.empty()) << "the row above is a text line";
    Click(100.0f, lastLeftRow + 40.0f);
    state = offerwall::GetPluginState();
    EXPECT_EQ(state.offerWallCurrency, "gems");
    EXPECT_EQ(state.connectRequests, 1) << "connected once, at start";
    EXPECT_THAT(m_Log.TakeMessages(), Not(Contains(HasSubstr("s3cr3t-key"))));
    offerwall::ResetPlugin();
}

TEST_F(AdTestWindowTest, TheReadinessTextsFollowTheBridge)
{
    SetScreen(960, 640);
    const Ref<AdTestWindow> window = MakeWindow();
    EXPECT_EQ(brisol::StringToUTF8(window->readyA.Get()), AdTestWindow::kNotReady);
    // Only one of the two interstitials becomes ready, which shows that the two texts are kept
    // apart.
    bridge.readyInterstitials.insert("interstitial-a");
    bridge.readyRewarded.insert("rewarded");
    Step();
    EXPECT_EQ(brisol::StringToUTF8(window->readyA.Get()), AdTestWindow::kReady);
    EXPECT_EQ(brisol::StringToUTF8(window->readyB.Get()), AdTestWindow::kNotReady);
    EXPECT_EQ(brisol::StringToUTF8(window->readyRewarded.Get()), AdTestWindow::kReady);
}

// A reward opens the result window by the next frame; its close button keeps
// it closed until the next reward.
TEST_F(AdTestWindowTest, ARewardOpensTheResultWindowUntilItsCloseButton)
{
    SetScreen(960, 640);
    const Ref<AdTestWindow> window = MakeWindow();
    EXPECT_EQ(window->windowRect.x, 330.0f);
    EXPECT_EQ(window->windowRect.y, 540.0f);
    EXPECT_FALSE(window->windowOpen);

    // Two frames follow each post: the message may take the first to arrive, and the window
    // follows by the next.
    RecordingAdBridge::Post("rewardedVideoAdShouldReward", "rewarded");
    Step();
    Step();
    ASSERT_TRUE(window->windowOpen);
    EXPECT_TRUE(window->shownFlag);
    Click(window->windowRect.x + 20.0f, window->windowRect.y + 80.0f);
    EXPECT_FALSE(window->windowOpen);
    // Closing has to clear the listener's flag too; the two frames below would show the window
    // opening again if the reward still stood.
    EXPECT_FALSE(listener->rewarded);
    Step();
    Step();
    EXPECT_FALSE(window->windowOpen) << "closed until the next reward";

    RecordingAdBridge::Post("rewardedVideoAdShouldReward", "rewarded");
    Step();
    Step();
    EXPECT_TRUE(window->windowOpen);
    RecordingAdBridge::Post("rewardedVideoAdWillAppear", "rewarded");
    Step();
    Step();
    EXPECT_FALSE(window->windowOpen) << "a video appearing clears the flag";
}

TEST_F(AdTestWindowTest, TheListenerLogsTheAdCallbacksWhileEnabledAndNothingOnceDisabled)
{
    MakeWindow();
    m_Log.Take();
    RecordingAdBridge::Post("interstitialDidLoadAd", "unit");
    RecordingAdBridge::Post("interstitialDidFailToLoadAd", "unit");
    // This callback is posted with the others but is missing from the expected lines: the listener
    // logs nothing for it. The failure line before it comes without its ad unit.
    RecordingAdBridge::Post("rewardedVideoParentalGateDidFailForAdUnitID", "unit");
    Step();
    EXPECT_THAT(HeardLines(), ElementsAre("AdSampleListener heard interstitialDidLoadAd: unit",
                                          "AdSampleListener heard interstitialDidFailToLoadAd"));

    listener->set_enabled(false);
    RecordingAdBridge::Post("interstitialDidLoadAd", "unit");
    // A disabled listener must neither log the reward nor note it, or the window could open for it
    // later.
    RecordingAdBridge::Post("rewardedVideoAdShouldReward", "unit");
    Step();
    EXPECT_THAT(HeardLines(), testing::IsEmpty());
    EXPECT_FALSE(listener->rewarded);
}
} // namespace
