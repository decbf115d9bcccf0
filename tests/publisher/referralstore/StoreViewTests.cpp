/*
 * Opens complete stores against the loopback server and checks which page they end up showing. A
 * store first fetches its configuration: success leads to the bootstrap page, which is handed the
 * parsed object once, and failure leads to the default page. If the bootstrap page itself fails,
 * or the device is offline, the offline page is shown. Tests set the server's answers, then call
 * Open and Settle, and only then read the requests, the HTML and what the page was handed. Loops
 * put a new store in place each round, because Open keeps one that already exists.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "publisher/referralstore/VKROfflinePage.h"
#include "tests/publisher/referralstore/StoreBench.h"

#include <gtest/gtest.h>

namespace
{
using referralstore::kVKROfflinePage;

class StoreView : public StoreBench
{
};

TEST_F(StoreView, AnOpenedStoreFetchesItsConfigurationThenTheBootstrapPageWhichGetsTheObjectOnce)
{
    server.Answer("/config", {200, "OK", {{"Content-Type", "application/json"}}, R"({"games":[{"id":"g1"}],"b":1})"});
    Open();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/config", "/boot"}));
    // The server sent "games" first and the page got "b" first, so the configuration is parsed and
    // written out anew, not passed on as received.
    EXPECT_EQ(Handed(), R"({"b":1,"games":[{"id":"g1"}]})");
    EXPECT_EQ(Creatives(), (std::vector<std::string>{"Main_Button"}));

    // The store's own user id stands in for a missing player id.
    const LoopbackRequest config = server.Requests().front();
    EXPECT_EQ(config.method, "GET");
    // These are the six pairs every request has, followed by the user id as a seventh.
    EXPECT_EQ(config.target, "/config?&referralstore_version=01.02.03&product_id=com.orvex.bilm&locale=en-US"
                             "&device_pixel_ratio=2&view_height=568&view_width=320&sorvel_id=vka_user_id");
    std::vector<std::string> named;
    // The outer loop follows the order of arrival and the inner one only filters, so the
    // comparison below checks the order of the headers too.
    for (const auto& [name, value] : config.headers)
    {
        for (const char* wanted : {"Accept", "User-Agent", "Accept-Encoding", "Authorization"})
        {
            if (name == wanted)
                named.push_back(name + ": " + value);
        }
    }
    EXPECT_EQ(named, (std::vector<std::string>{"Accept: application/json",
                                               "User-Agent: " + foundation::GetDeviceProfile().userAgent,
                                               "Accept-Encoding: deflate, gzip",
                                               std::string("Authorization: FD ") + kTestClientId + ":" +
                                                   kTestClientSecret}));

    // Later loads of the page get nothing more.
    store->webView->LoadHTMLString(kBootstrapPage + "<script>handed.push('again')</script>", "");
    Settle();
    // Loading the page again starts with an empty `handed`, so a second delivery of the
    // configuration would show up beside "again".
    EXPECT_EQ(Handed(), "again");
}

TEST_F(StoreView, AConfigurationThatIsNoJsonObjectNeverReachesThePage)
{
    // Two of these bodies would run code if they were pasted into the call to getZPHData: "1);
    // handed.push('ran'); (2" closes the call and then pushes 'ran', which Handed would show.
    for (const std::string body : {R"([1,2])", R"("text")", "1); handed.push('ran'); (2", R"({"a":1}); handed.push('ran');//)",
                                   "{not json", "\xff\xfe{}", "null"})
    {
        server.Answer("/config", {200, "OK", {}, body});
        store = MakeStore();
        Open();
        ASSERT_TRUE(Settle()) << body;
        // Status 200 with a body still counts as a successful fetch, so the bootstrap page loads
        // and not the default one; it is just given nothing.
        EXPECT_EQ(store->webView->GetHTML(), kBootstrapPage) << body;
        EXPECT_EQ(Handed(), "") << body;
        EXPECT_TRUE(store->configJson.empty());
    }
}

TEST_F(StoreView, EveryJsonObjectReachesThePageWhole)
{
    // 500 brackets on each side of one digit make 1001 characters, the length the page checks
    // after parsing.
    const std::string deep = std::string(500, '[') + "7" + std::string(500, ']');
    // Each body is valid JSON that is awkward inside a script: U+2028 and U+2029 end a line in
    // older JavaScript, "</script>" can end the script element, and quotes and backslashes need
    // escaping.
    const struct
    {
        std::string body;
        std::string check;
    } cases[] = {
        {"{\"s\":\"a\xe2\x80\xa8" "b\xe2\x80\xa9" "c\"}", "got[0].s === 'a\\u2028b\\u2029c'"},
        {R"json({"s":"</script>","q":"'\"\\"})json", R"js(got[0].s === '</script>' && got[0].q === "'\"\\")js"},
        {"{\"deep\":" + deep + "}", "JSON.stringify(got[0].deep).length === 1001"},
    };
    // This page keeps the objects themselves, so the checks can compare single values inside the
    // page.
    server.Answer("/boot", {200, "OK", {}, "<script>var got = []; function getZPHData(c) { got.push(c); }</script>"});
    for (const auto& c : cases)
    {
        server.Answer("/config", {200, "OK", {}, c.body});
        store = MakeStore();
        Open();
        ASSERT_TRUE(Settle()) << c.body;
        EXPECT_EQ(store->webView->EvaluateScript(c.check), "true") << c.body;
    }
}

TEST_F(StoreView, AFailedOrMissingConfigurationLoadsTheDefaultStorePage)
{
    // The last two rows never reach the server with a configuration request. In the last, the path
    // alone is 4008 characters, and the query of more than 120 takes the address past the limit of
    // 4096.
    const struct
    {
        const char* what;
        LoopbackReply reply;
        std::string zphUrl;
    } cases[] = {
        {"404", {404, "Not Found", {}, "{}"}, "/config"},
        {"201", {201, "Created", {}, "{}"}, "/config"},
        {"empty body", {200, "OK", {}, ""}, "/config"},
        {"no endpoint", {}, ""},
        {"endpoint too long", {}, "/config/" + std::string(4000, 'x')},
    };
    for (const auto& c : cases)
    {
        server.Answer("/config", c.reply);
        store = MakeStore();
        // An empty endpoint has to stay empty; passing it through server.Url would turn it into a
        // usable address.
        store->zphUrl = c.zphUrl.empty() ? "" : server.Url(c.zphUrl);
        const size_t before = server.Requests().size();
        Open();
        ASSERT_TRUE(Settle()) << c.what;
        EXPECT_EQ(store->webView->GetHTML(), "<p>default store</p>") << c.what;
        EXPECT_EQ(server.Requests().back().Path(), "/default") << c.what;
        // The server's list grows over the rounds, hence the difference. At most one configuration
        // request and one page request are allowed, so a retry would fail here.
        EXPECT_LE(server.Requests().size() - before, 2u) << c.what;
    }
}

TEST_F(StoreView, ASilentServerFallsBackToTheDefaultPageAfterOneSecondOfTheClock)
{
    server.Answer("/config", {200, "OK", {}, "{}", 0, true, std::chrono::milliseconds(60000)});
    Open();
    ASSERT_TRUE(TurnUntil([&] { return server.Requests().size() == 1; }));
    Turns(4);
    // 0.9 seconds is still within the limit; the 0.2 added below makes 1.1 and passes it.
    foundation::AdvanceVirtualClock(0.9);
    Turns(4);
    EXPECT_EQ(server.Requests().size(), 1u) << "not given up before its second";
    foundation::AdvanceVirtualClock(0.2);
    ASSERT_TRUE(TurnUntil([&] { return server.Requests().size() == 2; }));
    EXPECT_EQ(server.Requests().back().Path(), "/default");

    // The same second bounds the page fetch: the offline page follows.
    server.Answer("/boot", {200, "OK", {}, kBootstrapPage, 0, true, std::chrono::milliseconds(60000)});
    // Loads the page directly, without a new configuration request, so the third request is the
    // page's own.
    store->loadWebView(server.Url("/boot"));
    ASSERT_TRUE(TurnUntil([&] { return server.Requests().size() == 3; }));
    foundation::AdvanceVirtualClock(1.1);
    ASSERT_TRUE(TurnUntil([&] { return store->webView->GetHTML() == kVKROfflinePage; }));
}

TEST_F(StoreView, NonProductionStoresUseTheirCustomDefaultPage)
{
    server.Answer("/config", {404, "Not Found", {}, ""});
    server.Answer("/custom", {200, "OK", {}, "<p>custom</p>"});
    // Only the exact value "non_prod" selects the custom page; "prod" and an empty value both get
    // the default one.
    for (const std::string env : {"non_prod", "prod", ""})
    {
        store = referralstore::VKRReferralStoreViewController::initWithValue(
            {{"zph_url", server.Url("/config")}, {"env", env}, {"custom_default_store_url", server.Url("/custom")},
             {"boot_url", "not a web address"}});
        store->defaultStoreUrl = server.Url("/default");
        store->view = std::make_shared<foundation::View>(foundation::Rect{0, 0, 320, 568});
        Open();
        ASSERT_TRUE(Settle()) << env;
        EXPECT_EQ(server.Requests().back().Path(), env == "non_prod" ? "/custom" : "/default") << env;
        EXPECT_TRUE(store->bootStrapUrl.empty()) << "a boot_url that is no web address is not taken";
    }
    // The bench collects events over all three rounds, one for each opening, and only the first
    // carries the prefix.
    EXPECT_EQ(Creatives(), (std::vector<std::string>{"non_prod_Main_Button", "Main_Button", "Main_Button"}));
}

TEST_F(StoreView, ABootstrapPageThatFailsShowsTheOfflinePage)
{
    server.Answer("/config", {200, "OK", {}, R"({"a":1})"});
    for (const int status : {201, 404, 500})
    {
        // The body is a good bootstrap page each time, so the status alone decides, and even 201
        // is refused.
        server.Answer("/boot", {status, "No", {}, kBootstrapPage});
        store = MakeStore();
        Open();
        ASSERT_TRUE(Settle()) << status;
        EXPECT_EQ(store->webView->GetHTML(), kVKROfflinePage) << status;
    }
    store = MakeStore();
    // Nothing listens on this port, so the connection fails without any HTTP status; the result is
    // the same page.
    store->bootStrapUrl = LoopbackHttpServer::ClosedPortUrl("/boot");
    Open();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(store->webView->GetHTML(), kVKROfflinePage);
}

TEST_F(StoreView, OfflineAtOpenShowsTheOfflinePageAndTheFirstReachableNotificationStartsOneRequest)
{
    server.Answer("/config", {200, "OK", {}, R"({"a":1})"});
    const auto setNetwork = [](foundation::NetworkConnection network)
    {
        // Changes a copy of the current profile, so the bench's screen size and language stay as
        // they were.
        foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        profile.network = network;
        foundation::SetDeviceProfile(profile);
    };
    setNetwork(foundation::NetworkConnection::Offline);
    Open();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(store->webView->GetHTML(), kVKROfflinePage);
    EXPECT_TRUE(server.Requests().empty());

    // The network comes and goes twice, with 0.6 seconds of the clock after each change. Only the
    // first return may start a request; if the second did too, Paths would list the pair twice.
    for (int round = 0; round < 2; ++round)
    {
        setNetwork(foundation::NetworkConnection::LocalArea);
        foundation::AdvanceVirtualClock(0.6);
        Turns(2);
        ASSERT_TRUE(Settle());
        setNetwork(foundation::NetworkConnection::Offline);
        foundation::AdvanceVirtualClock(0.6);
        Turns(2);
    }
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/config", "/boot"}));
    EXPECT_EQ(Handed(), R"({"a":1})");
}

class StoreDelegate : public referralstore::VKRReferralStoreViewControllerDelegate
{
public:
    explicit StoreDelegate(std::vector<StoreEvent>& events) : m_Events(events) {}
    void referralStoreViewControllerDidFinish(referralstore::VKRReferralStoreViewController&) override
    {
        // Notes how many events existed when the call came. If the close event were raised after
        // the call, this number would be one short of the final count.
        told.push_back(m_Events.size());
    }
    std::vector<size_t> told;

private:
    // Refers to the bench's list, so the delegate must not be used once the fixture is gone.
    std::vector<StoreEvent>& m_Events;
};

TEST_F(StoreView, CloseRaisesItsEventBeforeTheDelegateHearsAndWithoutADelegateTheStoreStays)
{
    server.Answer("/config", {404, "Not Found", {}, ""});
    Open();
    Settle();
    auto delegate = std::make_shared<StoreDelegate>(events);
    store->delegate = delegate;
    // Goes through the button's own event, so its connection to the close action is tested as
    // well.
    store->closeButton->SendActions(foundation::kControlEventTouchUpInside);
    ASSERT_EQ(delegate->told, (std::vector<size_t>{events.size()}));
    EXPECT_EQ(events.back().context.at("creative"), "Close_Button");
    EXPECT_FALSE(store->referralStoreStatusBarHidden);

    delegate.reset();
    // With the only strong reference dropped, the store has no delegate to tell. The event is
    // still raised, but the page stays until the view disappears.
    store->closeWebView();
    EXPECT_EQ(events.back().context.at("creative"), "Close_Button");
    EXPECT_TRUE(store->webView) << "nobody dismissed it";

    // This is the step that releases both the page and the connection manager.
    store->ViewWillDisappear(true);
    EXPECT_FALSE(store->webView);
    EXPECT_FALSE(store->connectionManager);
}

TEST_F(StoreView, TheCloseButtonFollowsTheViewsSize)
{
    // Each button is written as its centre minus half its size. The small view has its centre at
    // (298, 23) and a size of 44, so the frame starts at (276, 1). The large one has (745, 23) and
    // 94, so it starts at (698, -24) and reaches past the top and right edges.
    const struct
    {
        foundation::Rect frame;
        foundation::Rect button;
    } cases[] = {
        {{0, 0, 320, 480}, {298 - 22, 23 - 22, 44, 44}},
        {{0, 0, 768, 1024}, {745 - 47, 23 - 47, 94, 94}},
    };
    for (const auto& c : cases)
    {
        store = referralstore::VKRReferralStoreViewController::initWithValue({});
        store->zphUrl.clear();
        // The view has to be in place before Open, because the expected frames follow from its
        // size.
        store->view = std::make_shared<foundation::View>(c.frame);
        Open();
        EXPECT_EQ(store->closeButton->GetFrame(), c.button);
        EXPECT_EQ(store->webView->GetFrame(), c.frame);
        // Lets the page finish loading before the next round replaces the store.
        Settle();
    }
}
} // namespace
