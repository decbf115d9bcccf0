/*
 * Exercises the agent that shows an HTML ad in a web view: which navigations it lets the page
 * make, which it turns into owner events or a click-through, and how it sizes, rotates and
 * releases the view. A test either lets the page's own script navigate while the main loop turns,
 * or puts a URL to the agent directly through Asks. Results are read from the calls the owner
 * recorded, the requests the view went on to load and the lines that were logged. Commands from
 * the page reach the owner on a later turn, so a test turns the loop before it looks.
 */
#include "platform/foundation/AlertCenter.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "tests/publisher/AdnexaSDK/HtmlCreativeFixture.h"
#include "tests/publisher/AdnexaSDK/RecordedLines.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using adnexa::MPAdWebViewAgent;
using testing::ElementsAre;
using testing::IsEmpty;

class AdWebViewAgentTest : public HtmlCreativeTest
{
protected:
    // The list of loggers belongs to the process, so the destructor has to take this one out
    // again.
    AdWebViewAgentTest() { adnexa::MPLogProvider::sharedLogProvider().addLogger(lines); }
    ~AdWebViewAgentTest() override { adnexa::MPLogProvider::sharedLogProvider().removeLogger(lines); }

    std::shared_ptr<MPAdWebViewAgent> Agent(foundation::Rect frame = {0, 0, 320, 50})
    {
        return adnexa::MPInstanceProvider::sharedProvider().buildMPAdWebViewAgentWithAdWebViewFrame(frame,
                                                                                                    owner);
    }
    // A banner whose page runs `script` once it is shown.
    std::shared_ptr<MPAdWebViewAgent>
    BannerRunning(const std::string& script, std::vector<std::pair<std::string, std::string>> fields = {})
    {
        fields.emplace_back("X-Adtype", "html");
        auto agent = Agent();
        // The empty pad element is there for the touch test to tap. It stands before the script,
        // so it exists when the script runs.
        agent->loadConfiguration(Configuration(fields, "<html><body><div id='pad'></div><script>" + script +
                                                           "</script></body></html>"));
        // The page's script runs and its navigation is answered on turns of the loop, so a few are
        // given before the test looks.
        Turns(4);
        return agent;
    }
    static bool Asks(MPAdWebViewAgent& agent, const std::string& url, int type = webview::kNavigationOther)
    {
        // True means that the view may go on to load the URL. Asking is not free of effects: an
        // intercepted URL is also handed to the click-through.
        return agent.WebViewShouldStartLoad(*agent.view(), url, type, url);
    }

    std::shared_ptr<RecordedLines> lines = std::make_shared<RecordedLines>();
};

// The page's commands, sent as its script navigates: only the three the
// agent knows reach the owner; the scheme is matched exactly.
TEST_F(AdWebViewAgentTest, ThePagesCommandsBecomeTheOwnersLoadAndCloseEvents)
{
    struct Case
    {
        const char* url;
        std::vector<std::string> calls;
        size_t warnings;
    };
    // An unknown command in the right scheme is dropped with one warning. The upper-case scheme is
    // not taken as a command at all, so it gives neither a call nor a warning.
    const Case cases[] = {
        {"adnexa://finishLoad", {"finishLoad"}, 0}, {"adnexa://failLoad", {"failLoad"}, 0},
        {"adnexa://close", {"close"}, 0},           {"adnexa://precacheComplete", {}, 1},
        {"adnexa://rewardedVideoEnded", {}, 1},     {"ADNEXA://finishLoad", {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        owner->calls.clear();
        // The recorded lines pile up from case to case, so only the difference belongs to this
        // one.
        const size_t before = lines->CountContaining("MPAdWebView - unsupported Adnexa URL: ");
        const auto agent = BannerRunning(std::string("window.location = '") + c.url + "';");
        EXPECT_EQ(owner->calls, c.calls);
        EXPECT_EQ(lines->CountContaining("MPAdWebView - unsupported Adnexa URL: ") - before, c.warnings);
        // No command and no refused URL is ever loaded as a page.
        EXPECT_THAT(agent->view()->GetRequests(), IsEmpty());
    }
}

TEST_F(AdWebViewAgentTest, AScriptEvaluationThatNavigatesIsAnsweredOnTheNextTurnNotInsideIt)
{
    const auto agent = BannerRunning("");
    agent->view()->EvaluateScript("window.location = 'adnexa://finishLoad';");
    // While EvaluateScript is on the stack the owner hears nothing, so an owner that lets go of
    // the view in its event does not do so under a running script.
    EXPECT_THAT(owner->calls, IsEmpty());
    Turns(2);
    EXPECT_THAT(owner->calls, ElementsAre("finishLoad"));
}

// Before a touch a banner's page may go to web pages only; a touch-down on
// the view lets it go anywhere.
TEST_F(AdWebViewAgentTest, BeforeATouchOnlyWebPagesLoadAndAfterOneEverythingDoes)
{
    // The second navigation waits for a timer, so that it does not replace the first one within
    // the same script run.
    const std::string navigate = "window.location = 'https://127.0.0.1:9/page'; "
                                 "setTimeout(function () { window.location = 'itms-apps://store/id1'; }, 0);";
    // Link interception is switched off, so the result depends on the touch and not on the
    // click-through.
    const auto untouched = BannerRunning(navigate, {{"X-Interceptlinks", "0"}});
    Turns(4);
    EXPECT_FALSE(untouched->userInteractedWithWebView());
    EXPECT_THAT(untouched->view()->GetRequests(), ElementsAre("https://127.0.0.1:9/page"));

    const auto touched = BannerRunning("", {{"X-Interceptlinks", "0"}});
    ASSERT_TRUE(touched->view()->Tap("#pad"));
    EXPECT_TRUE(touched->userInteractedWithWebView());
    touched->view()->EvaluateScript(navigate);
    Turns(4);
    EXPECT_THAT(touched->view()->GetRequests(),
                ElementsAre("https://127.0.0.1:9/page", "itms-apps://store/id1"));

    // An interstitial counts as touched from its load.
    const auto interstitial = Agent({0, 0, 320, 480});
    interstitial->loadConfiguration(
        Configuration({{"X-Adtype", "interstitial"}, {"X-Fulladtype", "html"}}, ""));
    EXPECT_TRUE(interstitial->userInteractedWithWebView());
    EXPECT_TRUE(Asks(*interstitial, "itms-apps://store/id1"));
}

// Which navigations are taken from the page and handed to the click-through.
TEST_F(AdWebViewAgentTest, TelephoneLinksAreAlwaysInterceptedAndOthersByTheConfiguration)
{
    struct Case
    {
        std::vector<std::pair<std::string, std::string>> fields;
        const char* url;
        int type;
        bool intercepted;
    };
    const std::pair<std::string, std::string> noIntercept{"X-Interceptlinks", "0"};
    const std::pair<std::string, std::string> launchPage{"X-Launchpage", "http://launch.test/"};
    // Telephone schemes are matched without regard to case and whatever the navigation's type.
    // With interception on, a clicked link is taken too, and a navigation of another type in the
    // one row where the URL begins with the configured launch page.
    const Case cases[] = {
        {{noIntercept}, "tel:5550100", webview::kNavigationOther, true},
        {{noIntercept}, "TelPrompt://5550100", webview::kNavigationOther, true},
        {{noIntercept}, "telprompt://5550100", webview::kNavigationFormSubmitted, true},
        {{noIntercept}, "http://other.test/", webview::kNavigationLinkClicked, false},
        {{}, "http://other.test/", webview::kNavigationLinkClicked, true},
        {{}, "http://other.test/", webview::kNavigationOther, false},
        {{launchPage}, "http://launch.test/offer", webview::kNavigationOther, true},
        {{launchPage}, "http://other.test/", webview::kNavigationOther, false},
        {{}, "http://other.test/", webview::kNavigationFormSubmitted, false},
        {{}, "http://other.test/", webview::kNavigationBackForward, false},
        {{}, "http://other.test/", webview::kNavigationReload, false},
        {{}, "http://other.test/", webview::kNavigationFormResubmitted, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.url) + " type " + std::to_string(c.type));
        const auto agent = Agent();
        auto fields = c.fields;
        fields.emplace_back("X-Adtype", "html");
        agent->loadConfiguration(Configuration(fields, ""));
        EXPECT_EQ(agent->shouldIntercept(c.url, c.type), c.intercepted);
        if (c.intercepted)
        {
            // An intercepted URL must not load in the ad's own view; the display agent takes it
            // over instead.
            EXPECT_FALSE(Asks(*agent, c.url, c.type));
            EXPECT_TRUE(agent->destinationDisplayAgent()->isLoadingDestination());
        }
        // Switches the agent off and resets the alerts before the next row, so that a
        // click-through begun here does not run on into it.
        agent->disableRequestHandling();
        foundation::ResetAlerts();
    }
}

// The destination rides on the click-tracking URL as one query value: the
// tracker is asked for exactly this target.
TEST_F(AdWebViewAgentTest, AClickIsSentThroughTheClickTrackingURLWithTheDestinationEncoded)
{
    LoopbackHttpServer server;
    server.Answer("/m/aclk", LoopbackReply{200, "OK", {{"Content-Type", "text/html"}}, "<p>landing</p>"});
    const auto agent = Agent();
    agent->loadConfiguration(Configuration(
        {{"X-Adtype", "html"}, {"X-Clickthrough", server.Url("/m/aclk?appid=&cid=4c1f&city=Berlin")}}, ""));
    // The page itself stays where it is, and the click leaves as a request of its own.
    EXPECT_FALSE(Asks(*agent, "http://dest.test/path?a=1&b=x:y", webview::kNavigationLinkClicked));
    ASSERT_TRUE(TurnUntil([&] { return !server.Requests().empty(); }));
    // The tracker's own query is kept as it is, empty appid included, and r is added at the end.
    // The destination's ampersand becomes %26, so b=x:y stays within r and does not turn into a
    // parameter of the tracker.
    EXPECT_EQ(server.Requests().front().target,
              "/m/aclk?appid=&cid=4c1f&city=Berlin&r=http%3A%2F%2Fdest.test%2Fpath%3Fa%3D1%26b%3Dx%3Ay");
    agent->disableRequestHandling();
}

TEST_F(AdWebViewAgentTest, WithRequestHandlingOffNothingIsFollowedNotEvenACommand)
{
    const auto agent = BannerRunning("");
    agent->disableRequestHandling();
    // A command is answered with false even when handling is on, so the owner's empty list below
    // is what shows that it was dropped.
    EXPECT_FALSE(Asks(*agent, "adnexa://finishLoad"));
    EXPECT_FALSE(Asks(*agent, "http://ads.test/page"));
    EXPECT_FALSE(Asks(*agent, "tel:5550100"));
    EXPECT_THAT(owner->calls, IsEmpty());
    agent->enableRequestHandling();
    // The same page is allowed once handling is on again, so the refusal above came from the
    // switch and not from the URL.
    EXPECT_TRUE(Asks(*agent, "http://ads.test/page"));
}

TEST_F(AdWebViewAgentTest, LoadingSizesABannerToItsAdAndShowsTheMarkupOnTheAdServersOrigin)
{
    const auto sized = Agent({10, 20, 320, 50});
    sized->loadConfiguration(Configuration(
        {{"X-Adtype", "html"}, {"X-Width", "300"}, {"X-Height", "250"}, {"X-Scrollable", "1"}}, "<p>ad</p>"));
    // The headers replace the size only; the origin stays at 10, 20.
    EXPECT_EQ(sized->view()->GetFrame(), (foundation::Rect{10, 20, 300, 250}));
    EXPECT_TRUE(sized->view()->scrollViewScrollEnabled);
    EXPECT_EQ(sized->view()->GetHTML(), "<p>ad</p>");
    // The markup is handed over as a string, so the base URL is what gives the page an origin.
    EXPECT_EQ(sized->view()->GetBaseURL(), "http://ads.test");

    const auto unsized = Agent({10, 20, 320, 50});
    unsized->loadConfiguration(Configuration({{"X-Adtype", "html"}}, "<p>ad</p>"));
    EXPECT_EQ(unsized->view()->GetFrame(), (foundation::Rect{10, 20, 320, 50}));
    EXPECT_FALSE(unsized->view()->scrollViewScrollEnabled);
    EXPECT_FALSE(unsized->view()->scrollViewBounces);
    EXPECT_FALSE(unsized->view()->opaque);
    // The fourth component is the alpha value: where the ad paints nothing, what lies behind the
    // view shows through.
    EXPECT_EQ(unsized->view()->backgroundColor[3], 0.0f);
}

// The page hears its orientation, and its viewport follows the view's width;
// the page's dialogs stay silent.
TEST_F(AdWebViewAgentTest, ARedrawTellsThePageItsOrientationAndViewportWidth)
{
    const auto agent = Agent();
    agent->loadConfiguration(Configuration(
        {{"X-Adtype", "html"}},
        "<html><head><meta name='viewport' content='width=device-width'></head><body>"
        "<script>var turns = 0; window.addEventListener('orientationchange', function () { turns += 1; });"
        "</script></body></html>"));
    Turns(4);
    struct Case
    {
        int statusBar;
        const char* orientation;
        const char* turns;
    };
    // The turns column is a running total of the orientationchange events the page heard. The
    // first four rows each add one; the last leaves the angle at 0 and sends no event, so the
    // total stays at 4.
    const Case cases[] = {{3, "-90", "1"}, {4, "90", "2"}, {2, "180", "3"}, {1, "0", "4"}, {0, "0", "4"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.statusBar);
        foundation::SetStatusBarOrientation(c.statusBar);
        agent->rotateToOrientation(c.statusBar);
        EXPECT_EQ(agent->view()->EvaluateScript("String(window.orientation)"), c.orientation);
        EXPECT_EQ(agent->view()->EvaluateScript("String(turns)"), c.turns);
    }
    // The page's device-width is replaced by the view's width of 320, written as a floating-point
    // number with six decimals.
    EXPECT_EQ(agent->view()->EvaluateScript(
                  "document.querySelector('meta[name=viewport]').getAttribute('content')"),
              "width=320.000000;");
}

// The owner lets go of the agent while it hears the page's failure: the
// agent, its view and the page finish the turn and then go.
TEST_F(AdWebViewAgentTest, AnOwnerMayReleaseTheAgentInsideItsEvent)
{
    std::shared_ptr<MPAdWebViewAgent> agent = Agent();
    // A weak pointer does not keep the agent alive, so at the end it tells whether anything else
    // still does.
    std::weak_ptr<MPAdWebViewAgent> watched = agent;
    // Drops the test's only strong reference while the agent is still in the middle of calling its
    // owner.
    owner->onCall = [&agent](const std::string&) { agent.reset(); };
    agent->loadConfiguration(
        Configuration({{"X-Adtype", "html"}}, "<script>window.location = 'adnexa://failLoad';</script>"));
    Turns(6);
    EXPECT_THAT(owner->calls, ElementsAre("failLoad"));
    EXPECT_TRUE(watched.expired());
}
} // namespace
