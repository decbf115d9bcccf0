#include "platform/foundation/Json.h"
#include "publisher/analytics/VKABackendConnection.h"
#include "publisher/analytics/VKAPersistentAnalyticsConnection.h"
#include "platform/foundation/EngineHooks.h"
#include "publisher/bridges/AnalyticsBridgeRows.h"
#include "publisher/bridges/ReferralStoreBridgeRows.h"
#include "tests/publisher/analytics/AnalyticsLoopback.h"

#include <algorithm>

using foundation::Dictionary;

namespace
{
publisher::PublisherBridgeTable AnalyticsRows()
{
    publisher::PublisherBridgeTable table{};
    publisher::FillAnalyticsBridgeRows(table);
    return table;
}
} // namespace

TEST(BridgeRowsPairsTests, PairsTextsGiveTheirContext)
{
    struct Case
    {
        const char* pairs;
        Dictionary context;
    };
    const Case cases[] = {
        {"a,1,b,2", {{"a", "1"}, {"b", "2"}}},
        {"a,1,a,2", {{"a", "2"}}},
        {"a,1,b", {{"a", "1"}}},
        {"a", {}},
        {"", {}},
        {",", {{"", ""}}},
        {"a,,b,2", {{"a", ""}, {"b", "2"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(publisher::PairsContext(c.pairs), c.context) << c.pairs;
    std::string many;
    for (int i = 0; i < 50000; ++i)
        many += "k" + std::to_string(i % 100) + "," + std::to_string(i) + ",";
    EXPECT_EQ(publisher::PairsContext(many).size(), 100u);
}

using BridgeRowsTests = AnalyticsLoopback;

TEST_F(BridgeRowsTests, TheRowsReachTheSharedClient)
{
    const publisher::PublisherBridgeTable rows = AnalyticsRows();
    MakeClient();
    // A client exists: initialising again changes nothing.
    rows.AnalyticsBridgeInit("other key", "other secret");
    EXPECT_EQ(analytics::VKAAnalytics::existingAnalyticsManager(), client);
    EXPECT_EQ(client->backend()->appKey(), "app-key");

    rows.GameAnalyticsSetCanUseNetwork(0x100);
    EXPECT_FALSE(client->canUseNetwork());
    rows.GameAnalyticsLogEventWithPairs("pairs", "a,1,b,2");
    rows.GameAnalyticsLogEvent(nullptr);
    rows.AnalyticsBridgeLogEventWithJSON("json", "{\"k\": [1, true]}");
    rows.AnalyticsBridgeLogEventWithJSON("not json", "{\"k\":");
    rows.AnalyticsBridgeLogEventWithJSON("array", "[1]");
    rows.AnalyticsBridgeLogEvent("plain");
    EXPECT_EQ(client->connection()->outboundQueueCount(), 6u);
    Settle();
    EXPECT_TRUE(server.Requests().empty());

    rows.AnalyticsBridgeSetCanUseNetwork(1);
    rows.AnalyticsBridgeFlushQueue();
    Settle();
    std::map<std::string, std::string> data;
    for (const auto& fields : Posts())
        data[fields.at("method")] = fields.count("data") ? fields.at("data") : "(none)";
    EXPECT_EQ(data, (std::map<std::string, std::string>{{"pairs", "{ \"a\" : \"1\", \"b\" : \"2\"  }"},
                                                        {"", "(none)"},
                                                        {"json", "{ \"k\" : [ 1, 1  ]  }"},
                                                        {"not json", ""},
                                                        {"array", ""},
                                                        {"plain", "(none)"}}));
}

TEST_F(BridgeRowsTests, HugeNamesAndContextsAreSentWhole)
{
    const publisher::PublisherBridgeTable rows = AnalyticsRows();
    MakeClient();
    const std::string name(100000, 'n');
    std::string pairs;
    for (int i = 0; i < 20000; ++i)
        pairs += "key" + std::to_string(i) + ",\"&=%\\,";
    rows.GameAnalyticsLogEventWithPairs(name.c_str(), pairs.c_str());
    Settle();
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].at("method"), name);
    const std::optional<foundation::Value> context = foundation::ReadJson(posts[0].at("data"));
    ASSERT_TRUE(context.has_value()) << "the library's JSON stays JSON";
    EXPECT_EQ(context->As<Dictionary>()->size(), 20000u);
    EXPECT_EQ(*context->Find("key7"), foundation::Value("\"&=%\\"));
}

TEST_F(BridgeRowsTests, TheGamesEntryPointsReachTheClientThroughATableWithTheseRows)
{
    const publisher::PublisherBridgeTable replaced =
        publisher::SwapPublisherBridgeTable(publisher::NativePublisherBridgeTable());
    MakeClient();
    ::GameAnalyticsSetCanUseNetwork(1);
    ::GameAnalyticsLogEventWithPairs("run_end", "distance,12,coins,3");
    Settle();
    publisher::SwapPublisherBridgeTable(replaced);
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].at("method"), "run_end");
    EXPECT_EQ(posts[0].at("data"), "{ \"coins\" : \"3\", \"distance\" : \"12\"  }");
    EXPECT_FALSE(posts[0].at("api_sig").empty());
}

TEST_F(BridgeRowsTests, TheStoresTapsReachTheAnalyticsClient)
{
    const publisher::PublisherBridgeTable replaced =
        publisher::SwapPublisherBridgeTable(publisher::NativePublisherBridgeTable());
    MakeClient();
    ::ReferralStoreBridgeShow();
    Settle();
    EXPECT_TRUE(foundation::DriveStandIn(publisher::kReferralStoreControlName, "tap",
                                         "vkaanalytics://e?creative=Game1&placement=Row2"));
    EXPECT_TRUE(foundation::DriveStandIn(publisher::kReferralStoreControlName, "close", ""));
    Settle();
    publisher::SwapPublisherBridgeTable(replaced);
    std::vector<std::string> creatives;
    for (const auto& fields : Posts())
    {
        EXPECT_EQ(fields.at("method"), "ad_action");
        const std::optional<foundation::Value> context = foundation::ReadJson(fields.at("data"));
        ASSERT_TRUE(context && context->Find("creative")) << fields.at("data");
        creatives.push_back(*context->Find("creative")->As<std::string>());
    }
    // The page loads (the offline page here) report "Main_Button", the tap
    // and the close once each. Each event is a post of its own, so the
    // server may take them in any order.
    ASSERT_GE(creatives.size(), 3u);
    EXPECT_EQ(std::count(creatives.begin(), creatives.end(), "Game1"), 1);
    EXPECT_EQ(std::count(creatives.begin(), creatives.end(), "Close_Button"), 1);
    EXPECT_EQ(std::count(creatives.begin(), creatives.end(), "Main_Button"),
              static_cast<std::ptrdiff_t>(creatives.size()) - 2);
}
