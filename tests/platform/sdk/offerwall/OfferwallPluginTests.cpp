#include "tests/platform/sdk/offerwall/OfferwallPluginFixture.h"

#include <climits>

namespace
{
using Lines = std::vector<std::string>;

TEST_F(OfferwallPluginTest, ConnectsOnlyWithBothKeysReadsTheConnectFlagsAndNeverLogsTheSecret)
{
    OfferwallRequestConnect("app-1", nullptr);
    EXPECT_EQ(Take(), Lines{"OfferjetPlugin.OfferjetConnectFail failure"});
    EXPECT_FALSE(offerwall::GetPluginState().connected);
    // Options are always passed: the flags dictionary exists after a connect.
    EXPECT_EQ(offerwall::GetPluginState().dictionaries.count("connectFlags"), 1u);

    OfferwallSetKeyToValue("flag", "2", "connectFlags");
    OfferwallRequestConnect("app-1", "do-not-log-me");
    EXPECT_EQ(Take(), Lines{"OfferjetPlugin.OfferjetConnectSuccess success"});
    const offerwall::PluginState state = offerwall::GetPluginState();
    EXPECT_TRUE(state.connected);
    EXPECT_EQ(state.pluginTag, "orvex");
    EXPECT_EQ(state.connectOptions.at("flag").text, "2");
    for (const std::string& line : m_Logged)
        EXPECT_EQ(line.find("do-not-log-me"), std::string::npos) << line;

    ASSERT_TRUE(Drive("fail", "connect"));
    OfferwallRequestConnect("app-1", "secret-1");
    EXPECT_EQ(Take(), Lines{"OfferjetPlugin.OfferjetConnectFail failure"});
}

TEST_F(OfferwallPluginTest, NamedDictionariesLinkOnlyDictionariesThatExist)
{
    OfferwallSetKeyToDictionaryRef("inner", "missing", "connectFlags");
    EXPECT_EQ(offerwall::GetPluginState().dictionaries.count("connectFlags"), 0u);
    EXPECT_NE(std::find(m_Logged.begin(), m_Logged.end(), "no dictionary reference by the name of: missing"),
              m_Logged.end());

    OfferwallSetKeyToValue("a", "1", "inner");
    OfferwallSetKeyToDictionaryRef("inner", "inner", "connectFlags");
    OfferwallSetKeyToValue("a", "2", "inner");
    OfferwallSetKeyToValue(nullptr, nullptr, nullptr);
    const offerwall::PluginState state = offerwall::GetPluginState();
    const offerwall::DictionaryEntry& link = state.dictionaries.at("connectFlags").at("inner");
    EXPECT_TRUE(link.isDictionary);
    // The link holds the dictionary itself: its later value is what it reads.
    EXPECT_EQ(state.dictionaries.at(link.dictionaryName).at("a").text, "2");
    EXPECT_EQ(state.dictionaries.at("").at("").text, "");
}

TEST_F(OfferwallPluginTest, PointsAnswerInDecimalAndNeverLeaveTheBalanceRange)
{
    OfferwallGetPoints();
    EXPECT_FALSE(Drive("earn", "25")) << "no offer completes before the SDK connects";
    Connect();
    ASSERT_TRUE(Drive("earn", "25"));
    OfferwallGetPoints();
    EXPECT_EQ(OfferwallQueryPoints(), 25);
    OfferwallSpendPoints(30);
    OfferwallSpendPoints(10);
    OfferwallAwardPoints(INT_MAX);
    OfferwallAwardPoints(-1);
    OfferwallAwardPoints(5);
    EXPECT_EQ(Take(), (Lines{"OfferjetPlugin.CurrencyEarned 25", "OfferjetPlugin.TapPointsLoaded 25",
                             "OfferjetPlugin.TapPointsSpendError Error spending Tap Points",
                             "OfferjetPlugin.TapPointsSpent 15",
                             "OfferjetPlugin.TapPointsAwardError Error awarding Tap Points",
                             "OfferjetPlugin.TapPointsAwardError Error awarding Tap Points",
                             "OfferjetPlugin.TapPointsAwarded 20"}));
    EXPECT_EQ(OfferwallQueryPoints(), 20);
    for (const char* bad : {"", "0", "-4", "x", "2147483647"})
        EXPECT_FALSE(Drive("earn", bad)) << bad;
    EXPECT_TRUE(Take().empty());
}

TEST_F(OfferwallPluginTest, TheWallPausesThePlayerUntilDismissedAndOpensOnce)
{
    OfferwallShowOffers();
    EXPECT_EQ(Take(), Lines{"OfferjetPlugin.ShowOffersError failure"}) << "not connected";
    Connect();
    OfferwallShowOffers();
    OfferwallShowOffersWithCurrency("gems", 0);
    EXPECT_EQ(Take(), (Lines{"pause 1", "OfferjetPlugin.ViewOpened 0"}));
    EXPECT_EQ(foundation::GetOpenModalCount(), 1);

    EXPECT_TRUE(Drive("dismiss"));
    EXPECT_EQ(Take(), (Lines{"OfferjetPlugin.ViewClosed 0", "pause 0"}));
    EXPECT_FALSE(Drive("dismiss"));

    ASSERT_TRUE(Drive("fail", "show"));
    OfferwallShowOffers();
    OfferwallShowOffers();
    EXPECT_EQ(Take(), (Lines{"OfferjetPlugin.ShowOffersError failure", "pause 1", "OfferjetPlugin.ViewOpened 0"}));
    EXPECT_FALSE(Drive("fail", "everything"));
}

// The pause runs scripts, and one may dismiss the wall whose opening paused
// the player: the player ends up running, with nothing left paused.
TEST_F(OfferwallPluginTest, AWallDismissedAsThePlayerPausesLeavesThePlayerRunning)
{
    Connect();
    Record().onPause = [] { foundation::DriveStandIn("offerwall", "dismiss", ""); };
    OfferwallShowOffers();
    EXPECT_EQ(Take(),
              (Lines{"pause 1", "OfferjetPlugin.ViewClosed 0", "pause 0", "OfferjetPlugin.ViewOpened 0"}));
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
    EXPECT_TRUE(offerwall::GetPluginState().openViews.empty());
}

// A reset ends the pauses of the views it forgets and no other view's, and
// the next wall pauses the player again.
TEST_F(OfferwallPluginTest, AResetResumesOnlyItsOwnViewsAndTheNextWallPausesAgain)
{
    Connect();
    foundation::BeginModalPause();
    OfferwallShowOffers();
    OfferwallGetFullScreenAd();
    OfferwallShowFullScreenAd();
    ASSERT_EQ(offerwall::GetPluginState().openViews.size(), 2u);
    EXPECT_EQ(foundation::GetOpenModalCount(), 3);
    offerwall::ResetPlugin();
    offerwall::ResetPlugin();
    EXPECT_EQ(foundation::GetOpenModalCount(), 1) << "another view's pause is kept";
    foundation::EndModalPause();

    Take();
    OfferwallSetCallbackHandlerName("OfferjetPlugin");
    Connect();
    OfferwallShowOffers();
    EXPECT_TRUE(Drive("dismiss"));
    EXPECT_EQ(Take(),
              (Lines{"pause 1", "OfferjetPlugin.ViewOpened 0", "OfferjetPlugin.ViewClosed 0", "pause 0"}));
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
}

TEST_F(OfferwallPluginTest, PlacementEventsAnswerWithTheirGuidAndKeepOneOpenRequest)
{
    Connect();
    OfferwallCreateEvent("g1", "level_end", nullptr);
    OfferwallSendEvent("g1");
    OfferwallSendEvent("unknown");
    EXPECT_EQ(Take(), Lines{"OfferjetPlugin.SendEventComplete g1"});

    ASSERT_TRUE(Drive("content", "g1"));
    EXPECT_FALSE(Drive("content", "unknown"));
    OfferwallSendEvent("g1");
    OfferwallPresentEvent("g1");
    EXPECT_EQ(Take(), (Lines{"OfferjetPlugin.SendEventCompleteWithContent g1", "OfferjetPlugin.ContentIsReady g1,1",
                             "pause 1", "OfferjetPlugin.ContentWillAppear g1", "OfferjetPlugin.ContentDidAppear g1"}));

    ASSERT_TRUE(Drive("request", "g1,1,gem,5"));
    ASSERT_TRUE(Drive("request", "g1,2,coin,7"));
    EXPECT_FALSE(Drive("request", "g1,2,coin"));
    EXPECT_FALSE(Drive("request", "g1,x,coin,7"));
    EXPECT_FALSE(Drive("request", "nobody,1,gem,5"));
    EXPECT_EQ(offerwall::GetPluginState().events.at("g1").openRequest.identifier, "coin");
    m_Logged.clear();
    OfferwallEventRequestCompleted("g1");
    OfferwallEventRequestCancelled("g1");
    EXPECT_EQ(m_Logged, Lines{"Sending TJEventRequest completed"});

    EXPECT_TRUE(Drive("dismiss"));
    EXPECT_EQ(Take(), (Lines{"OfferjetPlugin.DidRequestAction g1,1,gem,5", "OfferjetPlugin.DidRequestAction g1,2,coin,7",
                             "OfferjetPlugin.ContentWillDisappear g1", "OfferjetPlugin.ContentDidDisappear g1",
                             "pause 0"}));
}

TEST_F(OfferwallPluginTest, TheDisplayAdFrameTakesOnlyASizeOfTwoNumbers)
{
    struct Case
    {
        const char* size;
        float width, height;
    };
    const Case cases[] = {{"640x100", 640, 100}, {"1x2x3", 640, 100}, {"axb", 640, 100},
                          {"768x", 640, 100},   {"768x90", 768, 90}, {nullptr, 768, 90}};
    for (const Case& c : cases)
    {
        OfferwallSetDisplayAdFrame(c.size);
        const offerwall::DisplayAd ad = offerwall::GetPluginState().displayAd;
        EXPECT_EQ(ad.size, c.size != nullptr ? c.size : "");
        EXPECT_EQ(ad.width, c.width) << ad.size;
        EXPECT_EQ(ad.height, c.height) << ad.size;
    }
}

// A hook that calls back into the plugin while it answers, and texts far
// longer than any the game sends, change nothing of what is answered.
TEST_F(OfferwallPluginTest, AHookCallingBackIntoThePluginAndHugeTextsAreSafe)
{
    Record().onMessage = [] { OfferwallQueryPoints(); };
    Connect();
    const std::string huge(100000, 'k');
    OfferwallSetKeyToValue(huge.c_str(), huge.c_str(), huge.c_str());
    ASSERT_TRUE(Drive("inject", ("VideoAdError " + huge).c_str()));
    const Lines lines = Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "OfferjetPlugin.VideoAdError " + huge);
    EXPECT_EQ(offerwall::GetPluginState().dictionaries.at(huge).at(huge).text, huge);
    EXPECT_FALSE(Drive("inject", ""));
}
} // namespace
