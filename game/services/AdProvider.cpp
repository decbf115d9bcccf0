/*
 * Turns the ad manager's calls into AdBridge calls and its subscriptions into AdBridgeManager
 * ones. The constructor reads the configuration and settles isTablet, and from then on every id is
 * picked by that flag. Rewards take a longer path: one bridge listener calls
 * OnRewardedVideoShouldReward, which raises the static RewardedVideoRewarded event to the
 * subscribers of all providers.
 */
#include "game/services/AdProvider.h"

#include "game/data/GameConfig.h"
#include "game/sdkclients/ads/AdBridge.h"
#include "game/services/AdTargeting.h"
#include "platform/brisol/Closure.h"
#include "platform/foundation/DeviceProfile.h"

namespace Game
{
namespace
{
// The reward listener is the class's, not a provider's: one subscription
// for the process, however many providers are made, or every reward would
// be handed on once per provider ever made.
brisol::ClassStatic<bool> s_ListensForRewards(false);

Ref<brisol::String> Text(const std::string& text)
{
    // Copies up to the first null character, as only c_str() is passed on.
    return brisol::NewStringFromUTF8(text.c_str());
}

std::string Config(const char* key)
{
    return GameConfig::GetString(key, "");
}
} // namespace

BRISOL_REGISTER(AdFlowCallback, "Bilm", "Game")
void AdFlowCallback::Bind(brisol::ClassBuilder<AdFlowCallback>&) {}

AdProvider::AdProvider()
{
    const std::string tabletModel = Config(kTabletModelKey);
    // The empty check comes first because find with an empty text succeeds at position 0, which
    // would make every device a tablet.
    isTablet =
        !tabletModel.empty() && foundation::GetDeviceProfile().model.find(tabletModel) != std::string::npos;
    // Both sets are read whatever the device is; a missing key leaves an empty id, not an absent
    // one.
    phonePlacement0 = Config(kPhonePlacement0Key);
    tabletPlacement0 = Config(kTabletPlacement0Key);
    phonePlacement1 = Config(kPhonePlacement1Key);
    tabletPlacement1 = Config(kTabletPlacement1Key);
    phoneRewarded = Config(kPhoneRewardedKey);
    tabletRewarded = Config(kTabletRewardedKey);
    if (!*s_ListensForRewards)
    {
        s_ListensForRewards = true;
        // The closure captures nothing and calls a static method, so it stays valid after this
        // provider is gone. Nothing here removes it.
        AdBridgeManager::add_rewardedVideoAdShouldRewardEvent(brisol::MakeClosure<AdUnitCallback>(
            [](Ref<brisol::String> adUnitId) { OnRewardedVideoShouldReward(adUnitId); }));
    }
}

void AdProvider::OnRewardedVideoShouldReward(Ref<brisol::String> adUnitId)
{
    // Subscribers live in a static event and outlast any provider, so whoever adds a callback must
    // also remove it, as the ad manager does through its tokens.
    RewardedVideoRewarded.Invoke(adUnitId);
}

void AdProvider::SetGuestIsPayer(bool payer)
{
    AdBridge::SetGuestIsPayer(payer);
}

void AdProvider::SetGuestAge(int32_t age)
{
    AdBridge::SetGuestAge(age);
}

std::optional<std::string> AdProvider::GetAdUnitId(int32_t placement)
{
    // On a tablet, placement 1 gives tabletPlacement1, while placement 2 gives nullopt. An
    // unconfigured placement still gives a value, the empty text, so callers have to test for
    // both.
    if (placement == 0)
        return isTablet ? tabletPlacement0 : phonePlacement0;
    if (placement == 1)
        return isTablet ? tabletPlacement1 : phonePlacement1;
    return std::nullopt;
}

void AdProvider::ShowInterstitial(const std::string& adUnitId)
{
    AdBridge::ShowInterstitialAd(Text(adUnitId));
}

void AdProvider::RequestInterstitial(const std::string& adUnitId, const std::string& keywords)
{
    AdBridge::RequestInterstitialAd(Text(adUnitId), Text(keywords));
}

void AdProvider::ReportApplicationOpen(const std::string& applicationId)
{
    AdBridge::ReportApplicationOpen(Text(applicationId));
}

void AdProvider::add_InterstitialLoaded(Ref<AdUnitCallback> callback)
{
    // The callback goes on unwrapped, so the remove below can be given the same object that was
    // added. The other pairs that forward to AdBridgeManager work alike.
    AdBridgeManager::add_interstitialDidLoadAdEvent(callback);
}

void AdProvider::remove_InterstitialLoaded(Ref<AdUnitCallback> callback)
{
    AdBridgeManager::remove_interstitialDidLoadAdEvent(callback);
}

void AdProvider::add_InterstitialFailed(Ref<AdUnitCallback> callback)
{
    AdBridgeManager::add_interstitialDidFailToLoadAdEvent(callback);
}

void AdProvider::remove_InterstitialFailed(Ref<AdUnitCallback> callback)
{
    AdBridgeManager::remove_interstitialDidFailToLoadAdEvent(callback);
}

void AdProvider::add_InterstitialDismissed(Ref<AdUnitCallback> callback)
{
    AdBridgeManager::add_interstitialDidDismissEvent(callback);
}

void AdProvider::remove_InterstitialDismissed(Ref<AdUnitCallback> callback)
{
    AdBridgeManager::remove_interstitialDidDismissEvent(callback);
}

void AdProvider::InitializeRewardedVideo()
{
    AdBridge::InitializeRewardedVideo();
}

void AdProvider::RequestRewardedVideo()
{
    // Request, readiness and show all take their id from RewardedId(), which cannot change after
    // construction, so the three always name the same unit.
    AdBridge::RequestRewardedVideo(Text(RewardedId()),
                                   Text(AdTargeting::get_Instance().BuildKeywordString(true)));
}

bool AdProvider::IsRewardedVideoReady()
{
    return AdBridge::IsRewardedVideoReady(Text(RewardedId()));
}

void AdProvider::ShowRewardedVideo()
{
    AdBridge::ShowRewardedVideo(Text(RewardedId()));
}

void AdProvider::add_RewardedVideoClosed(Ref<AdUnitCallback> callback)
{
    AdBridgeManager::add_rewardedVideoAdDidDisappearEvent(callback);
}

void AdProvider::remove_RewardedVideoClosed(Ref<AdUnitCallback> callback)
{
    AdBridgeManager::remove_rewardedVideoAdDidDisappearEvent(callback);
}

void AdProvider::add_RewardedVideoFailed(Ref<AdUnitCallback> callback)
{
    AdBridgeManager::add_rewardedVideoAdDidFailToPlayEvent(callback);
}

void AdProvider::remove_RewardedVideoFailed(Ref<AdUnitCallback> callback)
{
    AdBridgeManager::remove_rewardedVideoAdDidFailToPlayEvent(callback);
}
} // namespace Game
