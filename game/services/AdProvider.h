#pragma once

// The ad provider as the ad manager calls it, and the game's provider: the
// configured phone or tablet ad unit of each placement (by device model) in
// front of the native ad bridge. This system has no ad network: requests
// are taken and nothing answers them, so no ad event ever arrives.

#include "game/services/AdEvent.h"

#include <cstdint>
#include <string>

namespace Game
{
class IAdProvider
{
public:
    using TextEvent = AdEvent<const std::string&>;
    using CodeEvent = AdEvent<int32_t>;
    // The reward's kind and amount.
    using RewardEvent = AdEvent<const std::string&, int32_t>;

    virtual ~IAdProvider() = default;

    virtual void SetGuestIsPayer(bool payer) = 0;
    virtual void SetGuestAge(int32_t age) = 0;
    // The ad unit of a placement type, or empty when it has none.
    virtual std::string GetAdUnit(int32_t placement) = 0;
    virtual void ShowInterstitial(const std::string& adUnit) = 0;
    virtual void RequestInterstitial(const std::string& adUnit, const std::string& keywords) = 0;
    virtual void ReportApplicationOpen(const std::string& applicationId) = 0;
    virtual void InitializeRewardedVideo() = 0;
    virtual void RequestRewardedVideo() = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual void ShowRewardedVideo(int32_t slot) = 0;

    // What the native ad bridge reports; the text events carry its message.
    TextEvent InterstitialLoaded;
    TextEvent InterstitialFailed;
    TextEvent InterstitialDismissed;
    CodeEvent InterstitialExpired;
    TextEvent RewardedVideoEventA;
    TextEvent RewardedVideoEventB;
    RewardEvent Reward;
};

class AdProvider final : public IAdProvider
{
public:
    void SetGuestIsPayer(bool) override {}
    void SetGuestAge(int32_t) override {}
    std::string GetAdUnit(int32_t placement) override;
    void ShowInterstitial(const std::string&) override {}
    void RequestInterstitial(const std::string&, const std::string&) override {}
    void ReportApplicationOpen(const std::string&) override {}
    void InitializeRewardedVideo() override {}
    void RequestRewardedVideo() override {}
    bool IsRewardedVideoReady() override { return false; }
    void ShowRewardedVideo(int32_t) override {}
};
} // namespace Game
