/*
 * Checks the HTML interstitial's view controller: where it places the creative and close button,
 * how it is presented and dismissed, which orientations it supports and what its owner hears. The
 * fixture supplies a bundle with a close image, a recorded log and an owner that writes its calls
 * down in order. A test makes a controller, presents it from root and calls Turns so that the run
 * loop can finish the transition. Then it compares the list of calls, since their order matters as
 * much as their number.
 */
#include "platform/foundation/ImageCodec.h"
#include "platform/foundation/Touch.h"
#include "publisher/AdnexaSDK/Internal/MPHTMLInterstitialViewController.h"
#include "publisher/AdnexaSDK/Internal/MPImageButton.h"
#include "publisher/AdnexaSDK/Internal/MPLogProvider.h"
#include "tests/publisher/AdnexaSDK/HtmlCreativeFixture.h"
#include "tests/publisher/AdnexaSDK/RecordedLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using adnexa::MPHTMLInterstitialViewController;
using testing::ElementsAre;

// Writes each call down as a short word, in order of arrival, so one comparison with ElementsAre
// shows a missing, doubled or misplaced call.
class RecordingInterstitialOwner : public adnexa::MPInterstitialViewControllerDelegate
{
public:
    std::vector<std::string> calls;
    std::string adUnitId() override { return "unit"; }
    void interstitialDidLoadAd(adnexa::MPInterstitialViewController&) override { calls.push_back("load"); }
    void interstitialDidFailToLoadAd(adnexa::MPInterstitialViewController&) override
    {
        calls.push_back("fail");
    }
    void interstitialWillAppear(adnexa::MPInterstitialViewController&) override
    {
        calls.push_back("willAppear");
    }
    void interstitialDidAppear(adnexa::MPInterstitialViewController&) override
    {
        calls.push_back("didAppear");
    }
    void interstitialWillDisappear(adnexa::MPInterstitialViewController&) override
    {
        calls.push_back("willDisappear");
    }
    void interstitialDidDisappear(adnexa::MPInterstitialViewController&) override
    {
        calls.push_back("didDisappear");
    }
    void interstitialDidReceiveTapEvent(adnexa::MPInterstitialViewController&) override
    {
        calls.push_back("tap");
    }
    void interstitialWillLeaveApplication(adnexa::MPInterstitialViewController&) override
    {
        calls.push_back("willLeave");
    }
    void interstitialDidReceiveCustomDeeplinkTapEvent(adnexa::MPInterstitialViewController&,
                                                      const std::string& path) override
    {
        // The path is part of the entry, so a test can tell one deeplink from another.
        calls.push_back("deeplink " + path);
    }
};

// Stands for an application that supports a fixed set of orientations, given as a bit mask.
class OrientedApplication : public foundation::ApplicationDelegate
{
public:
    explicit OrientedApplication(int mask) : m_Mask(mask) {}
    int SupportedInterfaceOrientationsForWindow() override { return m_Mask; }

private:
    int m_Mask;
};

// The bundle holds a 30 x 30 close image.
class InterstitialViewControllerTest : public HtmlCreativeTest
{
protected:
    InterstitialViewControllerTest()
    {
        std::vector<uint8_t> png;
        // Four bytes for each of the 900 pixels, 3600 in all, with every byte at 255.
        const std::vector<uint8_t> pixels(30 * 30 * 4, 255);
        foundation::EncodePng(pixels.data(), 30, 30, png);
        m_Bundle.AddFile("MPCloseButtonX.png", std::string(png.begin(), png.end()));
        adnexa::MPLogProvider::sharedLogProvider().addLogger(lines);
    }
    ~InterstitialViewControllerTest() override
    {
        adnexa::MPLogProvider::sharedLogProvider().removeLogger(lines);
        // The delegate is set as a plain pointer to an object local to a test, so it must not stay
        // registered for the next test.
        foundation::Application::Shared().SetDelegate(nullptr);
    }

    std::shared_ptr<MPHTMLInterstitialViewController> Interstitial(foundation::Rect viewFrame,
                                                                   unsigned orientation = 2)
    {
        auto interstitial = MPHTMLInterstitialViewController::make(interstitialOwner, orientation);
        // The view is assigned directly, so its frame is exactly the one the test asked for. Type
        // 2, the default, allows all orientations the application supports.
        interstitial->view = std::make_shared<foundation::View>(viewFrame);
        return interstitial;
    }

    std::shared_ptr<RecordingInterstitialOwner> interstitialOwner =
        std::make_shared<RecordingInterstitialOwner>();
    std::shared_ptr<RecordedLines> lines = std::make_shared<RecordedLines>();
};

// Portrait on a phone: (375 - 320) / 2 = 27.5 and (667 - 480) / 2 = 93.5, and both are cut down to
// 27 and 93. A tablet uses 768 x 1024 instead. The square case shows two rules at once: equal
// sides count as landscape, and a creative larger than its bounds starts at 0, not at (300 - 480)
// / 2 = -90.
TEST(MPHTMLInterstitialWebViewFrame, TheCreativeIsCentredAtItsDevicesSizeTurnedForLandscape)
{
    struct Case
    {
        foundation::Rect bounds;
        bool tablet;
        foundation::Rect frame;
    };
    const Case cases[] = {
        {{0, 0, 375, 667}, false, {27, 93, 320, 480}}, {{0, 0, 320, 480}, false, {0, 0, 320, 480}},
        {{0, 0, 667, 375}, false, {93, 27, 480, 320}}, {{0, 0, 320.5f, 480.9f}, false, {0, 0, 320, 480}},
        {{0, 0, 1024, 768}, true, {0, 0, 1024, 768}},  {{0, 0, 768, 1024}, true, {0, 0, 768, 1024}},
        {{0, 0, 300, 300}, false, {0, 0, 480, 320}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bounds.width << " x " << c.bounds.height);
        EXPECT_EQ(adnexa::MPHTMLInterstitialWebViewFrame(c.bounds, c.tablet), c.frame);
    }
}

TEST_F(InterstitialViewControllerTest, OnALoadedViewTheWebViewIsCentredOnBlackAndResizesWithIt)
{
    const auto interstitial = Interstitial({0, 0, 375, 667});
    interstitial->loadConfiguration(
        Configuration({{"X-Adtype", "interstitial"}, {"X-Fulladtype", "html"}}, "<p>ad</p>"));
    ASSERT_NE(interstitial->backingView(), nullptr);
    EXPECT_EQ(interstitial->backingView()->GetFrame(), (foundation::Rect{27, 93, 320, 480}));
    EXPECT_EQ(interstitial->backingView()->GetSuperview(), interstitial->view.get());
    EXPECT_EQ(interstitial->backingView()->autoresizingMask, 2 | 16);
    // The last component is the alpha, so the background must be opaque as well as black.
    EXPECT_EQ(interstitial->view->backgroundColor[3], 1.0f);
    EXPECT_EQ(interstitial->view->backgroundColor[0], 0.0f);
    EXPECT_EQ(interstitial->backingView()->GetHTML(), "<p>ad</p>");
}

// On a view 320 wide the 30-point button sits at (285, 5), and a tap 4
// points past its edge still closes the ad.
TEST_F(InterstitialViewControllerTest, TheCloseButtonSitsTopRightAndATapJustOutsideItStillCloses)
{
    const auto interstitial = Interstitial({0, 0, 320, 480});
    interstitial->loadConfiguration(Configuration({{"X-Adtype", "interstitial"}}, ""));
    interstitial->presentInterstitialFromViewController(root);
    // Lets the presentation finish; the checks below need the ad on screen.
    Turns(3);
    ASSERT_EQ(root->PresentedViewController(), interstitial);
    const auto& button = interstitial->closeButton();
    // 320 - 30 - 5 = 285, so the button keeps 5 points from the right and from the top.
    EXPECT_EQ(button->GetFrame(), (foundation::Rect{285, 5, 30, 30}));
    EXPECT_EQ(button->accessibilityLabel, "Close Interstitial Ad");
    // Coordinates are the button's own, with 15 halfway down its height. Four points to the left
    // of the edge still count as a hit and six do not.
    EXPECT_TRUE(button->PointInside(-4, 15));
    EXPECT_FALSE(button->PointInside(-6, 15));
    // Sends the action straight to the button's handlers, so this part tests the closing itself
    // and not the hit area.
    button->SendActions(foundation::kControlEventTouchUpInside);
    Turns(3);
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_THAT(interstitialOwner->calls,
                ElementsAre("willAppear", "didAppear", "willDisappear", "didDisappear"));
}

// The style is set before a presentation and must still hold once the ad is on screen. The same
// controller is then presented again with the opposite style, so nothing may be left over from the
// first time.
TEST_F(InterstitialViewControllerTest, TheCloseButtonStyleHoldsAcrossEveryPresentation)
{
    const auto hidden = Interstitial({0, 0, 320, 480});
    hidden->setCloseButtonStyle(adnexa::MPInterstitialCloseButtonStyleAlwaysHidden);
    hidden->presentInterstitialFromViewController(root);
    Turns(3);
    EXPECT_TRUE(hidden->closeButton()->hidden);
    hidden->dismissInterstitialAnimated(true);
    Turns(3);
    hidden->setCloseButtonStyle(adnexa::MPInterstitialCloseButtonStyleAlwaysVisible);
    hidden->presentInterstitialFromViewController(root);
    Turns(3);
    EXPECT_FALSE(hidden->closeButton()->hidden);
    hidden->dismissInterstitialAnimated(true);
}

TEST_F(InterstitialViewControllerTest, PresentingTwiceOnlyWarnsAndAHiddenStatusBarStaysHidden)
{
    foundation::SetStatusBarHidden(true);
    const auto interstitial = Interstitial({0, 0, 320, 480});
    interstitial->presentInterstitialFromViewController(root);
    Turns(3);
    interstitial->presentInterstitialFromViewController(root);
    EXPECT_EQ(lines->CountContaining("Cannot present an interstitial that is already on-screen."), 1u);
    // The refused second call adds no entry: the owner hears of one appearance although
    // presentation was asked for twice.
    EXPECT_THAT(interstitialOwner->calls, ElementsAre("willAppear", "didAppear"));
    interstitial->dismissInterstitialAnimated(true);
    Turns(3);
    // The bar was hidden before the ad came, so dismissing the ad must not bring it back.
    EXPECT_TRUE(foundation::IsStatusBarHidden());
    // Dismissed while not presented: its owner still hears it disappear.
    interstitial->dismissInterstitialAnimated(true);
    // No Turns call stands between the dismissal and this check, so both calls must arrive before
    // dismissInterstitialAnimated returns.
    EXPECT_THAT(interstitialOwner->calls, ElementsAre("willAppear", "didAppear", "willDisappear",
                                                      "didDisappear", "willDisappear", "didDisappear"));
}

TEST_F(InterstitialViewControllerTest, TheAdsOrientationIsKeptAmongTheApplicationsOrTheApplicationsAreUsed)
{
    struct Case
    {
        int application;
        unsigned type;
        int supported;
        bool error;
    };
    // Type 0 asks for mask 6 and type 1 for mask 24; the result is what they share with the
    // application's mask. So 30 & 6 = 6 and 30 & 24 = 24. With 24 and type 0 nothing is shared, so
    // the application's own 24 is used and an error is logged.
    const Case cases[] = {
        {30, 0, 6, false}, {30, 1, 24, false}, {30, 2, 30, false}, {24, 0, 24, true}, {2, 1, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.application << " type " << c.type);
        OrientedApplication application(c.application);
        foundation::Application::Shared().SetDelegate(&application);
        // The recorded lines add up over the cases, so the count is taken first and the difference
        // compared.
        const size_t before = lines->CountContaining(
            "Your application does not support this interstitial's desired orientation");
        const auto interstitial = Interstitial({0, 0, 320, 480}, c.type);
        EXPECT_EQ(interstitial->SupportedInterfaceOrientations(), c.supported);
        EXPECT_EQ(lines->CountContaining(
                      "Your application does not support this interstitial's desired orientation") -
                      before,
                  c.error ? 1u : 0u);
        // Must come before the end of the loop body, where the application object is destroyed.
        foundation::Application::Shared().SetDelegate(nullptr);
    }
    // One of the five cases, mask 24 with type 0, is a portrait ad without a match; the other
    // failing case is a landscape ad.
    EXPECT_EQ(lines->CountContaining("desired orientation (portrait)."), 1u);

    // The status bar's orientation when supported, else the first supported.
    OrientedApplication landscapeOnly(24);
    foundation::Application::Shared().SetDelegate(&landscapeOnly);
    foundation::SetStatusBarOrientation(1);
    // Orientation n belongs to bit 1 << n. Status bar 1 gives 2, which is not in 24, so the first
    // supported one is taken: 1 << 3 = 8, hence 3. Status bar 4 gives 16, which is in 24, and is
    // kept.
    EXPECT_EQ(Interstitial({0, 0, 320, 480}, 2)->preferredInterfaceOrientationForPresentation(), 3);
    foundation::SetStatusBarOrientation(4);
    EXPECT_EQ(Interstitial({0, 0, 320, 480}, 2)->preferredInterfaceOrientationForPresentation(), 4);
    EXPECT_TRUE(Interstitial({0, 0, 320, 480}, 1)->shouldAutorotateToInterfaceOrientation(4));
    EXPECT_FALSE(Interstitial({0, 0, 320, 480}, 1)->shouldAutorotateToInterfaceOrientation(1));
    // The application supports 3, and the supported mask would fall back to 24 for this ad, yet
    // the answer is no: it follows the ad's own type and not the fallback.
    EXPECT_FALSE(Interstitial({0, 0, 320, 480}, 0)->shouldAutorotateToInterfaceOrientation(3));
}

// What the page's agent reports, as the owner hears it.
TEST_F(InterstitialViewControllerTest, TheAgentsEventsReachTheOwnerAndLeavingDismissesTheAd)
{
    const auto interstitial = Interstitial({0, 0, 320, 480});
    // The page itself reports that it has finished loading, by going to the adnexa address. That
    // is what produces the "load" entry, ahead of the presentation.
    interstitial->loadConfiguration(Configuration(
        {{"X-Adtype", "interstitial"}}, "<script>window.location = 'adnexa://finishLoad';</script>"));
    Turns(4);
    interstitial->presentInterstitialFromViewController(root);
    Turns(3);
    EXPECT_TRUE(interstitial->backingViewAgent()->shouldHandleRequests());
    adnexa::MPAdWebView& page = *interstitial->backingView();
    // The agent's reports are made by hand here. An action that begins and finishes leaves one
    // "tap" entry and keeps the ad on screen; leaving the application also dismisses it.
    interstitial->adActionWillBegin(page);
    interstitial->adActionDidFinish(page);
    interstitial->adActionWillLeaveApplication(page);
    // Checked before the run loop turns: the agent stops handling requests at once, while the
    // dismissal needs the turns that follow.
    EXPECT_FALSE(interstitial->backingViewAgent()->shouldHandleRequests());
    Turns(3);
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_THAT(interstitialOwner->calls, ElementsAre("load", "willAppear", "didAppear", "tap", "willLeave",
                                                      "willDisappear", "didDisappear"));
}
} // namespace
