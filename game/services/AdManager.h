#pragma once

// The game's one entry to advertising: interstitials requested per
// placement with targeting keywords and shown as soon as they load, all game
// sound stopped and the music muted while one shows; rewarded video through
// the provider.
//
// The provider's events are the ad bridge's, which outlive any manager, so
// the manager keeps every subscription made through it (its own and its
// callers') and takes them all back when it goes.

#include "game/services/AdProvider.h"

#include <cstdint>
#include <functional>
#include <map>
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
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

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
    void ShowRewardedVideo() { m_Provider->ShowRewardedVideo(); }

    // The provider's events for the run controller and the screens; each
    // subscription's token removes it again. The text is the ad unit id.
    using Token = uint64_t;
    using TextHandler = std::function<void(const std::string&)>;
    // The fourth event's handlers; the provider reports no such event, so
    // they are kept for symmetry with the others and never called.
    using CodeHandler = std::function<void(int32_t)>;
    Token SubscribeProviderLoaded(TextHandler handler);
    void UnsubscribeProviderLoaded(Token token) { Unsubscribe(token); }
    // Failed to load.
    Token SubscribeProviderEventA(TextHandler handler);
    void UnsubscribeProviderEventA(Token token) { Unsubscribe(token); }
    // Dismissed.
    Token SubscribeProviderEventB(TextHandler handler);
    void UnsubscribeProviderEventB(Token token) { Unsubscribe(token); }
    Token SubscribeProviderEventC(CodeHandler handler);
    void UnsubscribeProviderEventC(Token token) { Unsubscribe(token); }
    // The rewarded video closed.
    Token SubscribeRewardedEventA(TextHandler handler);
    void UnsubscribeRewardedEventA(Token token) { Unsubscribe(token); }
    // The rewarded video failed to play.
    Token SubscribeRewardedEventB(TextHandler handler);
    void UnsubscribeRewardedEventB(Token token) { Unsubscribe(token); }
    // The rewarded video earned its reward.
    Token SubscribeRewardEvent(TextHandler handler);
    void UnsubscribeRewardEvent(Token token) { Unsubscribe(token); }

    void OnInterstitialLoaded(const std::string& argument);
    void OnInterstitialFailed(const std::string& argument);
    void OnInterstitialDismissed(const std::string& argument);
    void OnFourthEvent(int32_t code);

    std::string adUnitId;
    bool hasAdUnitId = false;
    bool IsShowingAd = false;

private:
    using AddText = void (IAdProvider::*)(Ref<AdUnitCallback>);
    using RemoveText = AddText;
    struct Subscription
    {
        std::function<void(IAdProvider&)> remove;
    };
    Token SubscribeText(AddText add, RemoveText remove, TextHandler handler);
    void Unsubscribe(Token token);

    std::unique_ptr<IAdProvider> m_Provider;
    // Gone with the manager: a callback still being raised when the manager
    // goes (a handler replaced it) calls nothing more.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
    std::map<Token, Subscription> m_Subscriptions;
    Token m_LastToken = 0;
};
} // namespace Game
