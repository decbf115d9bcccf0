/*
 * Turns an ad flow into something a test drives by hand: each add or remove call goes to a
 * matching public event, while requests, shows and settings have empty bodies. Code under test
 * subscribes through the interface, then the test passes one of the events to Raise to play the
 * outcome of a load, a show or a reward. Count reads how many callbacks an event still holds,
 * which tells whether the code under test subscribed or let go.
 */
#pragma once

// An ad provider whose events the test raises: it keeps the callbacks the ad
// manager hands it, as the ad bridge's receiver would, and answers nothing
// by itself. Tests derive from it to record or answer what they need.

#include "game/services/AdProvider.h"
#include "platform/brisol/Event.h"

#include <optional>
#include <string>

class ScriptedAdProvider : public Game::IAdProvider
{
public:
    using Callbacks = brisol::Event<Game::AdUnitCallback>;

    void SetGuestIsPayer(bool) override {}
    void SetGuestAge(int32_t) override {}
    // The optional holds a value for every argument, so callers take the path where an id exists.
    // A test of the path without one overrides this to return an empty optional.
    std::optional<std::string> GetAdUnitId(int32_t) override { return std::string(); }
    void ShowInterstitial(const std::string&) override {}
    void RequestInterstitial(const std::string&, const std::string&) override {}
    void ReportApplicationOpen(const std::string&) override {}
    void add_InterstitialLoaded(brisol::Ref<Game::AdUnitCallback> c) override { InterstitialLoaded.Add(c); }
    void remove_InterstitialLoaded(brisol::Ref<Game::AdUnitCallback> c) override
    {
        InterstitialLoaded.Remove(c);
    }
    void add_InterstitialFailed(brisol::Ref<Game::AdUnitCallback> c) override { InterstitialFailed.Add(c); }
    void remove_InterstitialFailed(brisol::Ref<Game::AdUnitCallback> c) override
    {
        InterstitialFailed.Remove(c);
    }
    void add_InterstitialDismissed(brisol::Ref<Game::AdUnitCallback> c) override
    {
        InterstitialDismissed.Add(c);
    }
    void remove_InterstitialDismissed(brisol::Ref<Game::AdUnitCallback> c) override
    {
        InterstitialDismissed.Remove(c);
    }
    void add_InterstitialFinished(brisol::Ref<Game::AdFlowCallback> c) override
    {
        InterstitialFinished.Add(c);
    }
    void remove_InterstitialFinished(brisol::Ref<Game::AdFlowCallback> c) override
    {
        InterstitialFinished.Remove(c);
    }
    void InitializeRewardedVideo() override {}
    void RequestRewardedVideo() override {}
    // Requesting a video does not change this answer, because no state is kept; a test that needs
    // a ready video overrides it.
    bool IsRewardedVideoReady() override { return false; }
    void ShowRewardedVideo() override {}
    void add_RewardedVideoClosed(brisol::Ref<Game::AdUnitCallback> c) override { RewardedVideoClosed.Add(c); }
    void remove_RewardedVideoClosed(brisol::Ref<Game::AdUnitCallback> c) override
    {
        RewardedVideoClosed.Remove(c);
    }
    void add_RewardedVideoFailed(brisol::Ref<Game::AdUnitCallback> c) override { RewardedVideoFailed.Add(c); }
    void remove_RewardedVideoFailed(brisol::Ref<Game::AdUnitCallback> c) override
    {
        RewardedVideoFailed.Remove(c);
    }
    void add_RewardedVideoRewarded(brisol::Ref<Game::AdUnitCallback> c) override
    {
        RewardedVideoRewarded.Add(c);
    }
    void remove_RewardedVideoRewarded(brisol::Ref<Game::AdUnitCallback> c) override
    {
        RewardedVideoRewarded.Remove(c);
    }

    // Calls an event's callbacks with the ad unit id, as its message would.
    static void Raise(Callbacks& callbacks, const std::string& adUnitId)
    {
        callbacks.Invoke(brisol::NewStringFromUTF8(adUnitId.c_str()));
    }
    static int Count(const Callbacks& callbacks)
    {
        const brisol::Ref<Game::AdUnitCallback> handlers = callbacks.GetHandlers();
        // The null check comes first because the count is read through the reference; null
        // handlers count as 0.
        return handlers.IsNull() ? 0 : handlers->GetInvocationCount();
    }

    Callbacks InterstitialLoaded;
    Callbacks InterstitialFailed;
    Callbacks InterstitialDismissed;
    // Declared with AdFlowCallback, whereas Raise and Count take Callbacks, so a test works on
    // this event directly.
    brisol::Event<Game::AdFlowCallback> InterstitialFinished;
    Callbacks RewardedVideoClosed;
    Callbacks RewardedVideoFailed;
    Callbacks RewardedVideoRewarded;
};
