#pragma once

// The ad provider as the ad manager calls it, and the game's provider: the
// game's six ad unit ids (phone and tablet sets, chosen once from the device
// model) in front of the ad bridge (game/sdkclients/ads). Requests go out
// through AdBridge; answers come back as AdBridgeManager's events, which the
// provider hands out as they are: a callback added here is called by the
// receiver itself. The reward alone goes through the provider's own event.

#include "game/sdkclients/ads/AdBridgeManager.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Game
{
using brisol::Ref;

// The end of an interstitial's flow, as the ad manager listens for it.
class AdFlowCallback : public brisol::DelegateType<void>
{
    BRISOL_CLASS(AdFlowCallback, brisol::MulticastDelegate)
};

// In the order the ad manager knows them: each event's add, then its remove.
class IAdProvider
{
public:
    virtual ~IAdProvider() = default;

    virtual void SetGuestIsPayer(bool payer) = 0;
    virtual void SetGuestAge(int32_t age) = 0;
    // Placements 0 and 1 have an id (empty when not configured); any other
    // has none.
    virtual std::optional<std::string> GetAdUnitId(int32_t placement) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    virtual void RequestInterstitial(const std::string& adUnitId, const std::string& keywords) = 0;
    virtual void ReportApplicationOpen(const std::string& applicationId) = 0;
    virtual void add_InterstitialLoaded(Ref<AdUnitCallback> callback) = 0;
    virtual void remove_InterstitialLoaded(Ref<AdUnitCallback> callback) = 0;
    virtual void add_InterstitialFailed(Ref<AdUnitCallback> callback) = 0;
    virtual void remove_InterstitialFailed(Ref<AdUnitCallback> callback) = 0;
    virtual void add_InterstitialDismissed(Ref<AdUnitCallback> callback) = 0;
    virtual void remove_InterstitialDismissed(Ref<AdUnitCallback> callback) = 0;
    virtual void add_InterstitialFinished(Ref<AdFlowCallback> callback) = 0;
    virtual void remove_InterstitialFinished(Ref<AdFlowCallback> callback) = 0;
    virtual void InitializeRewardedVideo() = 0;
    virtual void RequestRewardedVideo() = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void add_RewardedVideoClosed(Ref<AdUnitCallback> callback) = 0;
    virtual void remove_RewardedVideoClosed(Ref<AdUnitCallback> callback) = 0;
    virtual void add_RewardedVideoFailed(Ref<AdUnitCallback> callback) = 0;
    virtual void remove_RewardedVideoFailed(Ref<AdUnitCallback> callback) = 0;
    virtual void add_RewardedVideoRewarded(Ref<AdUnitCallback> callback) = 0;
    virtual void remove_RewardedVideoRewarded(Ref<AdUnitCallback> callback) = 0;
};

class AdProvider final : public IAdProvider
{
public:
    // The configuration keys of the six ad units and of the tablet model name.
    static constexpr char kPhonePlacement0Key[] = "ads.phone.placement0";
    static constexpr char kTabletPlacement0Key[] = "ads.tablet.placement0";
    static constexpr char kPhonePlacement1Key[] = "ads.phone.placement1";
    static constexpr char kTabletPlacement1Key[] = "ads.tablet.placement1";
    static constexpr char kPhoneRewardedKey[] = "ads.phone.rewarded";
    static constexpr char kTabletRewardedKey[] = "ads.tablet.rewarded";
    // A device is a tablet when its model text holds this name; with none
    // configured no device is.
    static constexpr char kTabletModelKey[] = "ads.tablet.model";

    // Reads the device class and the ad units once, and listens for rewards.
    AdProvider();

    void SetGuestIsPayer(bool payer) override;
    void SetGuestAge(int32_t age) override;
    std::optional<std::string> GetAdUnitId(int32_t placement) override;
    void ShowInterstitial(const std::string& adUnitId) override;
    void RequestInterstitial(const std::string& adUnitId, const std::string& keywords) override;
    void ReportApplicationOpen(const std::string& applicationId) override;
    void add_InterstitialLoaded(Ref<AdUnitCallback> callback) override;
    void remove_InterstitialLoaded(Ref<AdUnitCallback> callback) override;
    void add_InterstitialFailed(Ref<AdUnitCallback> callback) override;
    void remove_InterstitialFailed(Ref<AdUnitCallback> callback) override;
    void add_InterstitialDismissed(Ref<AdUnitCallback> callback) override;
    void remove_InterstitialDismissed(Ref<AdUnitCallback> callback) override;
    // The bridge reports no end of an interstitial's flow: the callback is
    // not kept.
    void add_InterstitialFinished(Ref<AdFlowCallback>) override {}
    void remove_InterstitialFinished(Ref<AdFlowCallback>) override {}
    void InitializeRewardedVideo() override;
    void RequestRewardedVideo() override;
    bool IsRewardedVideoReady() override;
    void ShowRewardedVideo() override;
    void add_RewardedVideoClosed(Ref<AdUnitCallback> callback) override;
    void remove_RewardedVideoClosed(Ref<AdUnitCallback> callback) override;
    void add_RewardedVideoFailed(Ref<AdUnitCallback> callback) override;
    void remove_RewardedVideoFailed(Ref<AdUnitCallback> callback) override;
    void add_RewardedVideoRewarded(Ref<AdUnitCallback> callback) override
    {
        Add_RewardedVideoRewarded(callback);
    }
    void remove_RewardedVideoRewarded(Ref<AdUnitCallback> callback) override
    {
        Remove_RewardedVideoRewarded(callback);
    }

    // The provider's own reward event, open to the class as well.
    static void Add_RewardedVideoRewarded(Ref<AdUnitCallback> callback)
    {
        RewardedVideoRewarded.Add(callback);
    }
    static void Remove_RewardedVideoRewarded(Ref<AdUnitCallback> callback)
    {
        RewardedVideoRewarded.Remove(callback);
    }
    static void OnRewardedVideoShouldReward(Ref<brisol::String> adUnitId);
    static inline brisol::StaticEvent<AdUnitCallback> RewardedVideoRewarded;

    bool IsTablet() const { return isTablet; }

private:
    const std::string& RewardedId() const { return isTablet ? tabletRewarded : phoneRewarded; }

    bool isTablet = false;
    std::string phonePlacement0;
    std::string tabletPlacement0;
    std::string phonePlacement1;
    std::string tabletPlacement1;
    std::string phoneRewarded;
    std::string tabletRewarded;
};
} // namespace Game
