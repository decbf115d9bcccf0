#pragma once

// A native ad bridge for tests: it takes every ad row of the publisher's
// bridge table (the other rows stay as they were; the versions and the
// language code answer ""), records every call as
// "<entry point>|<argument>|...", a null text as "<null>", and answers the
// way the ad library does: from another thread, through the engine's native
// message queue to "RavixManager", so an answer reaches the scripts in the
// next frame's drain.
//
// What it answers:
// - a requested interstitial loads ("interstitialDidLoadAd") unless
//   `failInterstitials` is set ("interstitialDidFailToLoadAd"); a loaded one
//   is ready until shown;
// - showing a ready interstitial sends "interstitialWillAppear" and opens a
//   modal pause (platform/foundation/EngineHooks.h); DismissInterstitial()
//   closes it and sends "interstitialDidDismiss";
// - a requested rewarded video loads ("rewardedVideoAdDidLoadAd") and is
//   ready until shown; showing it sends "rewardedVideoAdWillAppear";
//   FinishRewardedVideo() sends "rewardedVideoAdShouldReward" (when
//   rewarded) and "rewardedVideoAdDidDisappear".
// Where no shell filled the engine hooks (an in-process test), the recorder
// fills them as the shell does, so its modal pause pauses the player. One
// recorder at a time; it puts back the rows and hooks it found when it goes.

#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "platform/foundation/EngineHooks.h"
#include "publisher/bridges/PublisherBridges.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

class RecordingAdBridge
{
public:
    RecordingAdBridge()
    {
        Current() = this;
        publisher::PublisherBridgeTable table = publisher::NativePublisherBridgeTable();
        InstallAdRows(table);
        m_Replaced = publisher::SwapPublisherBridgeTable(table);
        m_Hooks = foundation::GetEngineHooks();
        if (m_Hooks.setPaused == nullptr)
            foundation::SetEngineHooks({&QueueNativeSendMessage, &SetPlayerPaused});
    }
    ~RecordingAdBridge()
    {
        if (m_InterstitialShowing)
            foundation::EndModalPause();
        foundation::SetEngineHooks(m_Hooks);
        publisher::SwapPublisherBridgeTable(m_Replaced);
        Current() = nullptr;
    }
    RecordingAdBridge(const RecordingAdBridge&) = delete;
    RecordingAdBridge& operator=(const RecordingAdBridge&) = delete;

    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> taken;
        taken.swap(m_Calls);
        return taken;
    }
    // The recorded calls of one entry point, without its name.
    std::vector<std::string> CallsOf(const std::string& entry) const
    {
        std::vector<std::string> found;
        for (const std::string& call : m_Calls)
        {
            if (call == entry || call.rfind(entry + "|", 0) == 0)
                found.push_back(call.substr(std::min(call.size(), entry.size() + 1)));
        }
        return found;
    }

    // Sends a message as the library would: from a worker thread, queued
    // before this returns.
    static void Post(const std::string& method, const std::string& payload)
    {
        std::thread worker([&] { QueueNativeSendMessage("RavixManager", method.c_str(), payload.c_str()); });
        worker.join();
    }

    void DismissInterstitial()
    {
        if (m_InterstitialShowing)
            foundation::EndModalPause();
        m_InterstitialShowing = false;
        Post("interstitialDidDismiss", m_ShownInterstitial);
    }
    bool InterstitialShowing() const { return m_InterstitialShowing; }
    void FinishRewardedVideo(bool rewarded)
    {
        if (rewarded)
            Post("rewardedVideoAdShouldReward", m_ShownRewarded);
        Post("rewardedVideoAdDidDisappear", m_ShownRewarded);
    }

    bool failInterstitials = false;
    std::set<std::string> readyInterstitials;
    std::set<std::string> readyRewarded;

private:
    static RecordingAdBridge*& Current()
    {
        static RecordingAdBridge* current = nullptr;
        return current;
    }
    static std::string Arg(const char* text) { return text == nullptr ? "<null>" : text; }
    static std::string Arg(int32_t number) { return std::to_string(number); }
    template <typename... Arguments>
    static void Record(const char* entry, Arguments... arguments)
    {
        std::string call = entry;
        ((call += "|" + Arg(arguments)), ...);
        Current()->m_Calls.push_back(call);
    }
    static std::string Unit(const char* adUnitId) { return adUnitId == nullptr ? "" : adUnitId; }

    static void InstallAdRows(publisher::PublisherBridgeTable& t)
    {
        t.AdBridgeEnableLocationSupport = [](int32_t on) { Record("AdBridgeEnableLocationSupport", on); };
        t.AdBridgeCreateBanner = [](int32_t size, int32_t position, const char* unit, const char* keywords,
                                    int32_t top, int32_t left, int32_t width, int32_t height)
        { Record("AdBridgeCreateBanner", size, position, unit, keywords, top, left, width, height); };
        t.AdBridgeDestroyBanner = [](const char* unit) { Record("AdBridgeDestroyBanner", unit); };
        t.AdBridgeShowBanner = [](const char* unit, int32_t show)
        { Record("AdBridgeShowBanner", unit, show); };
        t.AdBridgeRefreshAllBanners = [] { Record("AdBridgeRefreshAllBanners"); };
        t.AdBridgeSetAutoRefreshEnabled = [](const char* unit, int32_t on)
        { Record("AdBridgeSetAutoRefreshEnabled", unit, on); };
        t.AdBridgeReadjustAdPosition = [](const char* unit) { Record("AdBridgeReadjustAdPosition", unit); };
        t.AdBridgeRequestInterstitial = [](const char* unit, const char* keywords)
        {
            Record("AdBridgeRequestInterstitial", unit, keywords);
            if (Current()->failInterstitials)
                return Post("interstitialDidFailToLoadAd", Unit(unit));
            Current()->readyInterstitials.insert(Unit(unit));
            Post("interstitialDidLoadAd", Unit(unit));
        };
        t.AdBridgeShowInterstitial = [](const char* unit)
        {
            Record("AdBridgeShowInterstitial", unit);
            if (Current()->readyInterstitials.erase(Unit(unit)) == 0)
                return;
            Current()->m_ShownInterstitial = Unit(unit);
            Post("interstitialWillAppear", Unit(unit));
            if (!Current()->m_InterstitialShowing)
                foundation::BeginModalPause();
            Current()->m_InterstitialShowing = true;
        };
        t.AdBridgeIsInterstitialReady = [](const char* unit)
        {
            Record("AdBridgeIsInterstitialReady", unit);
            return static_cast<int32_t>(Current()->readyInterstitials.count(Unit(unit)));
        };
        t.AdBridgeRequestNativeAd = [](const char* unit, const char* keywords)
        { Record("AdBridgeRequestNativeAd", unit, keywords); };
        t.AdBridgeGetNativeAdTitle = [](const char* unit)
        {
            Record("AdBridgeGetNativeAdTitle", unit);
            return "";
        };
        t.AdBridgeGetNativeAdImageURL = [](const char* unit)
        {
            Record("AdBridgeGetNativeAdImageURL", unit);
            return "";
        };
        t.AdBridgeGetNativeAdClickURL = [](const char* unit)
        {
            Record("AdBridgeGetNativeAdClickURL", unit);
            return "";
        };
        t.AdBridgeTrackNativeImpression = [](const char* unit)
        { Record("AdBridgeTrackNativeImpression", unit); };
        t.AdBridgeTrackNativeClick = [](const char* unit) { Record("AdBridgeTrackNativeClick", unit); };
        t.AdBridgeReportApplicationOpen = [](const char* id) { Record("AdBridgeReportApplicationOpen", id); };
        t.AdBridgeInitializeRewardedVideo = [] { Record("AdBridgeInitializeRewardedVideo"); };
        t.AdBridgeRequestRewardedVideo = [](const char* unit, const char* keywords)
        {
            Record("AdBridgeRequestRewardedVideo", unit, keywords);
            Current()->readyRewarded.insert(Unit(unit));
            Post("rewardedVideoAdDidLoadAd", Unit(unit));
        };
        t.AdBridgeShowRewardedVideo = [](const char* unit)
        {
            Record("AdBridgeShowRewardedVideo", unit);
            if (Current()->readyRewarded.erase(Unit(unit)) == 0)
                return;
            Current()->m_ShownRewarded = Unit(unit);
            Post("rewardedVideoAdWillAppear", Unit(unit));
        };
        t.AdBridgeIsRewardedVideoReady = [](const char* unit)
        {
            Record("AdBridgeIsRewardedVideoReady", unit);
            return static_cast<int32_t>(Current()->readyRewarded.count(Unit(unit)));
        };
        t.AdBridgeSetRewardedVideoParentalGateType = [](int32_t type)
        { Record("AdBridgeSetRewardedVideoParentalGateType", type); };
        t.AdBridgeCheckRewardedVideoParentalGateAnswer = [](const char* answer)
        {
            Record("AdBridgeCheckRewardedVideoParentalGateAnswer", answer);
            return static_cast<int32_t>(Unit(answer) == "7");
        };
        t.AdBridgeSetGuestAge = [](int32_t age) { Record("AdBridgeSetGuestAge", age); };
        t.AdBridgeSetGuestPreferredLanguage = [](const char* code)
        { Record("AdBridgeSetGuestPreferredLanguage", code); };
        t.AdBridgeSetGuestIsPayer = [](int32_t payer) { Record("AdBridgeSetGuestIsPayer", payer); };
        t.AdBridgeGetAutomaticSegmentationKeywords = []
        {
            Record("AdBridgeGetAutomaticSegmentationKeywords");
            return "age:18,payer:1";
        };
        t.AdBridgeGetAdnexaSDKVersion = []
        {
            Record("AdBridgeGetAdnexaSDKVersion");
            return "";
        };
        t.AdBridgeGetSuperAwesomeSDKVersion = []
        {
            Record("AdBridgeGetSuperAwesomeSDKVersion");
            return "";
        };
        t.AdBridgeGetOrvexAdsSDKVersion = []
        {
            Record("AdBridgeGetOrvexAdsSDKVersion");
            return "";
        };
        t.AdBridgeGetAdnexaDirectSDKVersion = []
        {
            Record("AdBridgeGetAdnexaDirectSDKVersion");
            return "";
        };
        t.AdBridgeGetRavixSDKVersion = []
        {
            Record("AdBridgeGetRavixSDKVersion");
            return "";
        };
        t.AdBridgeGetLanguageCode = []
        {
            Record("AdBridgeGetLanguageCode");
            return "";
        };
        t.AdBridgeGetIDFA = []
        {
            Record("AdBridgeGetIDFA");
            return "RECORDED-IDFA";
        };
        t.AdBridgeGetDeviceType = []
        {
            Record("AdBridgeGetDeviceType");
            return "RecordedDevice";
        };
        t.AdBridgeIsTablet = []
        {
            Record("AdBridgeIsTablet");
            return int32_t{0};
        };
        t.AdBridgeSetLogLevel = [](int32_t level) { Record("AdBridgeSetLogLevel", level); };
    }

    publisher::PublisherBridgeTable m_Replaced{};
    foundation::EngineHooks m_Hooks;
    bool m_InterstitialShowing = false;
    std::vector<std::string> m_Calls;
    std::string m_ShownInterstitial;
    std::string m_ShownRewarded;
};
