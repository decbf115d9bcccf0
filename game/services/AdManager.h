#pragma once

// The game's one entry to advertising: interstitials requested per
// placement with targeting keywords and shown as soon as they load, all game
// sound stopped and the music muted while one shows; rewarded video through
// the provider.

#include "game/services/AdProvider.h"

#include <memory>
#include <string>
#include <utility>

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
    // Forgets the requested ad unit: an interstitial that loads afterwards
    // shows nothing.
    void DropPendingAd()
    {
        adUnitId.clear();
        hasAdUnitId = false;
    }
    bool IsAdReady() { return m_Provider->IsRewardedVideoReady(); }
    void RequestRewardedVideo() { m_Provider->RequestRewardedVideo(); }
    void ShowRewardedVideo(int32_t slot) { m_Provider->ShowRewardedVideo(slot); }

    // The provider's events for the run controller and the screens; each
    // subscription's token removes it again.
    using Token = IAdProvider::TextEvent::Token;
    Token SubscribeProviderLoaded(IAdProvider::TextEvent::Handler handler)
    {
        return m_Provider->InterstitialLoaded.Add(std::move(handler));
    }
    void UnsubscribeProviderLoaded(Token token) { m_Provider->InterstitialLoaded.Remove(token); }
    Token SubscribeProviderEventA(IAdProvider::TextEvent::Handler handler)
    {
        return m_Provider->InterstitialFailed.Add(std::move(handler));
    }
    void UnsubscribeProviderEventA(Token token) { m_Provider->InterstitialFailed.Remove(token); }
    Token SubscribeProviderEventB(IAdProvider::TextEvent::Handler handler)
    {
        return m_Provider->InterstitialDismissed.Add(std::move(handler));
    }
    void UnsubscribeProviderEventB(Token token) { m_Provider->InterstitialDismissed.Remove(token); }
    Token SubscribeProviderEventC(IAdProvider::CodeEvent::Handler handler)
    {
        return m_Provider->InterstitialExpired.Add(std::move(handler));
    }
    void UnsubscribeProviderEventC(Token token) { m_Provider->InterstitialExpired.Remove(token); }
    Token SubscribeRewardedEventA(IAdProvider::TextEvent::Handler handler)
    {
        return m_Provider->RewardedVideoEventA.Add(std::move(handler));
    }
    void UnsubscribeRewardedEventA(Token token) { m_Provider->RewardedVideoEventA.Remove(token); }
    Token SubscribeRewardedEventB(IAdProvider::TextEvent::Handler handler)
    {
        return m_Provider->RewardedVideoEventB.Add(std::move(handler));
    }
    void UnsubscribeRewardedEventB(Token token) { m_Provider->RewardedVideoEventB.Remove(token); }
    Token SubscribeRewardEvent(IAdProvider::RewardEvent::Handler handler)
    {
        return m_Provider->Reward.Add(std::move(handler));
    }
    void UnsubscribeRewardEvent(Token token) { m_Provider->Reward.Remove(token); }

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
