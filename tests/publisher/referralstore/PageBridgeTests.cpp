/*
 * Feeds addresses to an open store's navigation hook and checks whether the web view may load
 * them, whether the system is asked to open them, and which event is raised. The fixture opens a
 * store, lets it settle and clears the events of the opening, so a test sees only what its own
 * navigations cause. The last test lets a page script navigate instead, which shows that the web
 * view leads to the same hook.
 */
#include "platform/foundation/Application.h"
#include "platform/foundation/DeviceProfile.h"
#include "tests/publisher/referralstore/StoreBench.h"

#include <gtest/gtest.h>

namespace
{
class PageBridge : public StoreBench
{
protected:
    PageBridge()
    {
        // A failed configuration is enough here, since the tests need an open store and not its
        // content. The answer has to be set before Open sends the request.
        server.Answer("/config", {404, "Not Found", {}, ""});
        Open();
        Settle();
        // Opening raises an event of its own; left in place it would shift the indexes and counts
        // used below.
        events.clear();
    }

    // What the store answers for a navigation to `url`, and whether the
    // system was asked to open it.
    std::pair<bool, bool> Navigate(const std::string& url)
    {
        // The list belongs to the shared Application and may hold addresses from earlier calls, so
        // only its growth during this navigation counts.
        const size_t opened = foundation::Application::Shared().GetOpenedURLs().size();
        const bool load = store->WebViewShouldStartLoad(*store->webView, url, webview::kNavigationOther, url);
        return {load, foundation::Application::Shared().GetOpenedURLs().size() > opened};
    }
};

TEST_F(PageBridge, BridgeLinksBecomeStoreEventsAndAreNeverLoaded)
{
    // A value of "null" leaves the default in place, and an unknown key is ignored though the
    // event is still raised. An escaped ampersand is decoded while %20 stays as written. A url
    // that is no web address, with the key in either case, suppresses the whole event, and so does
    // an empty query.
    const struct
    {
        std::string query;
        std::map<std::string, std::string> fields; // expected changes from the defaults; none: no event
        // Kept apart from `fields`, because "unknown=1" changes no field and still raises an
        // event.
        bool raises;
    } cases[] = {
        {"creative=Game1&placement=Row2&type=Install&url=https://apps.test/game1",
         {{"creative", "Game1"}, {"placement", "Row2"}, {"type", "Install"}, {"url", "https://apps.test/game1"}},
         true},
        {"creative=A&url=not-a-web-address", {}, false},
        {"creative=A&URL=not-a-web-address", {}, false},
        {"creative=null&offer=Free", {{"offer", "Free"}}, true},
        {"message=two%20words", {{"message", "two%20words"}}, true},
        {"offer=x%26y", {{"offer", "x&y"}}, true},
        {"unknown=1", {}, true},
        {"", {}, false},
    };
    for (const auto& c : cases)
    {
        events.clear();
        EXPECT_EQ(Navigate("vkaanalytics://event?" + c.query), std::make_pair(false, false)) << c.query;
        ASSERT_EQ(events.size(), c.raises ? 1u : 0u) << c.query;
        if (!c.raises)
            continue;
        // The whole map is compared, so a missing or additional key fails as well. A view of 320
        // by 568 is taller than wide, hence Portrait.
        referralstore::VKRStoreEventContext expected = {
            {"referralstore_version", "01.02.03"}, {"player_id", ""},        {"creative", "Main_Button"},
            {"placement", "More_Sorvel"},          {"offer", ""},            {"type", "Tap"},
            {"gross_revenue", ""},                 {"currency", ""},         {"locale", "en-US"},
            {"message", ""},                       {"orientation", "Portrait"}, {"url", server.Url("/boot")},
        };
        for (const auto& [key, value] : c.fields)
            expected[key] = value;
        EXPECT_EQ(events[0].name, "ad_action");
        EXPECT_EQ(events[0].context, expected) << c.query;
    }
}

TEST_F(PageBridge, WithoutTheInternetEveryNavigationLoadsAndNothingIsRaised)
{
    foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    profile.network = foundation::NetworkConnection::Offline;
    foundation::SetDeviceProfile(profile);
    // Being offline is decided before the address is looked at: even a bridge link may load, and
    // so may the empty address that is refused when online.
    EXPECT_EQ(Navigate("vkaanalytics://e?creative=Game1"), std::make_pair(true, false));
    EXPECT_EQ(Navigate(""), std::make_pair(true, false));
    EXPECT_TRUE(events.empty());
}

TEST_F(PageBridge, TheStoresHostsLoadInTheStoreAndOtherAddressesGoToTheSystemToo)
{
    store->customDefaultStoreUrl = "https://custom.test/page";
    // The path plays no part: /else loads in the store although the custom page is /page. A
    // foreign address is both loaded and handed to the system.
    const struct
    {
        std::string url;
        std::pair<bool, bool> answer;
    } cases[] = {
        {server.Url("/any/other/path"), {true, false}},
        {"https://custom.test/else", {true, false}},
        {"https://apps.test/game1", {true, true}},
        // Handed to the system, which opens nothing: no installed application serves "about".
        {"about:blank", {true, false}},
        {"", {false, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Navigate(c.url), c.answer) << c.url;
    EXPECT_TRUE(events.empty());
}

TEST_F(PageBridge, TheStoresSettingsShapeItsEvents)
{
    store->sorvelId = "sorvel_id";
    store->env = "non_prod";
    store->view->SetFrame({0, 0, 480, 320});
    // The first event comes from the bridge and leaves player_id empty even with sorvelId set; the
    // second comes from loadWebView and carries the id.
    Navigate("vkaanalytics://e?placement=P");
    store->loadWebView("");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].context.at("player_id"), "");
    EXPECT_EQ(events[0].context.at("creative"), "non_prod_Main_Button");
    EXPECT_EQ(events[0].context.at("orientation"), "Landscape");
    EXPECT_EQ(events[1].context.at("player_id"), "sorvel_id");
    EXPECT_EQ(events[1].context.at("creative"), "non_prod_Main_Button");

    referralstore::SetStoreAnalyticsClient(nullptr);
    Navigate("vkaanalytics://e?placement=P");
    EXPECT_EQ(events.size(), 2u) << "without a client the event is dropped";
}

TEST_F(PageBridge, APageScriptsLinkReachesTheBridgeThroughTheWebView)
{
    store->webView->LoadHTMLString(
        "<script>location.href = 'vkaanalytics://e?creative=FromPage&offer=x%26y';</script>", "");
    // The script's navigation may only come through on a later turn, so the event is awaited.
    ASSERT_TRUE(TurnUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events[0].context.at("creative"), "FromPage");
    EXPECT_EQ(events[0].context.at("offer"), "x&y");
}
} // namespace
