// The zone-based video network's interstitial and rewarded custom events and
// their router, over its stand-in SDK (catalogue
// tests/fixtures/adnexa/zone-video-catalogue.txt: "vz-inter" has an
// interstitial, "vz-reward" a rewarded video).

#include "platform/foundation/RunLoop.h"
#include "platform/sdk/zonevideoads/ZoneVideoAds.h"
#include "publisher/AdnexaSDK/Adnexa.h"
#include "publisher/AdnexaSDK/CustomEvents/AdColonyCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/AdColonyInterstitialCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/AdColonyRewardedVideoCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/MPAdColonyRouter.h"
#include "publisher/AdnexaSDK/CustomEvents/MPMediationSettings.h"
#include "tests/publisher/AdnexaSDK/MediationAdapterRecorders.h"
#include "tests/publisher/AdnexaSDK/RecordedLines.h"
#include "tests/publisher/AdnexaSDK/RecordingRewardedDelegate.h"

#include <gmock/gmock.h>

namespace
{
using adnexa::AdColonyInterstitialCustomEvent;
using adnexa::AdColonyRewardedVideoCustomEvent;
using adnexa::MPAdColonyRouter;
using foundation::Array;
using foundation::Dictionary;
using testing::ElementsAre;
using testing::IsEmpty;

// Both zones are listed whichever one is asked for, so the SDK gets the same set-up from whichever
// event comes first; `zone` picks the one the event loads.
Dictionary Info(const std::string& zone)
{
    return Dictionary{{"appId", "app-9"}, {"allZoneIds", Array{"vz-inter", "vz-reward"}}, {"zoneId", zone}};
}

class AdColonyTest : public ::testing::Test
{
protected:
    AdColonyTest()
    {
        zonevideoads::Reset();
        EXPECT_TRUE(zonevideoads::LoadCatalogue(std::string(ORVEX_TEST_FIXTURES) +
                                                "/adnexa/zone-video-catalogue.txt"));
        adnexa::AdColonyCustomEvent::forgetSetUp();
        adnexa::MPLogProvider::sharedLogProvider().addLogger(logged);
    }
    ~AdColonyTest() override
    {
        // The router holds its events for the process: let every one go.
        for (const auto& event : interstitials)
            event->invalidate();
        // Some tests have already let an event go themselves, so this call, like the one above,
        // can reach an event a second time and must be harmless then.
        for (const auto& event : rewardeds)
            event->handleCustomEventInvalidated();
        adnexa::MPLogProvider::sharedLogProvider().removeLogger(logged);
        AdColonyInterstitialCustomEvent::clearClassLevelValues();
        adnexa::AdColonyCustomEvent::forgetSetUp();
        zonevideoads::Reset();
    }

    static void NextTurn() { foundation::RunLoop::Main().RunTurn(); }

    // The delegate is set before the request because an already active zone answers inside the
    // request itself. Events share one adapter, so Take() returns the calls of several events in
    // the order they came.
    std::shared_ptr<AdColonyInterstitialCustomEvent> Interstitial(const Dictionary& info)
    {
        auto event = std::make_shared<AdColonyInterstitialCustomEvent>();
        event->delegate = interstitialAdapter;
        interstitials.push_back(event);
        event->requestInterstitialWithCustomEventInfo(info);
        return event;
    }

    std::shared_ptr<AdColonyRewardedVideoCustomEvent> Rewarded(const Dictionary& info)
    {
        auto event = std::make_shared<AdColonyRewardedVideoCustomEvent>();
        event->delegate = rewardedAdapter;
        rewardeds.push_back(event);
        event->requestRewardedVideoWithCustomEventInfo(info);
        return event;
    }

    // A rewarded video of "vz-reward" that has started playing.
    std::shared_ptr<AdColonyRewardedVideoCustomEvent> PlayingRewarded()
    {
        auto event = Rewarded(Info("vz-reward"));
        // The first turn makes the zone active and the second delivers the appear events. Take()
        // then empties the record of "loaded", "willAppear" and "didAppear", leaving the caller
        // just what follows the start of play.
        NextTurn();
        event->presentRewardedVideoFromViewController(nullptr);
        NextTurn();
        rewardedAdapter->Take();
        return event;
    }

    std::shared_ptr<RecordedLines> logged = std::make_shared<RecordedLines>();
    std::shared_ptr<HeardInterstitialAdapter> interstitialAdapter =
        std::make_shared<HeardInterstitialAdapter>();
    std::shared_ptr<HeardRewardedAdapter> rewardedAdapter = std::make_shared<HeardRewardedAdapter>();
    std::vector<std::shared_ptr<AdColonyInterstitialCustomEvent>> interstitials;
    std::vector<std::shared_ptr<AdColonyRewardedVideoCustomEvent>> rewardeds;
};

TEST_F(AdColonyTest, AnInterstitialWithoutItsValuesFallsBackToTheClassLevelOnesThenToPlaceholders)
{
    const struct
    {
        bool classLevel;
        const char* appId;
        std::vector<std::string> zones;
        const char* zone;
        size_t warnings;
    } cases[] = {
        {false,
         "YOUR_ADCOLONY_APPID",
         {"YOUR_ADCOLONY_ZONEID1", "YOUR_ADCOLONY_ZONEID2"},
         "YOUR_ADCOLONY_DEFAULT_ZONEID",
         3},
        {true, "old-app", {"old-1", "old-2"}, "old-1", 3},
    };
    for (const auto& c : cases)
    {
        // Each case needs a set-up of its own. Without this the second case would still run under
        // the first one's placeholders, and its configuration would not be recorded.
        adnexa::AdColonyCustomEvent::forgetSetUp();
        zonevideoads::Reset();
        AdColonyInterstitialCustomEvent::clearClassLevelValues();
        // Taken before the class-level setters run, so that warnings from the setters count
        // towards the three as well as those from the request.
        const size_t before = logged->Lines().size();
        if (c.classLevel)
        {
            AdColonyInterstitialCustomEvent::setAppId("old-app");
            AdColonyInterstitialCustomEvent::setAllZoneIds({"old-1", "old-2"});
            AdColonyInterstitialCustomEvent::setDefaultZoneId("old-1");
        }
        const auto event = Interstitial(Dictionary{});
        EXPECT_EQ(logged->Lines().size() - before, c.warnings) << c.appId;
        // This count runs over every line since the test began, not since `before`. It still comes
        // to three in the second round because the two cases look for different wordings.
        EXPECT_EQ(logged->CountContaining(c.classLevel
                                              ? "for class AdColonyInterstitialCustomEvent is deprecated"
                                              : "in AdColonyInterstitialCustomEvent is deprecated"),
                  3u)
            << c.appId;
        // Asserted rather than expected, since the checks below index the first configuration.
        ASSERT_EQ(zonevideoads::Asked().configurations.size(), 1u);
        EXPECT_EQ(zonevideoads::Asked().configurations[0].appId, c.appId);
        EXPECT_EQ(zonevideoads::Asked().configurations[0].zoneIds, c.zones);
        EXPECT_FALSE(zonevideoads::Asked().configurations[0].logging);
        EXPECT_EQ(event->zoneId(), c.zone);
    }
}

TEST_F(AdColonyTest, TheSDKIsSetUpOnceWithTheGlobalUserIdWhateverLaterEventsSay)
{
    auto settings = std::make_shared<adnexa::AdColonyGlobalMediationSettings>();
    // The user id comes from the rewarded video settings, yet it must reach the SDK even though
    // the first event to set it up is an interstitial.
    settings->customId = "player-7";
    adnexa::Adnexa::sharedInstance().initializeRewardedVideoWithGlobalMediationSettings(
        {settings}, RecordingRewardedDelegate::Shared());
    Interstitial(Info("vz-inter"));
    // Names another app and zone after the set-up is done. The single configuration must keep
    // "app-9", so these values change nothing there.
    Rewarded(Dictionary{{"appId", "other-app"}, {"allZoneIds", Array{"z"}}, {"zoneId", "z"}});
    // The shared instance outlives the test, so it is handed an empty settings list. This stands
    // before the checks because a failed ASSERT would leave the test early.
    adnexa::Adnexa::sharedInstance().initializeRewardedVideoWithGlobalMediationSettings(
        {}, RecordingRewardedDelegate::Shared());

    EXPECT_THAT(zonevideoads::Asked().customIds, ElementsAre("player-7"));
    ASSERT_EQ(zonevideoads::Asked().configurations.size(), 1u);
    EXPECT_EQ(zonevideoads::Asked().configurations[0].appId, "app-9");
}

TEST_F(AdColonyTest, AZoneAvailableTwiceLoadsOnceAndExpiresWhenItGoes)
{
    Interstitial(Info("vz-inter"));
    NextTurn();
    // The turn above already made the zone active, so this repeat must add no second "loaded". Of
    // the two losses that follow, the first gives "expired" and the second, with the zone already
    // gone, gives nothing.
    zonevideoads::SetZoneAvailable("vz-inter", true);
    zonevideoads::SetZoneAvailable("vz-inter", false);
    zonevideoads::SetZoneAvailable("vz-inter", false);
    EXPECT_THAT(interstitialAdapter->Take(), ElementsAre("loaded", "expired"));

    zonevideoads::SetZoneAvailable("vz-inter", true);
    // No turn runs between this request and Take(), so the second "loaded" has to come from within
    // the request.
    Interstitial(Info("vz-inter"));
    EXPECT_THAT(interstitialAdapter->Take(), ElementsAre("loaded", "loaded"))
        << "the first while it held the zone, the second at its request: the zone is active";
}

TEST_F(AdColonyTest, ALaterEventTakesTheZoneOverAndKeepsItWhenTheFirstIsLetGo)
{
    const auto first = Interstitial(Info("vz-inter"));
    const auto second = Interstitial(Info("vz-inter"));
    // The router keeps one event per zone, and the second request replaced the first event there.
    // Letting the first go must therefore leave the entry alone, as it now belongs to `second`;
    // clearing it by zone id would cut `second` off from its ad.
    first->invalidate();
    EXPECT_EQ(MPAdColonyRouter::sharedRouter()->customEventForZoneId("vz-inter"), second);

    NextTurn();
    EXPECT_THAT(interstitialAdapter->Take(), ElementsAre("loaded")) << "heard once, by the second";
    EXPECT_TRUE(second->zoneAvailable());
    EXPECT_FALSE(first->zoneAvailable());
    second->invalidate();
    EXPECT_EQ(MPAdColonyRouter::sharedRouter()->customEventForZoneId("vz-inter"), nullptr);
}

TEST_F(AdColonyTest, AnInterstitialPlaysWhileItsZoneIsActiveAndFailsWithoutAnErrorOtherwise)
{
    const auto event = Interstitial(Info("vz-inter"));
    // No turn has run, so the zone is not active yet. The failure carries no error, and the
    // attempt does not reach the SDK: the one play counted at the end belongs to the second call.
    event->showInterstitialFromRootViewController(nullptr);
    EXPECT_THAT(interstitialAdapter->Take(), ElementsAre("failed(none)"));

    NextTurn();
    event->showInterstitialFromRootViewController(nullptr);
    NextTurn();
    zonevideoads::FinishAttempt("vz-inter", true);
    EXPECT_THAT(interstitialAdapter->Take(),
                ElementsAre("loaded", "willAppear", "didAppear", "willDisappear", "didDisappear"));
    ASSERT_EQ(zonevideoads::Asked().plays.size(), 1u);
    EXPECT_FALSE(zonevideoads::Asked().plays[0].rewarded);
}

// The disappear events follow the reward, whichever comes first.
TEST_F(AdColonyTest, ARewardedAttemptReportsTheRewardBeforeBothDisappearEvents)
{
    // One expected list serves both orders. Finishing first holds both disappear events back until
    // the reward arrives, while a reward that comes first is followed by them as soon as the
    // attempt finishes.
    const std::vector<std::string> rewardThenGone = {"reward(gold 5)", "willDisappear", "didDisappear"};
    for (const bool finishFirst : {true, false})
    {
        const auto event = PlayingRewarded();
        if (finishFirst)
        {
            zonevideoads::FinishAttempt("vz-reward", true);
            EXPECT_THAT(rewardedAdapter->Take(), IsEmpty()) << "held back for the reward";
        }
        zonevideoads::GrantReward("vz-reward", true, "gold", 5);
        if (!finishFirst)
            zonevideoads::FinishAttempt("vz-reward", true);
        EXPECT_EQ(rewardedAdapter->Take(), rewardThenGone)
            << (finishFirst ? "finished first" : "rewarded first");
        // Lets the zone go before the next round asks for it with a new event.
        event->handleCustomEventInvalidated();
    }
}

TEST_F(AdColonyTest, AFailedRewardGrantsTheNoneCurrency)
{
    PlayingRewarded();
    // The attempt is never finished here, so the reward is reported without waiting for that. The
    // "gold" and 5 passed in are dropped because the grant did not succeed.
    zonevideoads::GrantReward("vz-reward", false, "gold", 5);
    EXPECT_THAT(rewardedAdapter->Take(), ElementsAre("reward(None 0)"));
}

TEST_F(AdColonyTest, ARewardedVideoPlaysWithTheInstancePopUpsOrFailsToPlayWithoutAnAd)
{
    auto popUps = std::make_shared<adnexa::AdColonyInstanceMediationSettings>();
    popUps->showPrePopup = true;
    // Instance settings are read through the adapter, not from the event's info. Only the
    // pre-popup is switched on, so the false post-popup at the end shows that the two are passed
    // on separately.
    rewardedAdapter->settings = {popUps};
    const auto event = Rewarded(Info("vz-reward"));
    // Asked too early, a rewarded video fails with an error, unlike the interstitial, which
    // reports none. This attempt is not among the recorded plays either.
    event->presentRewardedVideoFromViewController(nullptr);
    EXPECT_THAT(rewardedAdapter->Take(), ElementsAre("failedToPlay(AdnexaRewardedVideoAdsSDKDomain -1100)"));

    NextTurn();
    event->presentRewardedVideoFromViewController(nullptr);
    NextTurn();
    EXPECT_THAT(rewardedAdapter->Take(), ElementsAre("loaded", "willAppear", "didAppear"));
    ASSERT_EQ(zonevideoads::Asked().plays.size(), 1u);
    EXPECT_TRUE(zonevideoads::Asked().plays[0].rewarded);
    EXPECT_TRUE(zonevideoads::Asked().plays[0].showPrePopup);
    EXPECT_FALSE(zonevideoads::Asked().plays[0].showPostPopup);
}

TEST_F(AdColonyTest, ARewardedVideoExpiresWhenAnotherAdOfTheNetworkTookItsZone)
{
    const auto event = Rewarded(Info("vz-reward"));
    NextTurn();
    // The event looks at its zone when told of another play: an active zone gives no report, a
    // lost one gives "expired". It does not remember that the router already reported the loss, so
    // the adapter hears it twice.
    event->handleAdPlayedForCustomEventNetwork();
    EXPECT_THAT(rewardedAdapter->Take(), ElementsAre("loaded")) << "still available";
    zonevideoads::SetZoneAvailable("vz-reward", false);
    event->handleAdPlayedForCustomEventNetwork();
    EXPECT_THAT(rewardedAdapter->Take(), ElementsAre("expired", "expired"))
        << "once from the router, once on the network's other play";
}
} // namespace
