// The engine maker's network's rewarded videos through the shared router,
// over its stand-in SDK (catalogue tests/fixtures/adnexa/engine-ads-catalogue.txt).

#include "platform/foundation/RunLoop.h"
#include "platform/sdk/engineads/EngineAds.h"
#include "publisher/AdnexaSDK/CustomEvents/MPMediationSettings.h"
#include "publisher/AdnexaSDK/CustomEvents/MPOrvexRouter.h"
#include "publisher/AdnexaSDK/CustomEvents/OrvexAdsRewardedVideoCustomEvent.h"
#include "tests/publisher/AdnexaSDK/MediationAdapterRecorders.h"

#include <gmock/gmock.h>

namespace
{
using engineads::Happening;
using foundation::Dictionary;
using testing::ElementsAre;
using testing::IsEmpty;

// The same text is expected for a refused request, a failed show and a failed fetch, so it does
// not tell them apart by itself.
const std::string kBusy = "failed(AdnexaRewardedVideoAdsSDKDomain -1)";

class OrvexAdsTest : public ::testing::Test
{
protected:
    OrvexAdsTest()
    {
        engineads::Reset();
        EXPECT_TRUE(
            engineads::LoadCatalogue(std::string(ORVEX_TEST_FIXTURES) + "/adnexa/engine-ads-catalogue.txt"));
        // The router is one object for the process and remembers that it started the SDK; without
        // this a test after the first would see no game started.
        adnexa::MPOrvexRouter::forgetSDKStarted();
    }
    ~OrvexAdsTest() override
    {
        // A video left on screen would keep the process's router busy.
        engineads::Trigger(Happening::Hidden);
        engineads::Reset();
        adnexa::MPOrvexRouter::forgetSDKStarted();
    }

    static void NextTurn() { foundation::RunLoop::Main().RunTurn(); }

    // Each event has an adapter of its own, so a test with two events can tell which of them was
    // answered.
    struct Loaded
    {
        std::shared_ptr<HeardRewardedAdapter> adapter = std::make_shared<HeardRewardedAdapter>();
        std::shared_ptr<adnexa::OrvexAdsRewardedVideoCustomEvent> event =
            std::make_shared<adnexa::OrvexAdsRewardedVideoCustomEvent>();
    };

    // An event that requested the zone, its answers of this turn heard.
    static Loaded Requested(const std::string& zone, const std::string& gameId = "game-1")
    {
        Loaded loaded;
        loaded.event->delegate = loaded.adapter;
        loaded.event->requestRewardedVideoWithCustomEventInfo(
            Dictionary{{"gameId", gameId}, {"zoneId", zone}});
        // No turn of the loop has run yet: what the adapter holds on return was answered inside
        // the request itself. Tests call NextTurn for the SDK's later callbacks.
        return loaded;
    }

    std::shared_ptr<foundation::ViewController> root = std::make_shared<foundation::ViewController>();
};

TEST_F(OrvexAdsTest, AReadyZoneLoadsWithoutWaitingAndTheSDKStartsOnce)
{
    Loaded first = Requested("bonus", "game-1");
    EXPECT_THAT(first.adapter->Take(), ElementsAre("loaded")) << "before the SDK's own answer";
    NextTurn();
    first.adapter->Take();

    // This request names another game, yet only its zone reaches the SDK, because the start
    // happens once.
    Loaded waiting = Requested("missing", "game-2");
    NextTurn();
    EXPECT_THAT(waiting.adapter->Take(), IsEmpty()) << "no video, no answer";
    EXPECT_THAT(engineads::Asked().gamesStarted, ElementsAre("game-1")) << "later game ids are not used";
    EXPECT_THAT(engineads::Asked().zonesSet, ElementsAre("bonus", "missing"));
}

// A show keeps the router busy until it ends: hidden, or failed by the SDK
// (whose only failure callback is the fetch's).
TEST_F(OrvexAdsTest, ABusyRouterRefusesAtOnceUntilTheShowEnds)
{
    struct Ending
    {
        const char* name;
        bool failShow;
        std::vector<std::string> showerHears;
    };
    const Ending endings[] = {
        {"hidden", false, {"willAppear", "didAppear", "willDisappear", "didDisappear"}},
        {"failed show", true, {kBusy}},
    };
    for (const Ending& ending : endings)
    {
        Loaded shower = Requested("default");
        NextTurn();
        shower.adapter->Take();
        // Armed before the presentation, as it is the next show that fails.
        if (ending.failShow)
            engineads::FailNextShow();
        shower.event->presentRewardedVideoFromViewController(root);
        // Busy starts with the call to present, before the loop has turned, and holds even for the
        // show that is about to fail.
        EXPECT_TRUE(adnexa::MPOrvexRouter::sharedRouter()->isAdPlaying()) << ending.name;

        // The refused event must not take the router over: the list the shower hears below is
        // complete, with nothing lost to the second event.
        Loaded refused = Requested("default");
        EXPECT_THAT(refused.adapter->Take(), ElementsAre(kBusy)) << ending.name << ": at once";

        NextTurn();
        // A failed show ends by itself in the turn above; one on screen stays until it is hidden.
        if (!ending.failShow)
            engineads::Trigger(Happening::Hidden);
        EXPECT_THAT(shower.adapter->Take(), testing::ElementsAreArray(ending.showerHears)) << ending.name;
        EXPECT_FALSE(adnexa::MPOrvexRouter::sharedRouter()->isAdPlaying()) << ending.name;

        Loaded later = Requested("default");
        EXPECT_THAT(later.adapter->Take(), ElementsAre("loaded"))
            << ending.name << ": the router is free again";
        // Runs what this request left pending, so that it does not fall into the next pass.
        NextTurn();
    }
}

TEST_F(OrvexAdsTest, OnlyAVideoWatchedToTheEndWithARewardItemRewards)
{
    const struct
    {
        const char* zone;
        Happening end;
        std::vector<std::string> heard;
    } cases[] = {
        {"bonus", Happening::VideoCompleted, {"reward(gems 0)"}},
        {"bonus", Happening::VideoSkipped, {}},
        {"plain", Happening::VideoCompleted, {}},
    };
    for (const auto& c : cases)
    {
        Loaded playing = Requested(c.zone);
        playing.event->presentRewardedVideoFromViewController(root);
        NextTurn();
        // Drops the load and the appearance, so that only the answer to the ending is compared.
        playing.adapter->Take();
        engineads::Trigger(c.end);
        EXPECT_THAT(playing.adapter->Take(), testing::ElementsAreArray(c.heard)) << c.zone;
        // Frees the router; while the video is on screen the next case's request would be refused.
        engineads::Trigger(Happening::Hidden);
    }
}

TEST_F(OrvexAdsTest, AShowCarriesTheUserIdentifierOnlyWhenTheSettingsHaveOne)
{
    auto named = std::make_shared<adnexa::OrvexAdsInstanceMediationSettings>();
    named->userIdentifier = "player-42";
    // The three shows have settings with an identifier, settings without one and no settings. The
    // last two must reach the SDK with no options at all, not with an empty set.
    const std::shared_ptr<adnexa::MPMediationSettingsProtocol> settingsOfShows[] = {
        named, std::make_shared<adnexa::OrvexAdsInstanceMediationSettings>(), nullptr};
    for (const auto& settings : settingsOfShows)
    {
        Loaded loaded = Requested("default");
        if (settings)
            loaded.adapter->settings = {settings};
        loaded.event->presentRewardedVideoFromViewController(root);
        NextTurn();
        engineads::Trigger(Happening::Hidden);
    }
    // Stops the test here when a show is absent, since the lines below index three of them.
    ASSERT_EQ(engineads::Asked().shows.size(), 3u);
    EXPECT_EQ(engineads::Asked().shows[0], (engineads::ShowOptions{{"sid", "player-42"}}));
    EXPECT_EQ(engineads::Asked().shows[1], std::nullopt);
    EXPECT_EQ(engineads::Asked().shows[2], std::nullopt);
    EXPECT_EQ(engineads::Asked().viewController, root);
}

TEST_F(OrvexAdsTest, PresentingWithoutAVideoFailsToPlayAndShowsNothing)
{
    Loaded loaded = Requested("missing");
    // The failure comes back inside the call, so no turn of the loop is needed, and the router is
    // left free.
    loaded.event->presentRewardedVideoFromViewController(root);
    EXPECT_THAT(loaded.adapter->Take(), ElementsAre("failedToPlay(AdnexaRewardedVideoAdsSDKDomain -1100)"));
    EXPECT_THAT(engineads::Asked().shows, IsEmpty());
    EXPECT_FALSE(adnexa::MPOrvexRouter::sharedRouter()->isAdPlaying());
}

TEST_F(OrvexAdsTest, AnEventLetGoStopsHearingOnlyWhenItIsStillTheRoutersDelegate)
{
    Loaded first = Requested("default");
    Loaded second = Requested("default");
    // Both were answered at once; emptying the lists leaves only what the triggered fetches bring.
    first.adapter->Take();
    second.adapter->Take();

    // The second request made its event the router's delegate, so letting the first one go must
    // leave that delegate in place.
    first.event->handleCustomEventInvalidated();
    engineads::Trigger(Happening::FetchCompleted);
    EXPECT_THAT(second.adapter->Take(), ElementsAre("loaded")) << "the last to request keeps the router";

    second.event->handleCustomEventInvalidated();
    engineads::Trigger(Happening::FetchCompleted);
    EXPECT_THAT(first.adapter->Take(), IsEmpty());
    EXPECT_THAT(second.adapter->Take(), IsEmpty());
}

TEST_F(OrvexAdsTest, TheSDKsCallbacksBecomeTheAdaptersInOrder)
{
    Loaded playing = Requested("default");
    playing.event->presentRewardedVideoFromViewController(root);
    NextTurn();
    engineads::Trigger(Happening::LeftApplication);
    engineads::Trigger(Happening::FetchFailed);
    // The first loaded is the request's immediate answer for a ready zone, the second comes from
    // the SDK's own callback. A failed fetch is passed on even while the video is on screen.
    EXPECT_THAT(playing.adapter->Take(),
                ElementsAre("loaded", "loaded", "willAppear", "didAppear", "willLeave", kBusy));
}
} // namespace
