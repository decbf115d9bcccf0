// The game's ad provider over the ad bridge, answered by the recording
// native bridge: the configured units by device class, requests that reach
// the bridge only with a unit, and the bridge's answers reaching the ad
// manager through the receiver on "RavixManager".

#include "game/data/GameConfig.h"
#include "game/sdkclients/ads/AdBridgeManager.h"
#include "game/services/AdManager.h"
#include "game/services/AdProvider.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/Closure.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EngineHooks.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/services/Frames/RecordedAudio.h"
#include "tests/support/RecordingAdBridge.h"
#include "tween/TweenLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::AdProvider;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int32_t kDebugLayer = 5;

class AdProviderTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        RegisterAudioClasses();
        Tween::RegisterTweenClasses();
        GameFrameTest::SetUp();
        RecordedAudio::Install();
        Make("Ads")->AddComponent<Game::AdBridgeManager>();
        Frame(0.02);
    }
    void TearDown() override
    {
        // The bridge answers a frame after a request, so this frame delivers what is still waiting
        // while the scene exists.
        Frame(0.02);
        GameFrameTest::TearDown();
    }

    // Gives both device classes a unit for placements 0 and 1 and for rewarded video, with texts
    // that tell which key was read.
    static void ConfigureUnits()
    {
        const std::pair<const char*, const char*> units[] = {
            {AdProvider::kPhonePlacement0Key, "phone-0"},   {AdProvider::kTabletPlacement0Key, "tablet-0"},
            {AdProvider::kPhonePlacement1Key, "phone-1"},   {AdProvider::kTabletPlacement1Key, "tablet-1"},
            {AdProvider::kPhoneRewardedKey, "phone-video"}, {AdProvider::kTabletRewardedKey, "tablet-video"}};
        for (const auto& [key, unit] : units)
            Game::GameConfig::SetString(key, unit, kDebugLayer);
    }

    // Writes "<tag> <ad unit id>" into `heard`.
    Ref<Game::AdUnitCallback> Recorder(const char* tag)
    {
        // The closure binds the tag and a pointer to `heard` in front; the event supplies the unit
        // last. Tests keep the Ref so that they can remove the very callback they added.
        return brisol::MakeClosure<Game::AdUnitCallback>(
            [](Ref<brisol::String> tagText, std::vector<std::string>* into, Ref<brisol::String> unit) {
                into->push_back(brisol::StringToUTF8(tagText.Get()) + " " + brisol::StringToUTF8(unit.Get()));
            },
            Text(tag), &heard);
    }

    // A member, so it is there before SetUp adds the bridge component and still there for the last
    // frame in TearDown.
    RecordingAdBridge bridge;
    std::vector<std::string> heard;
};

// The tablet test reads the device's own model: a tablet model name that the
// profile's model holds makes this device a tablet.
TEST_F(AdProviderTest, ADeviceWhoseModelHoldsTheTabletNameUsesTheTabletUnits)
{
    ConfigureUnits();
    const std::string model = foundation::GetDeviceProfile().model;
    // With at least three characters, cutting one off each end below leaves a text that is not
    // empty.
    ASSERT_GE(model.size(), 3u);
    // Made before the tablet model name is configured, and still a phone afterwards: the device
    // class is settled when a provider is constructed.
    AdProvider phone;
    // Drops the first and last character, so that "abcde" would give "bcd": a match inside the
    // model has to count, not just an equal name.
    Game::GameConfig::SetString(AdProvider::kTabletModelKey, model.substr(1, model.size() - 2), kDebugLayer);
    AdProvider tablet;

    EXPECT_FALSE(phone.IsTablet());
    EXPECT_TRUE(tablet.IsTablet());
    EXPECT_EQ(phone.GetAdUnitId(1), "phone-1");
    EXPECT_EQ(tablet.GetAdUnitId(0), "tablet-0");
    EXPECT_EQ(tablet.GetAdUnitId(1), "tablet-1");
    // Placements outside 0 and 1 give nullopt, while a known placement without a configured unit
    // gives an empty text, as the next test shows.
    EXPECT_EQ(tablet.GetAdUnitId(2), std::nullopt);
    EXPECT_EQ(tablet.GetAdUnitId(-1), std::nullopt);
    tablet.RequestRewardedVideo();
    // Readiness belongs to the unit: the request named the tablet's video, so the phone provider
    // on the same bridge stays unready.
    EXPECT_TRUE(tablet.IsRewardedVideoReady());
    EXPECT_FALSE(phone.IsRewardedVideoReady());
    tablet.ShowRewardedVideo();
    EXPECT_THAT(bridge.CallsOf("AdBridgeShowRewardedVideo"), ElementsAre("tablet-video"));
    ASSERT_EQ(bridge.CallsOf("AdBridgeRequestRewardedVideo").size(), 1u);
    EXPECT_THAT(bridge.CallsOf("AdBridgeRequestRewardedVideo")[0], HasSubstr("tablet-video|days:"));
}

TEST_F(AdProviderTest, WithoutConfigurationNoUnitIsKnownAndNoInterstitialRequestReachesTheBridge)
{
    AdProvider provider;
    for (const int32_t placement : {0, 1})
        EXPECT_EQ(provider.GetAdUnitId(placement), "");
    EXPECT_FALSE(provider.IsTablet()) << "no tablet model name: no device is one";

    Game::AdManager& ads = Game::AdManager::CreateInstance(std::make_unique<AdProvider>());
    // Throws away the calls and messages of the manager's construction, so that what follows
    // belongs to the two requests.
    bridge.TakeCalls();
    m_Log.Take();
    ads.RequestAd(0);
    ads.RequestAd(1);
    EXPECT_THAT(bridge.CallsOf("AdBridgeRequestInterstitial"), IsEmpty());
    EXPECT_THAT(m_Log.TakeMessages(),
                ElementsAre("No ad unit for placement 0", "No ad unit for placement 1"));
}

// The manager's construction reaches the bridge as its orientation says.
TEST_F(AdProviderTest, TheAdManagerOpensTheApplicationSetsTheGuestAndStartsRewardedVideo)
{
    Game::AdManager::CreateInstance(std::make_unique<AdProvider>());
    // The match is exact and ordered, and it covers calls since the bridge was made, so those from
    // the fixture's set-up would appear here too.
    EXPECT_THAT(bridge.TakeCalls(),
                ElementsAre("AdBridgeReportApplicationOpen|com.orvex.bilm", "AdBridgeSetGuestIsPayer|0",
                            "AdBridgeSetGuestAge|99", "AdBridgeInitializeRewardedVideo"));
}

TEST_F(AdProviderTest, ALoadedInterstitialShowsSilencedAndItsDismissalBringsTheMusicBack)
{
    const Ref<Game::GameAudio> audio = Make("GameAudio")->AddComponent<Game::GameAudio>();
    Frame(0.02);
    ConfigureUnits();
    Game::AdManager& ads = Game::AdManager::CreateInstance(std::make_unique<AdProvider>());
    ads.RequestAd(0);
    EXPECT_FALSE(ads.IsShowingAd) << "the bridge answers in the next frame";
    Frame(0.02);
    EXPECT_TRUE(ads.IsShowingAd);
    EXPECT_EQ(audio->musicSource->get_volume(), 0.0f);
    EXPECT_THAT(bridge.CallsOf("AdBridgeShowInterstitial"), ElementsAre("phone-0"));
    EXPECT_EQ(foundation::GetOpenModalCount(), 1);

    // The modal count drops at once, but the manager hears of the dismissal in the next frame, so
    // its flag and the music are checked after that.
    bridge.DismissInterstitial();
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
    Frame(0.02);
    EXPECT_FALSE(ads.IsShowingAd);
    EXPECT_FALSE(audio->musicMuted);
    EXPECT_GT(audio->musicSource->get_volume(), 0.0f);
    const std::vector<std::string> lines = m_Log.TakeMessages();
    EXPECT_THAT(lines, Contains("Interstitial loaded: phone-0"));
    EXPECT_THAT(lines, Contains("Interstitial dismissed: phone-0"));
    EXPECT_THAT(lines, Contains("interstitialDidDismiss: phone-0"));
}

TEST_F(AdProviderTest, ACallbackAddedAndRemovedThroughTheProviderIsTheReceiversOwn)
{
    AdProvider provider;
    const Ref<Game::AdUnitCallback> failed = Recorder("failed");
    provider.add_InterstitialFailed(failed);
    RecordingAdBridge::Post("interstitialDidFailToLoadAd", "u1");
    Frame(0.02);
    provider.remove_InterstitialFailed(failed);
    // The second removal finds nothing left to remove and must do no harm.
    provider.remove_InterstitialFailed(failed);
    RecordingAdBridge::Post("interstitialDidFailToLoadAd", "u2");
    Frame(0.02);
    EXPECT_THAT(heard, ElementsAre("failed u1"));
    // The end of an interstitial's flow is not reported: its callbacks are
    // not kept.
    provider.add_InterstitialFinished(brisol::MakeClosure<Game::AdFlowCallback>([] { FAIL(); }));
}

TEST_F(AdProviderTest, ARewardReachesACallbackOnceForEachTimeItWasAdded)
{
    AdProvider first;
    AdProvider second;
    const Ref<Game::AdUnitCallback> rewarded = Recorder("rewarded");
    first.add_RewardedVideoRewarded(rewarded);
    // The static and the member function feed one shared list, which keeps duplicates: added
    // twice, the callback runs twice for one reward.
    AdProvider::Add_RewardedVideoRewarded(rewarded);
    RecordingAdBridge::Post("rewardedVideoAdShouldReward", "video");
    Frame(0.02);
    EXPECT_THAT(heard, ElementsAre("rewarded video", "rewarded video"))
        << "two providers made, still one reward listener";

    heard.clear();
    AdProvider::Remove_RewardedVideoRewarded(rewarded);
    // `second` did not add the callback, yet its removal counts, since the list belongs to the
    // class. One removal takes away one of the two entries.
    second.remove_RewardedVideoRewarded(rewarded);
    m_Log.Take();
    RecordingAdBridge::Post("rewardedVideoAdShouldReward", "video");
    Frame(0.02);
    EXPECT_THAT(heard, IsEmpty());
    // The receiver's line proves that the reward arrived and was not merely lost before the empty
    // check above.
    EXPECT_THAT(m_Log.TakeMessages(), ElementsAre("rewardedVideoAdShouldReward: video"));
}
} // namespace
