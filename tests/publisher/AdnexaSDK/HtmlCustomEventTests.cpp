#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPAdBrowserController.h"
#include "publisher/AdnexaSDK/Internal/MPClosableView.h"
#include "publisher/AdnexaSDK/Internal/MPHTMLBannerCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/MPHTMLInterstitialCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/MPRandom.h"
#include "publisher/AdnexaSDK/MPAdLibrary.h"
#include "publisher/AdnexaSDK/MPAdView.h"
#include "publisher/AdnexaSDK/MPInterstitialAdController.h"
#include "tests/publisher/AdnexaSDK/HtmlCreativeFixture.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using testing::ElementsAre;

// The library as the game starts it, with no stand-in for any class.
class HtmlCustomEventTest : public LoopbackAdServer, public HtmlCreativeTest
{
protected:
    HtmlCustomEventTest() : HtmlCreativeTest("AdnexaAdServerHost = " + server.Url("").substr(7) + "\n")
    {
        adnexa::MPAPIEndpoints::setUsesHTTPS(false);
        // Every ad event is sampled out: nothing but the ads' own requests.
        adnexa::MPSetRandomSource([] { return 99u; });
        adnexa::MPStartAdLibrary();
        server.Answer("/imp", LoopbackReply{200, "OK", {}, ""});
        server.Answer("/click", LoopbackReply{200, "OK", {}, ""});
    }
    ~HtmlCustomEventTest() override
    {
        adnexa::MPSetRandomSource(nullptr);
        adnexa::MPAPIEndpoints::setUsesHTTPS(true);
    }

    // An "html" answer whose page runs `script`.
    LoopbackReply HtmlAd(const std::string& script, std::vector<std::pair<std::string, std::string>> fields)
    {
        fields.emplace_back("X-Imptracker", server.Url("/imp"));
        fields.emplace_back("X-Clickthrough", server.Url("/click"));
        return LoopbackReply{200, "OK", std::move(fields),
                             "<html><body><script>" + script + "</script></body></html>"};
    }
    static void Settle()
    {
        for (int round = 0; round < 3; ++round)
        {
            EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(std::chrono::seconds(10)));
            Turns(4);
        }
    }
};

TEST_F(HtmlCustomEventTest, AnHtmlBannerThatFinishesLoadingIsShownAndCountsNoImpressionItself)
{
    server.Answer("/m/ad", HtmlAd("window.location = 'adnexa://finishLoad';", {{"X-Adtype", "html"}}));
    const auto banner =
        adnexa::MPAdView::initWithAdUnitId(std::string("banner-unit"), adnexa::MPSize{320, 50});
    const auto events = std::make_shared<BannerEvents>();
    banner->delegate = events;
    banner->loadAd();
    ASSERT_TRUE(TurnUntil([&] { return !events->calls.empty(); }));
    Settle();
    EXPECT_THAT(events->calls, ElementsAre("load"));
    EXPECT_THAT(Paths(), ElementsAre("/m/ad"));
    const auto webView = std::dynamic_pointer_cast<adnexa::MPAdWebView>(banner->adContentView());
    ASSERT_NE(webView, nullptr);
    EXPECT_EQ(webView->GetSuperview(), banner.get());
    webView->SetFrame({0, 0, 300, 60});
    EXPECT_EQ(banner->adContentViewSize(), (adnexa::MPSize{300, 60}));
    EXPECT_TRUE(banner->clipsToBounds);
    EXPECT_EQ(banner->backgroundColor[3], 0.0f);
}

// An MRAID creative's frame may grow while it is expanded: the banner keeps
// answering its own size.
TEST_F(HtmlCustomEventTest, ABannerShowingAClosableViewAnswersItsOwnSize)
{
    const auto banner =
        adnexa::MPAdView::initWithAdUnitId(std::string("banner-unit"), adnexa::MPSize{320, 50});
    banner->setAdContentView(adnexa::MPClosableView::initWithFrameCloseButtonType({0, 0, 320, 480}, 2));
    EXPECT_EQ(banner->adContentViewSize(), (adnexa::MPSize{320, 50}));
}

TEST_F(HtmlCustomEventTest, AnHtmlBannerThatFailsFallsOverToTheFailoverURL)
{
    server.Answer("/m/ad", HtmlAd("window.location = 'adnexa://failLoad';",
                                  {{"X-Adtype", "html"}, {"X-Failurl", server.Url("/m/failover")}}));
    server.Answer("/m/failover", LoopbackReply{200, "OK", {{"X-Adtype", "clear"}}, ""});
    const auto banner =
        adnexa::MPAdView::initWithAdUnitId(std::string("banner-unit"), adnexa::MPSize{320, 50});
    const auto events = std::make_shared<BannerEvents>();
    banner->delegate = events;
    banner->loadAd();
    ASSERT_TRUE(TurnUntil([&] { return !events->calls.empty(); }));
    Settle();
    EXPECT_THAT(Paths(), ElementsAre("/m/ad", "/m/failover"));
    EXPECT_THAT(events->calls, ElementsAre("fail"));
    EXPECT_EQ(banner->adContentView(), nullptr);
}

// The HTML interstitial is centred at a phone creative's size, counts one
// impression when it has appeared, and leaves when its page says close.
TEST_F(HtmlCustomEventTest, AnHtmlInterstitialAppearsCentredCountsOneImpressionAndClosesOnItsCommand)
{
    server.Answer("/m/ad", HtmlAd("window.location = 'adnexa://finishLoad';",
                                  {{"X-Adtype", "interstitial"}, {"X-Fulladtype", "html"}}));
    const auto controller =
        adnexa::MPInterstitialAdController::interstitialAdControllerForAdUnitId("html-unit");
    const auto events = std::make_shared<InterstitialEvents>();
    controller->delegate = events;
    controller->loadAd();
    ASSERT_TRUE(TurnUntil([&] { return !events->calls.empty(); }));
    EXPECT_THAT(events->calls, ElementsAre("load"));

    controller->showFromViewController(root);
    ASSERT_TRUE(TurnUntil([&] { return events->calls.size() == 3; }));
    Settle();
    EXPECT_THAT(events->calls, ElementsAre("load", "willAppear", "didAppear"));
    const auto shown =
        std::dynamic_pointer_cast<adnexa::MPHTMLInterstitialViewController>(root->PresentedViewController());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->backingView()->GetFrame(), (foundation::Rect{27, 93, 320, 480}));
    EXPECT_EQ(shown->backingView()->alpha, 1.0f);
    EXPECT_TRUE(foundation::IsStatusBarHidden());
    EXPECT_EQ(shown->closeButton()->GetSuperview(), shown->view.get());
    EXPECT_THAT(Paths(), ElementsAre("/m/ad", "/imp"));

    shown->backingView()->EvaluateScript("window.location = 'adnexa://close';");
    ASSERT_TRUE(TurnUntil([&] { return events->calls.size() == 5; }));
    Settle();
    EXPECT_THAT(events->calls,
                ElementsAre("load", "willAppear", "didAppear", "willDisappear", "didDisappear"));
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_FALSE(foundation::IsStatusBarHidden());
    EXPECT_THAT(Paths(), ElementsAre("/m/ad", "/imp"));
    adnexa::MPInterstitialAdController::removeSharedInterstitialAdController(controller);
}
// A tapped link leaves through the click-tracking URL with the destination
// wrapped in it; the interstitial reports the tap and counts no click itself.
TEST_F(HtmlCustomEventTest, AClickOnAnHtmlInterstitialReportsTheTapAndLeavesOnlyThroughTheWrappedClickURL)
{
    m_Bundle.CopyFile(adnexa::kMPAdBrowserInterfaceFile,
                      std::string(ORVEX_CONTENT_DIR) + "/bundle/" + adnexa::kMPAdBrowserInterfaceFile);
    LoopbackReply ad{200,
                     "OK",
                     {{"X-Adtype", "interstitial"},
                      {"X-Fulladtype", "html"},
                      {"X-Imptracker", server.Url("/imp")},
                      {"X-Clickthrough", server.Url("/click?c=1")}},
                     "<html><body><a id='go' href='http://dest.test/offer'>go</a>"
                     "<script>window.location = 'adnexa://finishLoad';</script></body></html>"};
    server.Answer("/m/ad", ad);
    server.Answer("/click", LoopbackReply{200, "OK", {{"Content-Type", "text/html"}}, "<p>landing</p>"});
    const auto controller = adnexa::MPInterstitialAdController::interstitialAdControllerForAdUnitId("html-click-unit");
    const auto events = std::make_shared<InterstitialEvents>();
    controller->delegate = events;
    controller->loadAd();
    ASSERT_TRUE(TurnUntil([&] { return !events->calls.empty(); }));
    controller->showFromViewController(root);
    ASSERT_TRUE(TurnUntil([&] { return events->calls.size() == 3; }));
    const auto shown = std::dynamic_pointer_cast<adnexa::MPHTMLInterstitialViewController>(root->PresentedViewController());
    ASSERT_NE(shown, nullptr);

    ASSERT_TRUE(shown->backingView()->Tap("#go"));
    ASSERT_TRUE(TurnUntil([&] { return shown->PresentedViewController() != nullptr; }));
    Settle();
    EXPECT_THAT(events->calls, ElementsAre("load", "willAppear", "didAppear", "tap"));
    std::vector<std::string> clicks;
    for (const LoopbackRequest& request : server.Requests())
    {
        if (request.Path() == "/click")
            clicks.push_back(request.target);
    }
    EXPECT_THAT(clicks, ElementsAre("/click?c=1&r=http%3A%2F%2Fdest.test%2Foffer"));

    const auto browser = std::dynamic_pointer_cast<adnexa::MPAdBrowserController>(shown->PresentedViewController());
    ASSERT_NE(browser, nullptr);
    browser->done();
    Settle();
    controller->dismissInterstitialAnimated(true);
    ASSERT_TRUE(TurnUntil([&] { return root->PresentedViewController() == nullptr; }));
    Settle();
    adnexa::MPInterstitialAdController::removeSharedInterstitialAdController(controller);
}
} // namespace
