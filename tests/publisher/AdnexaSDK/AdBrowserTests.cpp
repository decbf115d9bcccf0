#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/RunLoop.h"
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPAdBrowserController.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"
#include "tests/publisher/AdnexaSDK/RecordedLines.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace
{
using adnexa::MPAdBrowserController;
using foundation::RunLoop;
using testing::ElementsAre;

class AdBrowserTest : public ::testing::Test
{
protected:
    AdBrowserTest() : m_Bundle("AdnexaAdServerHost = ads.example\n")
    {
        m_Bundle.CopyFile(adnexa::kMPAdBrowserInterfaceFile,
                          std::string(ORVEX_CONTENT_DIR) + "/bundle/" + adnexa::kMPAdBrowserInterfaceFile);
        adnexa::MPLogProvider::sharedLogProvider().addLogger(lines);
        RunLoop::Main().SetStepped(true);
        root->view = std::make_shared<foundation::View>(foundation::Rect{0, 0, 375, 667});
        window->AddSubview(root->view);
        foundation::ResetAlerts();
    }
    ~AdBrowserTest() override
    {
        while (RunLoop::Main().HasQueuedWork())
            RunLoop::Main().RunTurn();
        RunLoop::Main().SetStepped(false);
        adnexa::MPLogProvider::sharedLogProvider().removeLogger(lines);
        foundation::ResetAlerts();
    }
    static void Settle()
    {
        while (RunLoop::Main().HasQueuedWork())
            RunLoop::Main().RunTurn();
    }
    std::shared_ptr<MPAdBrowserController> Browser(const std::string& url = "https://page.example/a")
    {
        return MPAdBrowserController::initWithURLHTMLStringDelegate(url, std::string("<p>page</p>"), {});
    }

    std::shared_ptr<foundation::Window> window = std::make_shared<foundation::Window>(foundation::Rect{0, 0, 375, 667});
    std::shared_ptr<foundation::ViewController> root = std::make_shared<foundation::ViewController>();
    std::shared_ptr<RecordedLines> lines = std::make_shared<RecordedLines>();
    LibraryTestBundle m_Bundle;
};

TEST_F(AdBrowserTest, TheToolbarComesFromTheInterfaceFileAndABrokenOneShowsNothing)
{
    const std::shared_ptr<MPAdBrowserController> browser = Browser();
    ASSERT_NE(browser, nullptr);
    std::vector<std::string> names;
    for (const adnexa::MPBarButtonItem& item : browser->toolbarItems())
        names.push_back(item.name);
    EXPECT_THAT(names, ElementsAre("back", "forward", "refresh", "safari", "spinner", "done"));
    EXPECT_EQ(browser->item("spinner").customView, browser->spinner());
    EXPECT_FALSE(browser->item("spinner").action);

    const struct
    {
        const char* text; // null: no file
        const char* reason;
    } broken[] = {
        {nullptr, "the bundle has no MPAdBrowserController.txt"},
        {"items = back, forward, refresh, safari, done\n", "items must name"},
        {"items = back, forward, refresh, safari, spinner, done\naction.back = back\n", "no action for 'forward'"},
        {"items = back, forward, refresh, safari, spinner, done\naction.done = explode\n", "line 2: unknown"},
        {"items back\n", "line 1: expected 'key = value'"},
    };
    for (const auto& c : broken)
    {
        LibraryTestBundle other;
        if (c.text != nullptr)
            other.AddFile(adnexa::kMPAdBrowserInterfaceFile, c.text);
        EXPECT_EQ(Browser(), nullptr) << c.reason;
        EXPECT_EQ(lines->CountContaining(std::string("Ad browser could not load its interface: ") + c.reason), 1u)
            << c.reason;
    }
}

TEST_F(AdBrowserTest, TheSpinnerRunsUntilEveryLoadEndedAndAFailureStopsItAtOnce)
{
    const std::shared_ptr<MPAdBrowserController> browser = Browser();
    webview::WebView& view = *browser->webView();
    browser->ViewWillAppear(false);
    EXPECT_FALSE(browser->item("refresh").enabled);
    EXPECT_FALSE(browser->item("safari").enabled);
    browser->WebViewDidStartLoad(view);
    browser->WebViewDidStartLoad(view);
    EXPECT_TRUE(browser->item("refresh").enabled);
    browser->WebViewDidFinishLoad(view);
    EXPECT_TRUE(browser->spinner()->IsAnimating()) << "one load is still under way";
    browser->WebViewDidFinishLoad(view);
    EXPECT_FALSE(browser->spinner()->IsAnimating());

    browser->WebViewDidStartLoad(view);
    browser->WebViewDidStartLoad(view);
    browser->WebViewDidFailLoad(view, -1005, "The network connection was lost.");
    EXPECT_FALSE(browser->spinner()->IsAnimating());
    EXPECT_EQ(browser->webViewLoadCount(), 1);
    EXPECT_EQ(lines->CountContaining("experienced an error: The network connection was lost.."), 1u);
    browser->WebViewDidFailLoad(view, webview::kLoadCancelledError, "cancelled");
    EXPECT_EQ(lines->CountContaining("experienced an error"), 1u) << "a cancelled load is no error";
}

TEST_F(AdBrowserTest, ThePageIsShownOnAppearingBasedAtItsURLOrTheAdServer)
{
    for (const std::string& url : {std::string("https://page.example/a"), std::string()})
    {
        const std::shared_ptr<MPAdBrowserController> browser = Browser(url);
        root->PresentViewController(browser, true, nullptr);
        Settle();
        EXPECT_EQ(browser->webView()->GetHTML(), "<p>page</p>");
        EXPECT_EQ(browser->webView()->GetBaseURL(), url.empty() ? adnexa::MPAPIEndpoints::baseURL() : url);
        browser->done(); // without a delegate the browser dismisses itself
        Settle();
        EXPECT_EQ(root->PresentedViewController(), nullptr);
    }
}

TEST_F(AdBrowserTest, TheExternalBrowserButtonTogglesItsSheetAndOpensThePageLastNavigatedTo)
{
    const std::shared_ptr<MPAdBrowserController> browser = Browser();
    browser->safari();
    EXPECT_TRUE(browser->isActionSheetShown());
    browser->safari();
    EXPECT_FALSE(browser->isActionSheetShown());
    EXPECT_EQ(foundation::GetShownAlert(), nullptr) << "the second press took the sheet away";

    EXPECT_TRUE(browser->WebViewShouldStartLoad(*browser->webView(), "https://page.example/b",
                                                webview::kNavigationLinkClicked, "https://page.example/b"));
    foundation::ResetAlerts();
    browser->safari();
    const foundation::AlertView* sheet = foundation::GetShownAlert();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->style, foundation::AlertStyle::kActionSheet);
    EXPECT_THAT(sheet->buttons, ElementsAre("Open in Safari", "Cancel"));
    const size_t opened = foundation::Application::Shared().GetOpenedURLs().size();
    ASSERT_TRUE(foundation::PressAlertButton("Open in Safari"));
    ASSERT_EQ(foundation::Application::Shared().GetOpenedURLs().size(), opened + 1);
    EXPECT_EQ(foundation::Application::Shared().GetOpenedURLs().back(), "https://page.example/b");
    EXPECT_FALSE(browser->isActionSheetShown());
}

// The pages fetched make the web view's history, which the arrows follow.
TEST_F(AdBrowserTest, BackAndForwardFollowTheWebViewsHistory)
{
    LoopbackHttpServer server;
    server.Answer("/b", LoopbackReply{200, "OK", {{"Content-Type", "text/html"}}, "<p>b</p>"});
    server.Answer("/c", LoopbackReply{200, "OK", {{"Content-Type", "text/html"}}, "<p>c</p>"});
    RunLoop::Main().SetStepped(false);
    const std::shared_ptr<MPAdBrowserController> browser = Browser();
    root->PresentViewController(browser, true, nullptr);
    webview::WebView& view = *browser->webView();
    const auto loadAndWait = [&](const std::function<void()>& load)
    {
        load();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((view.IsLoading() || browser->spinner()->IsAnimating() || RunLoop::Main().HasQueuedWork()) &&
               std::chrono::steady_clock::now() < limit)
            RunLoop::Main().RunTurn();
    };
    loadAndWait([] {});
    loadAndWait([&] { view.LoadRequest(server.Url("/b")); });
    loadAndWait([&] { view.LoadRequest(server.Url("/c")); });
    EXPECT_TRUE(browser->item("back").enabled);
    EXPECT_FALSE(browser->item("forward").enabled);
    loadAndWait([&] { browser->item("back").action(); });
    EXPECT_EQ(view.GetHTML(), "<p>b</p>");
    EXPECT_EQ(browser->URL(), server.Url("/b"));
    EXPECT_TRUE(browser->item("forward").enabled);
    browser->done();
    loadAndWait([] {});
}

TEST_F(AdBrowserTest, TheArrowsAreMirroredBlackTriangles)
{
    const foundation::RgbaImage back = adnexa::MPAdBrowserBackArrowImage();
    const foundation::RgbaImage forward = adnexa::MPAdBrowserForwardArrowImage();
    ASSERT_EQ(back.width, 27);
    ASSERT_EQ(back.height, 27);
    const auto alpha = [](const foundation::RgbaImage& image, int x, int y)
    { return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3]; };
    EXPECT_EQ(alpha(back, 9, 13), 255) << "the back arrow's tip is on the left";
    EXPECT_EQ(alpha(back, 23, 5), 255);
    EXPECT_EQ(alpha(back, 23, 13), 255);
    EXPECT_EQ(alpha(back, 5, 13), 0);
    EXPECT_EQ(alpha(back, 10, 5), 0);
    // Mirrored about x = 16: the pixel of column x faces column 31 - x.
    for (int y = 0; y < 27; ++y)
        for (int x = 5; x < 27; ++x)
            ASSERT_EQ(alpha(back, x, y), alpha(forward, 31 - x, y)) << x << "," << y;
}
} // namespace
