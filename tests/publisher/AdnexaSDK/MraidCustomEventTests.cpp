/*
 * Takes MRAID banners and interstitials from the ad request to the creative's own script calls,
 * against a loopback ad server. Each test sets the server's answer before loading, waits for the
 * owner's first event and, before checking what the script did, settles all deferred work. Two
 * records are compared: the events the owner hears, and the paths the server was asked for, which
 * show when an impression was counted. Interstitials are then driven through their page's script,
 * as a creative would do it.
 */
#include "publisher/AdnexaSDK/Internal/MPClosableView.h"
#include "publisher/AdnexaSDK/Internal/MPMRAIDInterstitialViewController.h"
#include "publisher/AdnexaSDK/Internal/MRController.h"
#include "tests/publisher/AdnexaSDK/MraidAdServerFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using testing::ElementsAre;

using MraidCustomEventTest = MraidAdServerTest;

// Looks at direct subviews alone and returns the first web view, or null when there is none.
std::shared_ptr<webview::WebView> WebViewIn(const foundation::View& view)
{
    for (const std::shared_ptr<foundation::View>& subview : view.GetSubviews())
        if (auto page = std::dynamic_pointer_cast<webview::WebView>(subview))
            return page;
    return nullptr;
}

TEST_F(MraidCustomEventTest, AnMRAIDAnswerToABannerRequestLoadsTheRealMRAIDBannerWhichCountsOneImpression)
{
    // The ad's 300 x 250 differs from the 320 x 50 the banner is made with, so the checks below
    // can tell the two sizes apart.
    server.Answer("/m/ad", MraidAd({{"X-Adtype", "mraid"}, {"X-Width", "300"}, {"X-Height", "250"}}));
    const auto banner =
        adnexa::MPAdView::initWithAdUnitId(std::string("banner-unit"), adnexa::MPSize{320, 50});
    const auto events = std::make_shared<BannerEvents>();
    banner->delegate = events;
    banner->loadAd();
    // Waits for any event, not for a load in particular, so a failed load shows up by name in the
    // comparison below.
    ASSERT_TRUE(TurnUntil([&] { return !events->calls.empty(); }));
    // The first event may come before other work has ended. Settling first means that a late
    // second event or impression would be caught.
    Settle();

    const std::string target = server.Requests().front().target;
    EXPECT_NE(target.find("&mr=1"), std::string::npos) << target;
    EXPECT_THAT(events->calls, ElementsAre("load"));
    // The banner's impression is counted by the load, while the banner is not yet in any view.
    EXPECT_THAT(Paths(), ElementsAre("/m/ad", "/imp"));
    const auto adView = std::dynamic_pointer_cast<adnexa::MPClosableView>(banner->adContentView());
    ASSERT_NE(adView, nullptr);
    EXPECT_EQ(adView->GetFrame(), (foundation::Rect{0, 0, 300, 250})) << "the ad's own size";
    EXPECT_EQ(banner->adContentViewSize(), (adnexa::MPSize{320, 50})) << "the banner's original size";

    root->view->AddSubview(banner);
    Settle();
    const auto page = WebViewIn(*adView);
    ASSERT_NE(page, nullptr);
    // The page hears the state change before it hears that it is ready, and the placement it reads
    // is the banner's.
    EXPECT_EQ(Heard(*page), "state default, ready inline");
    // Unchanged since the load: putting the banner into a view must not count a second impression.
    EXPECT_THAT(Paths(), ElementsAre("/m/ad", "/imp"));
}

TEST_F(MraidCustomEventTest, AnMRAIDInterstitialFillsItsViewHidesTheCloseButtonAndClosesOnTheCreativesCall)
{
    server.Answer("/m/ad", MraidAd({{"X-Adtype", "interstitial"}, {"X-Fulladtype", "mraid"}}));
    const auto controller =
        adnexa::MPInterstitialAdController::interstitialAdControllerForAdUnitId("mraid-unit");
    const auto events = std::make_shared<InterstitialEvents>();
    controller->delegate = events;
    controller->loadAd();
    ASSERT_TRUE(TurnUntil([&] { return !events->calls.empty(); }));
    Settle();
    EXPECT_THAT(events->calls, ElementsAre("load"));
    EXPECT_THAT(Paths(), ElementsAre("/m/ad")) << "nothing counted before it shows";

    controller->showFromViewController(root);
    Settle();
    EXPECT_THAT(events->calls, ElementsAre("load", "willAppear", "didAppear"));
    // Unlike the banner, the interstitial counts its impression when it is shown.
    EXPECT_THAT(Paths(), ElementsAre("/m/ad", "/imp"));
    const auto shown =
        std::dynamic_pointer_cast<adnexa::MPMRAIDInterstitialViewController>(root->PresentedViewController());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->interstitialView()->GetSuperview(), shown->view.get());
    EXPECT_EQ(shown->interstitialView()->GetFrame(), shown->view->GetBounds());
    // With the library's button hidden, the way out tested below is the creative's own call to
    // close.
    EXPECT_EQ(shown->closeButtonStyle(), adnexa::MPInterstitialCloseButtonStyleAlwaysHidden);
    EXPECT_TRUE(foundation::IsStatusBarHidden());
    // A plain reference, which keeps nothing alive; its last use is the call that closes the ad.
    webview::WebView& page = *shown->mraidController()->mraidBridge()->webView();
    EXPECT_EQ(Heard(page), "state default, ready interstitial");
    // The creative report is armed on the ad and names its unit.
    const auto& report = shown->mraidController()->adAlertManager();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->targetAdView(), shown->interstitialView());
    EXPECT_EQ(report->adUnitId(), "mraid-unit");
    EXPECT_EQ(report->adConfiguration(), shown->adConfiguration());

    page.EvaluateScript("mraid.close();");
    Settle();
    EXPECT_THAT(events->calls,
                ElementsAre("load", "willAppear", "didAppear", "willDisappear", "didDisappear"));
    // Closing takes the ad off its presenter and brings back the status bar hidden while it was
    // shown. It sends no request of its own.
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_FALSE(foundation::IsStatusBarHidden());
    EXPECT_THAT(Paths(), ElementsAre("/m/ad", "/imp"));
    // The interstitial tests all use the same unit name, so each takes its controller out of the
    // shared ones before the next test asks for that name.
    adnexa::MPInterstitialAdController::removeSharedInterstitialAdController(controller);
}

// Until the creative locks the orientation every one is allowed; a landscape
// lock while the device is upright takes the ad off the screen and brings it
// back turned.
TEST_F(MraidCustomEventTest, AnMRAIDInterstitialTakesTheOrientationItsCreativeForces)
{
    server.Answer("/m/ad", MraidAd({{"X-Adtype", "interstitial"}, {"X-Fulladtype", "mraid"}}));
    const auto controller =
        adnexa::MPInterstitialAdController::interstitialAdControllerForAdUnitId("mraid-unit");
    const auto events = std::make_shared<InterstitialEvents>();
    controller->delegate = events;
    controller->loadAd();
    ASSERT_TRUE(TurnUntil([&] { return !events->calls.empty(); }));
    controller->showFromViewController(root);
    Settle();
    const auto shown =
        std::dynamic_pointer_cast<adnexa::MPMRAIDInterstitialViewController>(root->PresentedViewController());
    ASSERT_NE(shown, nullptr);
    // 30 is 2 | 4 | 8 | 16, every orientation. The landscape lock below leaves 8 | 16, which is
    // 24.
    EXPECT_EQ(shown->SupportedInterfaceOrientations(), 30);

    shown->mraidController()->mraidBridge()->webView()->EvaluateScript(
        "mraid.setOrientationProperties({allowOrientationChange: false, forceOrientation: 'landscape'});");
    Settle();
    EXPECT_EQ(shown->supportedOrientationMask(), 8 | 16);
    EXPECT_EQ(shown->SupportedInterfaceOrientations(), 8 | 16);
    // The very same view controller is presented again, not a new one made for the turned screen.
    EXPECT_EQ(root->PresentedViewController(), shown) << "shown again";
    // The owner hears nothing of the ad leaving the screen and coming back; to it the interstitial
    // was on show the whole time.
    EXPECT_THAT(events->calls, ElementsAre("load", "willAppear", "didAppear"));
    adnexa::MPInterstitialAdController::removeSharedInterstitialAdController(controller);
}

// The owner lets go of its interstitial inside the did-disappear it hears;
// the custom event and its view controller are still inside their own calls.
TEST_F(MraidCustomEventTest, AnOwnerMayReleaseTheMRAIDInterstitialInsideItsOwnDismissal)
{
    server.Answer("/m/ad", MraidAd({{"X-Adtype", "interstitial"}, {"X-Fulladtype", "mraid"}}));
    auto controller = adnexa::MPInterstitialAdController::interstitialAdControllerForAdUnitId("mraid-unit");
    const auto events = std::make_shared<InterstitialEvents>();
    controller->delegate = events;
    controller->loadAd();
    ASSERT_TRUE(TurnUntil([&] { return !events->calls.empty(); }));
    controller->showFromViewController(root);
    Settle();
    // Held weakly, since a strong pointer in the test would itself keep the view controller alive
    // and the last check could not succeed.
    const std::weak_ptr<foundation::ViewController> shown = root->PresentedViewController();
    ASSERT_NE(std::dynamic_pointer_cast<adnexa::MPMRAIDInterstitialViewController>(shown.lock()), nullptr);
    // The hook captures the test's locals by reference, which works because the dismissal runs
    // inside this test's own Settle.
    events->onDidDisappear = [&]
    {
        // Both holds have to go: the shared entry and the test's own pointer. Either one left
        // would keep the interstitial alive.
        adnexa::MPInterstitialAdController::removeSharedInterstitialAdController(controller);
        controller.reset();
    };

    // The temporary pointer from lock() lives until the end of this statement, so the view
    // controller stays alive for the whole script call and no longer on the test's account.
    std::dynamic_pointer_cast<adnexa::MPMRAIDInterstitialViewController>(shown.lock())
        ->mraidController()
        ->mraidBridge()
        ->webView()
        ->EvaluateScript("mraid.close();");
    Settle();
    // The events must be complete and in order although the owner let go inside the last one.
    EXPECT_THAT(events->calls,
                ElementsAre("load", "willAppear", "didAppear", "willDisappear", "didDisappear"));
    // Shows that the hook really ran, without which the next check would say nothing about a
    // release during dismissal.
    EXPECT_EQ(controller, nullptr);
    EXPECT_TRUE(shown.expired()) << "nothing holds the interstitial once its turn is over";
}
} // namespace
