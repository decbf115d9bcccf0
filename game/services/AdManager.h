#pragma once

// The game's one entry to advertising: interstitials requested per
// placement with targeting keywords and shown as soon as they load, all game
// sound stopped and the music muted while one shows; rewarded video through
// the provider.

#include "game/services/AdProvider.h"

#include <memory>
#include <string>

namespace Game
{
class AdManager
{
public:
    static AdManager& get_Instance();
    // The manager over another provider (a scripted one in tests); it
    // replaces the instance.
    static AdManager& CreateInstance(std::unique_ptr<IAdProvider> provider);
    // Whether an instance exists and shows an ad now.
    static bool IsShowing();

    explicit AdManager(std::unique_ptr<IAdProvider> provider);

    void RequestAd(int32_t placement);
    bool HasAdUnit(int32_t placement);
    bool IsAdReady() { return m_Provider->IsRewardedVideoReady(); }
    void RequestRewardedVideo() { m_Provider->RequestRewardedVideo(); }
    void ShowRewardedVideo(int32_t slot) { m_Provider->ShowRewardedVideo(slot); }

    void OnInterstitialLoaded(const std::string& argument);
    void OnInterstitialFailed(const std::string& argument);
    void OnInterstitialDismissed(const std::string& argument);
    void OnFourthEvent(int32_t code);

    std::string adUnitId;
    bool hasAdUnitId = false;
    bool IsShowingAd = false;

private:
    std::unique_ptr<IAdProvider> m_Provider;
};
} // namespace Game
