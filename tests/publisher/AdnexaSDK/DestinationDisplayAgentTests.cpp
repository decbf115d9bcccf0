/*
 * Follows a tap on an ad to its destination: a browser page, a store or share sheet, a phone
 * prompt, a custom deeplink, or nothing when the URL cannot be loaded. A test passes a URL to
 * displayDestinationForURL, turns the main loop until the outcome shows, and compares the paths
 * the loopback server was asked for, the URLs the application opened and the calls the owner
 * received. Those calls follow a fixed order: willPresent first, willLeave when a URL is opened
 * outside, didDismiss last. A custom deeplink ends with its own call instead of a dismissal.
 */
#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ShareSheet.h"
#include "platform/foundation/StoreSheet.h"
#include "platform/net/Connection.h"
#include "publisher/AdnexaSDK/Internal/MPAdBrowserController.h"
#include "publisher/AdnexaSDK/Internal/MPAdDestinationDisplayAgent.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace
{
using namespace std::chrono_literals;
using testing::ElementsAre;

// Keeps the delegate calls in one list, so the tests can check their order and catch one made
// twice. It also supplies the controller on which the agent presents its screens.
class RecordingAgentOwner : public adnexa::MPAdDestinationDisplayAgentDelegate
{
public:
    explicit RecordingAgentOwner(std::shared_ptr<foundation::ViewController> presenter)
        : m_Presenter(std::move(presenter))
    {
    }
    std::vector<std::string> calls;

    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override { return m_Presenter; }
    void displayAgentWillPresentModal() override { calls.push_back("willPresent"); }
    void displayAgentWillLeaveApplication() override { calls.push_back("willLeave"); }
    void displayAgentDidDismissModal() override { calls.push_back("didDismiss"); }
    void displayAgentDidReceiveCustomDeeplinkTapEvent(const std::string& path) override
    {
        calls.push_back("deeplink " + path);
    }

private:
    std::shared_ptr<foundation::ViewController> m_Presenter;
};

class DestinationDisplayAgentTest : public ::testing::Test
{
protected:
    DestinationDisplayAgentTest()
        : m_Bundle("AdnexaStoreHosts = apps.store.test, itunes.store.test\n"
                   "AdnexaShareOrigin = posts.example\n")
    {
        // The test bundle needs its own copy of the browser's interface file, since the agent
        // shows web pages in that browser.
        m_Bundle.CopyFile(adnexa::kMPAdBrowserInterfaceFile,
                          std::string(ORVEX_CONTENT_DIR) + "/bundle/" + adnexa::kMPAdBrowserInterfaceFile);
        root->view = std::make_shared<foundation::View>(foundation::Rect{0, 0, 375, 667});
        window->AddSubview(root->view);
        foundation::Application::Shared().SetKeyWindow(window);
        foundation::ResetAlerts();
        // Built last, once the bundle, the window and the presenting controller are in place.
        agent = adnexa::MPCoreInstanceProvider::sharedProvider().buildMPAdDestinationDisplayAgentWithDelegate(owner);
    }
    ~DestinationDisplayAgentTest() override
    {
        // The order matters. The agent goes first so that it starts nothing new, then running
        // connections are waited out, then the main loop delivers what they queued. Only after
        // that are the process-wide alerts and key window reset, so nothing late can touch the
        // next test.
        agent.reset();
        EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
        Settle();
        foundation::ResetAlerts();
        foundation::Application::Shared().SetKeyWindow(nullptr);
    }

    // The condition is checked before the first turn and once more for the result, so it may run
    // many times and must not change anything. After ten seconds without success the result is
    // false.
    static bool TurnUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < limit)
            foundation::RunLoop::Main().RunTurn();
        return done();
    }
    // Gives follow-up work a few turns, both to let an expected call arrive and to let an unwanted
    // one show itself before a test compares its records.
    static void Settle()
    {
        for (int turn = 0; turn < 5; ++turn)
            foundation::RunLoop::Main().RunTurn();
    }
    // Paths come in the order the server recorded the requests, so the tests check both which
    // requests were made and their sequence.
    std::vector<std::string> ServedPaths() const
    {
        std::vector<std::string> paths;
        for (const LoopbackRequest& request : server.Requests())
            paths.push_back(request.Path());
        return paths;
    }
    // The application's list of opened URLs is shared by the whole process and keeps entries from
    // earlier tests. A test notes its size first and passes that as `before`, which must not
    // exceed the current size.
    std::vector<std::string> OpenedSince(size_t before) const
    {
        const std::vector<std::string>& opened = foundation::Application::Shared().GetOpenedURLs();
        return std::vector<std::string>(opened.begin() + static_cast<long>(before), opened.end());
    }

    LoopbackHttpServer server;
    std::shared_ptr<foundation::Window> window =
        std::make_shared<foundation::Window>(foundation::Rect{0, 0, 375, 667});
    std::shared_ptr<foundation::ViewController> root = std::make_shared<foundation::ViewController>();
    // Takes `root` in its initializer, so `root` has to be declared above it.
    std::shared_ptr<RecordingAgentOwner> owner = std::make_shared<RecordingAgentOwner>(root);
    std::shared_ptr<adnexa::MPAdDestinationDisplayAgent> agent;

private:
    LibraryTestBundle m_Bundle;
};

// The primary URL's scheme is served by no installed application, so the
// fallback page is fetched and shown: only the fallback's trackers fire.
TEST_F(DestinationDisplayAgentTest, ADeeplinkPlusWhosePrimaryDoesNotOpenFallsBackAndSendsOnlyTheFallbackTrackers)
{
    server.Answer("/fallback", LoopbackReply{200, "OK", {{"Content-Type", "text/html"}}, "<p>offer</p>"});
    server.Answer("/primary-track", LoopbackReply{200, "OK", {}, ""});
    server.Answer("/fallback-track", LoopbackReply{200, "OK", {}, ""});
    // The inner URLs are percent-encoded because they are values in the outer query; their own
    // separators would otherwise be read as part of it.
    const std::string url = "deeplink+://navigate?primaryUrl=" + adnexa::mp_URLEncodedString("bilmgame://open") +
                            "&primaryTrackingUrl=" + adnexa::mp_URLEncodedString(server.Url("/primary-track")) +
                            "&fallbackUrl=" + adnexa::mp_URLEncodedString(server.Url("/fallback")) +
                            "&fallbackTrackingUrl=" + adnexa::mp_URLEncodedString(server.Url("/fallback-track"));
    const size_t opened = foundation::Application::Shared().GetOpenedURLs().size();
    agent->displayDestinationForURL(url);
    // The tracker request and the browser can arrive in either order, so both are waited for.
    ASSERT_TRUE(TurnUntil([&] { return ServedPaths().size() == 2 && root->PresentedViewController() != nullptr; }));
    // Waiting for the connections to end before comparing gives a wrongly sent primary tracker the
    // time to show up in the list.
    ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
    Settle();
    EXPECT_THAT(ServedPaths(), ElementsAre("/fallback", "/fallback-track"));
    EXPECT_TRUE(OpenedSince(opened).empty());
    const auto browser = std::dynamic_pointer_cast<adnexa::MPAdBrowserController>(root->PresentedViewController());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->webView()->GetHTML(), "<p>offer</p>");
    EXPECT_EQ(browser->modalTransitionStyle, 2);
    EXPECT_THAT(owner->calls, ElementsAre("willPresent"));

    // Closing the browser is what ends the click-through: the dismissal is reported once and the
    // agent is free again.
    browser->done();
    Settle();
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_THAT(owner->calls, ElementsAre("willPresent", "didDismiss"));
    EXPECT_FALSE(agent->isLoadingDestination());
}

TEST_F(DestinationDisplayAgentTest, AnOpeningPrimaryURLSendsOnlyThePrimaryTrackers)
{
    server.Answer("/primary-track", LoopbackReply{200, "OK", {}, ""});
    const size_t opened = foundation::Application::Shared().GetOpenedURLs().size();
    // The sms scheme can be opened here, so the fallback page and its tracker must stay
    // unrequested although the URL names both.
    agent->displayDestinationForURL("deeplink+://navigate?primaryUrl=" + adnexa::mp_URLEncodedString("sms:5550100") +
                                    "&primaryTrackingUrl=" +
                                    adnexa::mp_URLEncodedString(server.Url("/primary-track")) + "&fallbackUrl=" +
                                    adnexa::mp_URLEncodedString(server.Url("/fallback")) + "&fallbackTrackingUrl=" +
                                    adnexa::mp_URLEncodedString(server.Url("/fallback-track")));
    ASSERT_TRUE(TurnUntil([&] { return !ServedPaths().empty(); }));
    ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
    Settle();
    EXPECT_THAT(ServedPaths(), ElementsAre("/primary-track"));
    EXPECT_THAT(OpenedSince(opened), ElementsAre("sms:5550100"));
    // The application opens the URL outside, so the owner hears that it will leave, and the
    // click-through is closed without a screen of the agent's having been shown.
    EXPECT_THAT(owner->calls, ElementsAre("willPresent", "willLeave", "didDismiss"));
}

TEST_F(DestinationDisplayAgentTest, ACustomDeeplinkHandsItsPathToTheOwnerAndEndsWithoutADismissal)
{
    // Everything after the scheme's slashes reaches the owner as the path, here "level/7".
    agent->displayDestinationForURL("adnexadeeplink://level/7");
    Settle();
    EXPECT_THAT(owner->calls, ElementsAre("willPresent", "deeplink level/7"));
    EXPECT_FALSE(agent->isLoadingDestination());
}

// The call goes out only once the player confirmed it, to tel://NUMBER.
TEST_F(DestinationDisplayAgentTest, ATelephonePromptAsksFirstThenOpensTheTelURL)
{
    const struct
    {
        const char* url;
        const char* press;
        std::vector<std::string> opened;
        std::vector<std::string> calls;
    } cases[] = {
        {"telprompt://555", "Call", {"tel://555"}, {"willPresent", "willLeave", "didDismiss"}},
        {"tel:555", "Call", {"tel:555"}, {"willPresent", "willLeave", "didDismiss"}},
        {"tel:555", "Cancel", {}, {"willPresent", "didDismiss"}},
    };
    // One agent serves all the cases, so each must leave it idle or the next URL would be ignored.
    for (const auto& c : cases)
    {
        owner->calls.clear();
        const size_t opened = foundation::Application::Shared().GetOpenedURLs().size();
        agent->displayDestinationForURL(c.url);
        Settle();
        const foundation::AlertView* alert = foundation::GetShownAlert();
        ASSERT_NE(alert, nullptr) << c.url;
        EXPECT_EQ(alert->title, "Are you sure you want to call?");
        EXPECT_EQ(alert->message, "555");
        EXPECT_TRUE(OpenedSince(opened).empty()) << c.url << ": nothing opens before the answer";
        EXPECT_THAT(owner->calls, ElementsAre("willPresent"));
        ASSERT_TRUE(foundation::PressAlertButton(c.press));
        // Checked without another turn of the main loop: the button's action opens the URL and
        // reports to the owner before it returns.
        EXPECT_EQ(OpenedSince(opened), c.opened) << c.url;
        EXPECT_EQ(owner->calls, c.calls) << c.url;
        EXPECT_FALSE(agent->isLoadingDestination());
    }
    owner->calls.clear();
    agent->displayDestinationForURL("tel:");
    Settle();
    EXPECT_EQ(foundation::GetShownAlert(), nullptr) << "no number, no question";
    EXPECT_THAT(owner->calls, ElementsAre("willPresent", "didDismiss"));
}

TEST_F(DestinationDisplayAgentTest, AStoreItemShowsTheSheetAtOnceAndEndsWhenTheSheetFinishes)
{
    // The first redirect is relative and is resolved against the server. The second names a store
    // host, so it is not fetched; the number after "id" in its path, 987, becomes the item for the
    // sheet.
    server.Answer("/click", LoopbackReply{302, "Found", {{"Location", "/hop"}}, ""});
    server.Answer("/hop", LoopbackReply{302, "Found", {{"Location", "https://apps.store.test/app/bilm/id987"}}, ""});
    agent->displayDestinationForURL(server.Url("/click"));
    agent->displayDestinationForURL(server.Url("/ignored")); // a second tap while the first resolves
    ASSERT_TRUE(TurnUntil([&] { return root->PresentedViewController() != nullptr; }));
    Settle();
    const auto sheet = std::dynamic_pointer_cast<foundation::StoreSheet>(root->PresentedViewController());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetLoadedParameters().at(foundation::kStoreProductParameterItemIdentifier), "987");
    EXPECT_FALSE(sheet->ShouldAutorotate()) << "the default system version is past 7.0";
    // Neither the store page nor the second tap's URL was requested.
    EXPECT_THAT(ServedPaths(), ElementsAre("/click", "/hop"));
    EXPECT_THAT(owner->calls, ElementsAre("willPresent"));
    sheet->Finish();
    Settle();
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_THAT(owner->calls, ElementsAre("willPresent", "didDismiss"));
}

TEST_F(DestinationDisplayAgentTest, AnUnresolvableURLEndsTheClickThroughAndCancelAllowsANewOne)
{
    agent->displayDestinationForURL(LoopbackHttpServer::ClosedPortUrl("/gone"));
    ASSERT_TRUE(TurnUntil([&] { return owner->calls.size() == 2; }));
    EXPECT_THAT(owner->calls, ElementsAre("willPresent", "didDismiss"));

    LoopbackReply slow{200, "OK", {}, "late"};
    // The delay keeps the request open long enough for the test to cancel it before an answer
    // comes.
    slow.delay = 300ms;
    server.Answer("/slow", slow);
    owner->calls.clear();
    agent->displayDestinationForURL(server.Url("/slow"));
    // Cancelling only after the server has seen the request makes sure that a load in progress is
    // what gets cancelled.
    ASSERT_TRUE(TurnUntil([&] { return !server.Requests().empty(); }));
    agent->cancel();
    // The cancel reports the dismissal before it returns, with no turn of the main loop in
    // between.
    EXPECT_THAT(owner->calls, ElementsAre("willPresent", "didDismiss"));
    // Would be ignored if the cancelled click-through still counted as loading.
    agent->displayDestinationForURL("adnexadeeplink://again");
    Settle();
    EXPECT_THAT(owner->calls, ElementsAre("willPresent", "didDismiss", "willPresent", "deeplink again"));
}

TEST_F(DestinationDisplayAgentTest, ATweetShareURLOpensTheShareSheetWithTheReadyText)
{
    agent->displayDestinationForURL("adnexashare://tweet?screen_name=a%20b&tweet_id=123");
    Settle();
    const auto sheet = std::dynamic_pointer_cast<foundation::ShareSheet>(root->PresentedViewController());
    ASSERT_NE(sheet, nullptr);
    // The encoded space is decoded once and appears as a plain space both in the name and in the
    // link.
    const std::string text = "Check out @a b's Tweet: https://posts.example/a b/status/123";
    EXPECT_EQ(sheet->GetItems()[0]->Item(), text);
    EXPECT_EQ(sheet->GetItems()[0]->SubjectForActivityType(foundation::kActivityTypeMail), text);
    // One modal view for the click-through and its sheet, dismissed once.
    EXPECT_THAT(owner->calls, ElementsAre("willPresent"));
    // The agent is done loading while the sheet is still up; the dismissal follows only when the
    // sheet finishes.
    EXPECT_FALSE(agent->isLoadingDestination());
    sheet->Finish(foundation::kActivityTypePostToTwitter, true);
    Settle();
    EXPECT_THAT(owner->calls, ElementsAre("willPresent", "didDismiss"));

    // Another share command leaves the click-through waiting, overlay up, for the player to cancel it.
    owner->calls.clear();
    agent->displayDestinationForURL("adnexashare://retweet?screen_name=a&tweet_id=1");
    Settle();
    EXPECT_TRUE(agent->isLoadingDestination());
    EXPECT_NE(agent->overlayView()->GetSuperview(), nullptr);
    // The overlay's button ends the waiting click-through as cancel() does, and its dismissal is
    // reported at once.
    agent->overlayCancelButtonPressed();
    EXPECT_THAT(owner->calls, ElementsAre("willPresent", "didDismiss"));
}
} // namespace

namespace
{
// The ad that owns the agent may go while the page, sheet or prompt it put up
// is still showing: the player must still be able to close it.
TEST_F(DestinationDisplayAgentTest, WhatTheAgentShowsStillClosesOnceTheAgentIsGone)
{
    server.Answer("/page", LoopbackReply{200, "OK", {{"Content-Type", "text/html"}}, "<p>offer</p>"});
    // The closing functions look up the presented controller when they are called, because it does
    // not exist yet when the table is built. Only the browser case loads a page from the server;
    // the other two are recognised by their URLs.
    const struct
    {
        const char* name;
        std::string url;
        std::function<void()> close;
    } cases[] = {
        {"browser", server.Url("/page"),
         [this] { std::dynamic_pointer_cast<adnexa::MPAdBrowserController>(root->PresentedViewController())->done(); }},
        {"store sheet", "https://apps.store.test/app/bilm/id987",
         [this] { std::dynamic_pointer_cast<foundation::StoreSheet>(root->PresentedViewController())->Finish(); }},
        {"share sheet", "adnexashare://tweet?screen_name=a&tweet_id=1",
         [this]
         {
             std::dynamic_pointer_cast<foundation::ShareSheet>(root->PresentedViewController())
                 ->Finish(foundation::kActivityTypePostToTwitter, true);
         }},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Each case needs a new agent because the one before was released while its screen was up.
        // The first pass replaces the fixture's agent.
        agent = adnexa::MPCoreInstanceProvider::sharedProvider().buildMPAdDestinationDisplayAgentWithDelegate(owner);
        agent->displayDestinationForURL(test.url);
        ASSERT_TRUE(TurnUntil([&] { return root->PresentedViewController() != nullptr; }));
        Settle();
        // Drops the test's reference with the screen still showing. The turns after it let pending
        // work run before the screen is closed, so the closing cannot lean on the agent.
        agent.reset();
        Settle();
        test.close();
        Settle();
        // An empty slot here also matters for the next case, which waits for a newly presented
        // controller and would otherwise take the old one for it.
        EXPECT_EQ(root->PresentedViewController(), nullptr);
    }
}
} // namespace
