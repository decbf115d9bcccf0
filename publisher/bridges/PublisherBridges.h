#pragma once
// The publisher's native bridge functions as the game's scripts call them:
// plain C entry points of the ad bridge, the publisher's analytics, the
// game's analytics, the sharing helpers, the referral store and a few device
// queries.
//
// Conventions at this boundary:
// - Text arguments are zero-terminated UTF-8 owned by the caller; a null
//   pointer is the empty text. No entry point keeps a pointer it was given.
// - Booleans are 32-bit integers: an argument is true when its low byte is
//   non-zero; results are 0 or 1.
// - A text result is either a heap copy (char*: the caller converts it and
//   releases it with free; null means no text) or borrowed (const char*: the
//   caller copies it at once and never frees it; never null).
// - Everything later (an ad loaded, a store closed) comes back as a native
//   message through platform/foundation/EngineHooks.h, never as a result.
//
// Each entry point forwards to one row of a function table. The table this
// library starts with holds the native functions: the ad rows drive
// AdnexaManager over the ad library, the sharing rows SorvelSharingManager,
// the device rows read the device profile. Tests put their own rows in with
// SwapPublisherBridgeTable.

#include <cstdint>

extern "C"
{
    // Ad bridge. Asynchronous answers go to the game object "RavixManager".
    void AdBridgeEnableLocationSupport(int32_t enable);
    void AdBridgeCreateBanner(int32_t sizeType, int32_t position, const char* adUnitId, const char* keywords,
                              int32_t marginTop, int32_t marginLeft, int32_t customWidth,
                              int32_t customHeight);
    void AdBridgeDestroyBanner(const char* adUnitId);
    void AdBridgeShowBanner(const char* adUnitId, int32_t show);
    void AdBridgeRefreshAllBanners(void);
    void AdBridgeSetAutoRefreshEnabled(const char* adUnitId, int32_t enabled);
    void AdBridgeReadjustAdPosition(const char* adUnitId);
    void AdBridgeRequestInterstitial(const char* adUnitId, const char* keywords);
    void AdBridgeShowInterstitial(const char* adUnitId);
    int32_t AdBridgeIsInterstitialReady(const char* adUnitId);
    void AdBridgeRequestNativeAd(const char* adUnitId, const char* keywords);
    const char* AdBridgeGetNativeAdTitle(const char* adUnitId);
    const char* AdBridgeGetNativeAdImageURL(const char* adUnitId);
    const char* AdBridgeGetNativeAdClickURL(const char* adUnitId);
    void AdBridgeTrackNativeImpression(const char* adUnitId);
    void AdBridgeTrackNativeClick(const char* adUnitId);
    void AdBridgeReportApplicationOpen(const char* applicationId);
    void AdBridgeInitializeRewardedVideo(void);
    void AdBridgeRequestRewardedVideo(const char* adUnitId, const char* keywords);
    void AdBridgeShowRewardedVideo(const char* adUnitId);
    int32_t AdBridgeIsRewardedVideoReady(const char* adUnitId);
    void AdBridgeSetRewardedVideoParentalGateType(int32_t gateType);
    int32_t AdBridgeCheckRewardedVideoParentalGateAnswer(const char* answer);
    void AdBridgeSetGuestAge(int32_t age);
    void AdBridgeSetGuestPreferredLanguage(const char* languageCode);
    void AdBridgeSetGuestIsPayer(int32_t payer);
    const char* AdBridgeGetAutomaticSegmentationKeywords(void);
    const char* AdBridgeGetAdnexaSDKVersion(void);
    const char* AdBridgeGetSuperAwesomeSDKVersion(void);
    const char* AdBridgeGetOrvexAdsSDKVersion(void);
    const char* AdBridgeGetAdnexaDirectSDKVersion(void);
    const char* AdBridgeGetRavixSDKVersion(void);
    const char* AdBridgeGetIDFA(void);
    const char* AdBridgeGetDeviceType(void);
    int32_t AdBridgeIsTablet(void);
    const char* AdBridgeGetLanguageCode(void);
    void AdBridgeSetLogLevel(int32_t level);

    // Publisher analytics.
    void AnalyticsBridgeInit(const char* appKey, const char* appSecret);
    void AnalyticsBridgeLogEvent(const char* eventName);
    void AnalyticsBridgeLogAppStart(void);
    void AnalyticsBridgeFlushQueue(void);
    void AnalyticsBridgeLogEventWithJSON(const char* eventName, const char* json);
    void AnalyticsBridgeSetDebugLogging(int32_t on);
    void AnalyticsBridgeSetCanUseNetwork(int32_t allowed);

    // The game's own analytics, on the same client.
    void GameAnalyticsLogEvent(const char* eventName);
    void GameAnalyticsLogEventWithPairs(const char* eventName, const char* pairs);
    void GameAnalyticsSetCanUseNetwork(int32_t allowed);

    // Sharing helpers.
    void SharingBridgeShowActivityIndicator(void);
    void SharingBridgeHideActivityIndicator(void);
    char* SharingBridgeGetLocaleIdentifier(void);
    char* SharingBridgeGetBundleVersion(void);
    char* SharingBridgeGetVendorIdentifier(void);

    // Referral store.
    void ReferralStoreBridgeShow(void);
    int32_t ReferralStoreBridgeIsOpen(void);

    // Device queries.
    char* GetBundleIdentifierCopy(void);
    char* GetHardwareMachineCopy(void);
    char* K7PGetCountry(void);
    char* GetAdvertisingIdentifierCopy(void);
    int32_t IsAdvertisingTrackingEnabled(void);
    int32_t IsMusicPlayerPlaying(void);
}

namespace publisher
{
// One row per entry point, named after it, with its signature. Every row of
// a table handed to SwapPublisherBridgeTable must be set.
struct PublisherBridgeTable
{
    decltype(&::AdBridgeEnableLocationSupport) AdBridgeEnableLocationSupport;
    decltype(&::AdBridgeCreateBanner) AdBridgeCreateBanner;
    decltype(&::AdBridgeDestroyBanner) AdBridgeDestroyBanner;
    decltype(&::AdBridgeShowBanner) AdBridgeShowBanner;
    decltype(&::AdBridgeRefreshAllBanners) AdBridgeRefreshAllBanners;
    decltype(&::AdBridgeSetAutoRefreshEnabled) AdBridgeSetAutoRefreshEnabled;
    decltype(&::AdBridgeReadjustAdPosition) AdBridgeReadjustAdPosition;
    decltype(&::AdBridgeRequestInterstitial) AdBridgeRequestInterstitial;
    decltype(&::AdBridgeShowInterstitial) AdBridgeShowInterstitial;
    decltype(&::AdBridgeIsInterstitialReady) AdBridgeIsInterstitialReady;
    decltype(&::AdBridgeRequestNativeAd) AdBridgeRequestNativeAd;
    decltype(&::AdBridgeGetNativeAdTitle) AdBridgeGetNativeAdTitle;
    decltype(&::AdBridgeGetNativeAdImageURL) AdBridgeGetNativeAdImageURL;
    decltype(&::AdBridgeGetNativeAdClickURL) AdBridgeGetNativeAdClickURL;
    decltype(&::AdBridgeTrackNativeImpression) AdBridgeTrackNativeImpression;
    decltype(&::AdBridgeTrackNativeClick) AdBridgeTrackNativeClick;
    decltype(&::AdBridgeReportApplicationOpen) AdBridgeReportApplicationOpen;
    decltype(&::AdBridgeInitializeRewardedVideo) AdBridgeInitializeRewardedVideo;
    decltype(&::AdBridgeRequestRewardedVideo) AdBridgeRequestRewardedVideo;
    decltype(&::AdBridgeShowRewardedVideo) AdBridgeShowRewardedVideo;
    decltype(&::AdBridgeIsRewardedVideoReady) AdBridgeIsRewardedVideoReady;
    decltype(&::AdBridgeSetRewardedVideoParentalGateType) AdBridgeSetRewardedVideoParentalGateType;
    decltype(&::AdBridgeCheckRewardedVideoParentalGateAnswer) AdBridgeCheckRewardedVideoParentalGateAnswer;
    decltype(&::AdBridgeSetGuestAge) AdBridgeSetGuestAge;
    decltype(&::AdBridgeSetGuestPreferredLanguage) AdBridgeSetGuestPreferredLanguage;
    decltype(&::AdBridgeSetGuestIsPayer) AdBridgeSetGuestIsPayer;
    decltype(&::AdBridgeGetAutomaticSegmentationKeywords) AdBridgeGetAutomaticSegmentationKeywords;
    decltype(&::AdBridgeGetAdnexaSDKVersion) AdBridgeGetAdnexaSDKVersion;
    decltype(&::AdBridgeGetSuperAwesomeSDKVersion) AdBridgeGetSuperAwesomeSDKVersion;
    decltype(&::AdBridgeGetOrvexAdsSDKVersion) AdBridgeGetOrvexAdsSDKVersion;
    decltype(&::AdBridgeGetAdnexaDirectSDKVersion) AdBridgeGetAdnexaDirectSDKVersion;
    decltype(&::AdBridgeGetRavixSDKVersion) AdBridgeGetRavixSDKVersion;
    decltype(&::AdBridgeGetIDFA) AdBridgeGetIDFA;
    decltype(&::AdBridgeGetDeviceType) AdBridgeGetDeviceType;
    decltype(&::AdBridgeIsTablet) AdBridgeIsTablet;
    decltype(&::AdBridgeGetLanguageCode) AdBridgeGetLanguageCode;
    decltype(&::AdBridgeSetLogLevel) AdBridgeSetLogLevel;

    decltype(&::AnalyticsBridgeInit) AnalyticsBridgeInit;
    decltype(&::AnalyticsBridgeLogEvent) AnalyticsBridgeLogEvent;
    decltype(&::AnalyticsBridgeLogAppStart) AnalyticsBridgeLogAppStart;
    decltype(&::AnalyticsBridgeFlushQueue) AnalyticsBridgeFlushQueue;
    decltype(&::AnalyticsBridgeLogEventWithJSON) AnalyticsBridgeLogEventWithJSON;
    decltype(&::AnalyticsBridgeSetDebugLogging) AnalyticsBridgeSetDebugLogging;
    decltype(&::AnalyticsBridgeSetCanUseNetwork) AnalyticsBridgeSetCanUseNetwork;

    decltype(&::GameAnalyticsLogEvent) GameAnalyticsLogEvent;
    decltype(&::GameAnalyticsLogEventWithPairs) GameAnalyticsLogEventWithPairs;
    decltype(&::GameAnalyticsSetCanUseNetwork) GameAnalyticsSetCanUseNetwork;

    decltype(&::SharingBridgeShowActivityIndicator) SharingBridgeShowActivityIndicator;
    decltype(&::SharingBridgeHideActivityIndicator) SharingBridgeHideActivityIndicator;
    decltype(&::SharingBridgeGetLocaleIdentifier) SharingBridgeGetLocaleIdentifier;
    decltype(&::SharingBridgeGetBundleVersion) SharingBridgeGetBundleVersion;
    decltype(&::SharingBridgeGetVendorIdentifier) SharingBridgeGetVendorIdentifier;

    decltype(&::ReferralStoreBridgeShow) ReferralStoreBridgeShow;
    decltype(&::ReferralStoreBridgeIsOpen) ReferralStoreBridgeIsOpen;

    decltype(&::GetBundleIdentifierCopy) GetBundleIdentifierCopy;
    decltype(&::GetHardwareMachineCopy) GetHardwareMachineCopy;
    decltype(&::K7PGetCountry) K7PGetCountry;
    decltype(&::GetAdvertisingIdentifierCopy) GetAdvertisingIdentifierCopy;
    decltype(&::IsAdvertisingTrackingEnabled) IsAdvertisingTrackingEnabled;
    decltype(&::IsMusicPlayerPlaying) IsMusicPlayerPlaying;
};

// The rows the library starts with (see the top of this file).
const PublisherBridgeTable& NativePublisherBridgeTable();

// Puts `table` in place of the current rows and answers the rows it
// replaced, so a test can put them back. Main thread, like the calls.
PublisherBridgeTable SwapPublisherBridgeTable(const PublisherBridgeTable& table);
} // namespace publisher
