// Interstitials, rewarded videos and native ads through the entry points:
// what reaches "RavixManager" and when the player pauses.

#include "publisher/AdnexaSDK/MPInterstitialAdController.h"
#include "publisher/AdnexaSDK/MPRewardedVideoCustomEvent.h"
#include "publisher/bridges/PublisherBridges.h"
#include "tests/publisher/AdnexaSDK/NativeAdStandIns.h"
#include "tests/publisher/bridges/AdnexaManagerFixture.h"

#include <gmock/gmock.h>

namespace
{
std::shared_ptr<adnexa::MPNativeAd> NativeAdWith(foundation::Dictionary properties)
{
    return adnexa::MPNativeAd::initWithAdAdapter(std::make_shared<StandInNativeAdapter>(std::move(properties)));
}

using testing::ElementsAre;

class FullScreenAdBridgeTest : public AdnexaManagerTest
{
protected:
    static LoopbackReply Interstitial()
    {
        return Ad("interstitial", {{"X-Fulladtype", "html"}});
    }
};

TEST_F(FullScreenAdBridgeTest, AnInterstitialPausesWhileItCoversTheGameThenReportsItsDismissal)
{
    server.Answer("/m/ad", Interstitial());
    const std::string unit = FreshUnit("interstitial");
    // Showing before anything was requested does nothing: the first events taken below hold the
    // load report alone.
    AdBridgeShowInterstitial(unit.c_str());
    EXPECT_EQ(AdBridgeIsInterstitialReady(unit.c_str()), 0);
    AdBridgeRequestInterstitial(unit.c_str(), "age:9");
    Advance(5);
    EXPECT_THAT(TakeEvents(), ElementsAre("interstitialDidLoadAd(" + unit + ")"));
    EXPECT_EQ(AdBridgeIsInterstitialReady(unit.c_str()), 1);
    // The keywords given to the request must travel in the URL the server saw.
    const std::string target = server.Requests().back().target;
    EXPECT_NE(target.find("age:9"), std::string::npos) << target;

    AdBridgeShowInterstitial(unit.c_str());
    ASSERT_EQ(events.interstitials.size(), 1u);
    StandInInterstitialEvent& event = *events.interstitials.front();
    EXPECT_EQ(event.shows, 1);
    // The event holds its delegate weakly; the locked pointer keeps the adapter alive through the
    // four callbacks below.
    const auto adapter = event.delegate.lock();
    ASSERT_TRUE(adapter);
    adapter->interstitialCustomEventWillAppear(event);
    adapter->interstitialCustomEventDidAppear(event);
    EXPECT_EQ(foundation::GetOpenModalCount(), 1);
    adapter->interstitialCustomEventWillDisappear(event);
    adapter->interstitialCustomEventDidDisappear(event);
    // The order matters to the scripts: they hear of the appearance before the player pauses, and
    // of the dismissal after it has resumed.
    EXPECT_THAT(TakeEvents(), ElementsAre("interstitialWillAppear(" + unit + ")", "paused", "resumed",
                                          "interstitialDidDismiss(" + unit + ")"));
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
    // Shared controllers live for the process, so the test removes its own.
    adnexa::MPInterstitialAdController::removeSharedInterstitialAdController(
        adnexa::MPInterstitialAdController::interstitialAdControllerForAdUnitId(unit));
}

// The "clear" answer carries no ad. Null keywords are accepted, and showing after the failure adds
// no report and makes no interstitial event.
TEST_F(FullScreenAdBridgeTest, AnInterstitialThatFailsIsReportedAndNeverShown)
{
    server.Answer("/m/ad", Ad("clear"));
    const std::string unit = FreshUnit("interstitial");
    AdBridgeRequestInterstitial(unit.c_str(), nullptr);
    Advance(5);
    AdBridgeShowInterstitial(unit.c_str());
    EXPECT_THAT(TakeEvents(), ElementsAre("interstitialDidFailToLoadAd(" + unit + ")"));
    EXPECT_TRUE(events.interstitials.empty());
    adnexa::MPInterstitialAdController::removeSharedInterstitialAdController(
        adnexa::MPInterstitialAdController::interstitialAdControllerForAdUnitId(unit));
}

// A rewarded video of a test class, loaded through the entry points and
// played by hand.
class BridgeRewardedVideoEvent : public adnexa::MPRewardedVideoCustomEvent
{
public:
    // Reports the load from inside the request itself, so the video is loaded as soon as the
    // server's answer has been handled.
    void requestRewardedVideoWithCustomEventInfo(const foundation::Dictionary&) override
    {
        if (const auto adapter = delegate.lock())
            adapter->rewardedVideoDidLoadAdForCustomEvent(*this);
    }
    // Stays true even after the video has closed, so a bridge that then answers "not ready" does
    // not go by this alone.
    bool hasAdAvailable() override { return true; }
    // Counts the call and plays nothing; the tests send the appearing, rewarding and leaving
    // callbacks themselves.
    void presentRewardedVideoFromViewController(const std::shared_ptr<foundation::ViewController>&) override
    {
        ++presents;
    }
    void handleCustomEventInvalidated() override {}
    // Accepts one fixed answer, which lets a test tell whether the bridge passed the player's
    // answer on to this event.
    bool checkParentalGateAnswer(const std::string& answer) override { return answer == "8"; }

    int presents = 0;
};

class RewardedVideoBridgeTest : public FullScreenAdBridgeTest
{
protected:
    // Registers the class under the name the server's answers carry in their header, so the
    // library makes this event for them. The factory keeps each event in made, where tests can
    // reach it. Initialising twice checks that a repeated call does no harm to the tests that
    // follow.
    RewardedVideoBridgeTest()
    {
        adnexa::MPClassRegistry::shared().registerClass("BridgeRewardedVideoEvent",
                                                        [this]
                                                        {
                                                            made.push_back(
                                                                std::make_shared<BridgeRewardedVideoEvent>());
                                                            return made.back();
                                                        });
        AdBridgeInitializeRewardedVideo();
        AdBridgeInitializeRewardedVideo();
    }
    // The factory captures this fixture and the registry is shared, so the name has to go here.
    // The base destructor still runs Settle after made has been destroyed, and a load finishing
    // then would otherwise push into a dead vector.
    ~RewardedVideoBridgeTest() override
    {
        adnexa::MPClassRegistry::shared().unregisterClass("BridgeRewardedVideoEvent");
    }

    std::vector<std::shared_ptr<BridgeRewardedVideoEvent>> made;
};

TEST_F(RewardedVideoBridgeTest, ALoadedVideoIsShownRewardsAndIsNoLongerReadyOnceClosed)
{
    server.Answer("/m/ad", Ad("custom", {{"X-Custom-Event-Class-Name", "BridgeRewardedVideoEvent"}}));
    const std::string unit = FreshUnit("rewarded");
    EXPECT_EQ(lines->CountContaining("Attempting to initialize MPRewardedVideo"), 0u) << "initialised once";
    // Nothing is loaded yet, so this show must present nothing; the single present counted further
    // down comes from the show after the load.
    AdBridgeShowRewardedVideo(unit.c_str());
    AdBridgeRequestRewardedVideo(unit.c_str(), "age:9");
    Advance(5);
    EXPECT_EQ(AdBridgeIsRewardedVideoReady(unit.c_str()), 1);
    EXPECT_NE(server.Requests().back().target.find("age:9"), std::string::npos);
    ASSERT_EQ(made.size(), 1u);
    AdBridgeShowRewardedVideo(unit.c_str());
    EXPECT_EQ(made[0]->presents, 1);
    const auto adapter = made[0]->delegate.lock();
    ASSERT_TRUE(adapter);
    adapter->rewardedVideoWillAppearForCustomEvent(*made[0]);
    adapter->rewardedVideoDidReceiveParentalGateQuestionForCustomEvent(*made[0], "six two");
    // A wrong answer does not use up the question: 7 is refused and 8 is still accepted
    // afterwards.
    EXPECT_EQ(AdBridgeCheckRewardedVideoParentalGateAnswer("7"), 0);
    EXPECT_EQ(AdBridgeCheckRewardedVideoParentalGateAnswer("8"), 1) << "the asking event checks";
    adapter->rewardedVideoShouldRewardUserForCustomEvent(
        *made[0], adnexa::MPRewardedVideoReward::initWithCurrencyAmount(1));
    // The video leaves without first saying that it will disappear, and the player must resume all
    // the same.
    adapter->rewardedVideoDidDisappearForCustomEvent(*made[0]);
    // Closing uses the video up: the unit is no longer ready, and a further show leaves the
    // present count at 1.
    EXPECT_EQ(AdBridgeIsRewardedVideoReady(unit.c_str()), 0);
    AdBridgeShowRewardedVideo(unit.c_str());
    EXPECT_EQ(made[0]->presents, 1);
    // The question's payload joins unit and text with a slash. The pause follows the report of
    // appearing, and the resume comes before the report of disappearing.
    EXPECT_THAT(TakeEvents(),
                ElementsAre("rewardedVideoAdDidLoadAd(" + unit + ")",
                            "rewardedVideoAdWillAppear(" + unit + ")", "paused",
                            "rewardedVideoDidReceiveParentalGateQuestionForAdUnitID(" + unit + "/six two)",
                            "rewardedVideoAdShouldReward(" + unit + ")", "resumed",
                            "rewardedVideoAdDidDisappear(" + unit + ")"));
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
}

// A shown video pauses the player once, however often it says it appears,
// and resumes it at its first sign of leaving, whichever it gives: the
// pauses stay balanced.
TEST_F(RewardedVideoBridgeTest, AShownVideoPausesThePlayerOnceUntilItLeavesHoweverItLeaves)
{
    using Adapter = adnexa::MPRewardedVideoCustomEventDelegate;
    using Event = adnexa::MPRewardedVideoCustomEvent;
    const struct
    {
        const char* how;
        // The callbacks by which the video leaves, in the order they are sent. The lambdas capture
        // nothing, so they convert to plain function pointers and receive adapter and event as
        // arguments.
        std::vector<void (*)(Adapter&, Event&)> leaving;
    } cases[] = {
        {"about to disappear, then gone",
         {[](Adapter& a, Event& e) { a.rewardedVideoWillDisappearForCustomEvent(e); },
          [](Adapter& a, Event& e) { a.rewardedVideoDidDisappearForCustomEvent(e); }}},
        {"gone at once", {[](Adapter& a, Event& e) { a.rewardedVideoDidDisappearForCustomEvent(e); }}},
        {"failed to play",
         {[](Adapter& a, Event& e) { a.rewardedVideoDidFailToPlayForCustomEvent(e, adnexa::ErrorValue{}); }}},
    };
    server.Answer("/m/ad", Ad("custom", {{"X-Custom-Event-Class-Name", "BridgeRewardedVideoEvent"}}));
    for (const auto& c : cases)
    {
        // A new unit for each case, so that no case starts with the state the one before it left.
        const std::string unit = FreshUnit("rewarded");
        AdBridgeRequestRewardedVideo(unit.c_str(), "");
        Advance(5);
        ASSERT_FALSE(made.empty()) << c.how;
        // Events pile up in made across the cases, so the newest one belongs to this load.
        Event& event = *made.back();
        AdBridgeShowRewardedVideo(unit.c_str());
        const auto adapter = event.delegate.lock();
        ASSERT_TRUE(adapter) << c.how;
        // Drops the load report, so that what is taken later comes from the playing alone.
        TakeEvents();
        // Three signs of appearing must open one pause: the modal count stays at 1, not 2 or 3.
        adapter->rewardedVideoWillAppearForCustomEvent(event);
        adapter->rewardedVideoWillAppearForCustomEvent(event);
        adapter->rewardedVideoDidAppearForCustomEvent(event);
        EXPECT_EQ(foundation::GetOpenModalCount(), 1) << c.how;
        // In the first case the first callback already resumes the player, so the second must not
        // resume it again or lower the count any further.
        for (const auto& leave : c.leaving)
            leave(*adapter, event);
        EXPECT_EQ(foundation::GetOpenModalCount(), 0) << c.how;
        // The reports differ from case to case, so only the pause entries are kept and compared.
        std::vector<std::string> pauses;
        for (const std::string& entry : TakeEvents())
            if (entry == "paused" || entry == "resumed")
                pauses.push_back(entry);
        EXPECT_THAT(pauses, ElementsAre("paused", "resumed")) << c.how;
    }
}

// The game asks for its next video as soon as the shown one rewards: the
// shown one still resumes the player when it leaves, and the next one is
// ready afterwards.
TEST_F(RewardedVideoBridgeTest, TheNextLoadStartedWhileAVideoIsShownStillLetsTheShownOneResumeThePlayer)
{
    server.Answer("/m/ad", Ad("custom", {{"X-Custom-Event-Class-Name", "BridgeRewardedVideoEvent"}}));
    const std::string unit = FreshUnit("rewarded");
    AdBridgeRequestRewardedVideo(unit.c_str(), "");
    Advance(5);
    ASSERT_EQ(made.size(), 1u);
    // A copy of the pointer, not a reference into made: the second load adds to that vector, which
    // may move its elements.
    const std::shared_ptr<BridgeRewardedVideoEvent> shown = made[0];
    AdBridgeShowRewardedVideo(unit.c_str());
    const auto adapter = shown->delegate.lock();
    ASSERT_TRUE(adapter);
    adapter->rewardedVideoWillAppearForCustomEvent(*shown);
    adapter->rewardedVideoDidAppearForCustomEvent(*shown);
    adapter->rewardedVideoShouldRewardUserForCustomEvent(*shown,
                                                         adnexa::MPRewardedVideoReward::initWithCurrencyAmount(1));
    // Drops the reports of load, appearance, pause and reward, leaving the next check with what
    // the second load causes.
    TakeEvents();

    // Asks for the same unit while its first video is still on screen; a second event has to be
    // made for it.
    AdBridgeRequestRewardedVideo(unit.c_str(), "");
    Advance(5);
    ASSERT_EQ(made.size(), 2u) << "the shown video is no answer to the next load";
    // The new load is reported without a pause or a resume, since the shown video still holds the
    // player.
    EXPECT_THAT(TakeEvents(), ElementsAre("rewardedVideoAdDidLoadAd(" + unit + ")"));
    // The old adapter still speaks for the shown video, although the unit already has its next
    // one.
    adapter->rewardedVideoWillDisappearForCustomEvent(*shown);
    adapter->rewardedVideoDidDisappearForCustomEvent(*shown);
    // The resume comes with the first sign of leaving, ahead of that sign's own report, and the
    // second sign adds no other.
    EXPECT_THAT(TakeEvents(), ElementsAre("resumed", "rewardedVideoAdWillDisappear(" + unit + ")",
                                          "rewardedVideoAdDidDisappear(" + unit + ")"));
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
    // Closing the first video must not clear the readiness of the second, which is loaded under
    // the same unit.
    EXPECT_EQ(AdBridgeIsRewardedVideoReady(unit.c_str()), 1) << "the next video";
}

TEST_F(RewardedVideoBridgeTest, AnEmptyUnitAndAnAnswerOfNoAdEachFailOnce)
{
    server.Answer("/m/ad", Ad("clear"));
    const std::string unit = FreshUnit("rewarded");
    AdBridgeRequestRewardedVideo(unit.c_str(), "");
    // An empty unit fails without a request. It is asked for second but reported first, because
    // the other failure has to wait for the server; that is why one request is counted for two
    // failures.
    AdBridgeRequestRewardedVideo("", "");
    Advance(5);
    EXPECT_EQ(AdBridgeIsRewardedVideoReady(unit.c_str()), 0);
    EXPECT_THAT(TakeEvents(),
                ElementsAre("rewardedVideoAdDidFailToLoad()", "rewardedVideoAdDidFailToLoad(" + unit + ")"));
    EXPECT_EQ(server.Requests().size(), 1u);
}

// Each text asked of a unit without an ad comes back as an empty string, not null, and posts a
// failure of its own. Tracking an impression or a click posts nothing and sends nothing, so the
// request for the ad stays the only one.
TEST_F(FullScreenAdBridgeTest, ANativeAdUnitWithoutAnAdPostsEachFailureAndAnswersEmptyTexts)
{
    server.Answer("/m/ad", Ad("clear"));
    const std::string unit = FreshUnit("native");
    AdBridgeRequestNativeAd(unit.c_str(), "age:9");
    Advance(5);
    EXPECT_STREQ(AdBridgeGetNativeAdTitle(unit.c_str()), "");
    EXPECT_STREQ(AdBridgeGetNativeAdImageURL(unit.c_str()), "");
    EXPECT_STREQ(AdBridgeGetNativeAdClickURL(unit.c_str()), "");
    AdBridgeTrackNativeImpression(unit.c_str());
    AdBridgeTrackNativeClick(unit.c_str());
    EXPECT_THAT(TakeEvents(), ElementsAre("nativeAdDidFailToLoadAd(" + unit + ")",
                                          "nativeAdDidFailToGetAdTitle(" + unit + ")",
                                          "nativeAdDidFailToGetAdImageURL(" + unit + ")",
                                          "nativeAdDidFailToGetAdClickURL(" + unit + ")"));
    EXPECT_EQ(server.Requests().size(), 1u);
}

// A loaded ad is stored before the scripts hear of it; the click text is the
// call to action, not a link; a later ad of the unit replaces it whole.
TEST_F(FullScreenAdBridgeTest, ALoadedNativeAdHandsOutItsTextsAndTheNextOneReplacesIt)
{
    const std::string unit = FreshUnit("native");
    // Calls the manager's completion directly, with no error, in place of a server's answer. The
    // image is a number on purpose: a property of the wrong type must read as missing.
    manager.nativeAdRequestDidComplete(
        unit, NativeAdWith(foundation::Dictionary{
                  {"title", "Orbit Run"}, {"ctatext", "Install"}, {"mainimage", foundation::Number::Real(2.0)}}),
        std::nullopt);
    EXPECT_STREQ(AdBridgeGetNativeAdTitle(unit.c_str()), "Orbit Run");
    EXPECT_STREQ(AdBridgeGetNativeAdClickURL(unit.c_str()), "Install");
    EXPECT_STREQ(AdBridgeGetNativeAdImageURL(unit.c_str()), "") << "an image that is no text";
    // This ad has no title, so the title reads empty afterwards; if the two ads were merged,
    // "Orbit Run" would still be there.
    manager.nativeAdRequestDidComplete(
        unit, NativeAdWith(foundation::Dictionary{{"mainimage", "http://i/1.png"}}),
        std::nullopt);
    EXPECT_STREQ(AdBridgeGetNativeAdTitle(unit.c_str()), "");
    EXPECT_STREQ(AdBridgeGetNativeAdImageURL(unit.c_str()), "http://i/1.png");
    // Each getter both returns its text and posts it, so the entries follow the order of the calls
    // above: title, click text, image, then title and image of the second ad.
    EXPECT_THAT(TakeEvents(),
                ElementsAre("nativeAdDidLoadAd(" + unit + ")", "nativeAdGetAdTitle(Orbit Run)",
                            "nativeAdGetAdClickURL(Install)", "nativeAdDidFailToGetAdImageURL(" + unit + ")",
                            "nativeAdDidLoadAd(" + unit + ")", "nativeAdDidFailToGetAdTitle(" + unit + ")",
                            "nativeAdGetAdImageURL(http://i/1.png)"));
}

// Location is used only while switched on and available; a fix reaches every
// banner and later requests.
TEST_F(FullScreenAdBridgeTest, LocationSupportMakesOneLocationManagerAndPassesItsFixesOn)
{
    // The ad library keeps a location manager of its own once a banner asks.
    const std::string unit = FreshUnit("banner");
    server.Answer("/m/ad", Ad("html"));
    AdBridgeCreateBanner(0, 0, unit.c_str(), "", 0, 0, 0, 0);
    // Counted after the banner was made, so that a location manager the library keeps for itself
    // is already included.
    const size_t before = foundation::LiveCoreLocationManagers().size();
    AdBridgeEnableLocationSupport(1);
    // Only the low byte of the argument counts. 0x101 ends in 01 and means on, so this is a second
    // switch-on, which must not make a second location manager; 0x100 further down ends in 00 and
    // means off.
    AdBridgeEnableLocationSupport(0x101);
    EXPECT_EQ(foundation::LiveCoreLocationManagers().size(), before + 1);
    // The second and third values are the latitude and longitude read back below, from the manager
    // and from the banner that already stood.
    foundation::LocationManager::InjectLocations({foundation::Location{0, 51.5, -0.1, 0, 10, 10}});
    ASSERT_TRUE(manager.lastKnownLocation());
    EXPECT_DOUBLE_EQ(manager.lastKnownLocation()->latitude, 51.5);
    ASSERT_TRUE(manager.bannerForAdUnit(unit)->location());
    EXPECT_DOUBLE_EQ(manager.bannerForAdUnit(unit)->location()->longitude, -0.1);
    // Switching off releases the location manager, which brings the count back to where it was
    // before.
    AdBridgeEnableLocationSupport(0x100);
    EXPECT_EQ(foundation::LiveCoreLocationManagers().size(), before);
    EXPECT_FALSE(manager.locationEnabled());

    // With location services off in the device profile, switching on has no effect and makes no
    // manager. The fixture's destructor puts the saved profile back.
    foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    profile.locationServicesEnabled = false;
    foundation::SetDeviceProfile(profile);
    AdBridgeEnableLocationSupport(1);
    EXPECT_FALSE(manager.locationEnabled()) << "location services are off";
    EXPECT_EQ(foundation::LiveCoreLocationManagers().size(), before);
}
} // namespace
