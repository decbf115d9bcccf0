/*
 * Exports the bridge's entry points as C functions and sends each call to the function that the
 * current table holds for it. Arguments and results pass through unchanged, so the meaning of
 * nulls and flags is settled by the row, not here. The table starts as a copy of the native one
 * and can be exchanged as a whole with SwapPublisherBridgeTable; later calls then reach the new
 * rows. It is a plain object without a lock, so a swap must not overlap with calls from other
 * threads.
 */
#include "publisher/bridges/PublisherBridges.h"

namespace publisher
{
namespace
{
// Filled on first use, which avoids relying on the order in which files initialise their statics.
// It is a copy, so a swap leaves the native table itself as it was.
PublisherBridgeTable& CurrentTable()
{
    static PublisherBridgeTable table = NativePublisherBridgeTable();
    return table;
}
} // namespace

// Returns the old table by value; passing that result to a second call puts the former rows back.
PublisherBridgeTable SwapPublisherBridgeTable(const PublisherBridgeTable& table)
{
    // Must be copied before the assignment overwrites it. If no entry point has run yet, this
    // first use fills the table, so the native rows are what comes back.
    PublisherBridgeTable replaced = CurrentTable();
    CurrentTable() = table;
    return replaced;
}
} // namespace publisher

// Each entry point is one call through its current row.

extern "C"
{
    // C linkage keeps the plain name in the binary, so callers can bind by name; a renamed
    // function would no longer be found under the old one.
    void AdBridgeEnableLocationSupport(int32_t enable)
    {
        publisher::CurrentTable().AdBridgeEnableLocationSupport(enable);
    }

    // The top margin comes before the left one here, while BannerPlacement declares the left one
    // first. All of these are plain integers, so a mix-up would compile without complaint.
    void AdBridgeCreateBanner(int32_t sizeType, int32_t position, const char* adUnitId, const char* keywords,
                              int32_t marginTop, int32_t marginLeft, int32_t customWidth,
                              int32_t customHeight)
    {
        publisher::CurrentTable().AdBridgeCreateBanner(sizeType, position, adUnitId, keywords, marginTop,
                                                       marginLeft, customWidth, customHeight);
    }

    void AdBridgeDestroyBanner(const char* adUnitId)
    {
        publisher::CurrentTable().AdBridgeDestroyBanner(adUnitId);
    }

    void AdBridgeShowBanner(const char* adUnitId, int32_t show)
    {
        publisher::CurrentTable().AdBridgeShowBanner(adUnitId, show);
    }

    void AdBridgeRefreshAllBanners(void)
    {
        publisher::CurrentTable().AdBridgeRefreshAllBanners();
    }

    void AdBridgeSetAutoRefreshEnabled(const char* adUnitId, int32_t enabled)
    {
        publisher::CurrentTable().AdBridgeSetAutoRefreshEnabled(adUnitId, enabled);
    }

    void AdBridgeReadjustAdPosition(const char* adUnitId)
    {
        publisher::CurrentTable().AdBridgeReadjustAdPosition(adUnitId);
    }

    void AdBridgeRequestInterstitial(const char* adUnitId, const char* keywords)
    {
        publisher::CurrentTable().AdBridgeRequestInterstitial(adUnitId, keywords);
    }

    void AdBridgeShowInterstitial(const char* adUnitId)
    {
        publisher::CurrentTable().AdBridgeShowInterstitial(adUnitId);
    }

    // Flags cross as int32_t, which has a fixed width on both sides of the call. The least table
    // answers 0 for every ad unit.
    int32_t AdBridgeIsInterstitialReady(const char* adUnitId)
    {
        return publisher::CurrentTable().AdBridgeIsInterstitialReady(adUnitId);
    }

    void AdBridgeRequestNativeAd(const char* adUnitId, const char* keywords)
    {
        publisher::CurrentTable().AdBridgeRequestNativeAd(adUnitId, keywords);
    }

    // The text is borrowed: the caller copies it, as CopyBorrowedText does, and does not free it.
    // With the least table it points at a static empty text, which free must never be given.
    const char* AdBridgeGetNativeAdTitle(const char* adUnitId)
    {
        return publisher::CurrentTable().AdBridgeGetNativeAdTitle(adUnitId);
    }

    const char* AdBridgeGetNativeAdImageURL(const char* adUnitId)
    {
        return publisher::CurrentTable().AdBridgeGetNativeAdImageURL(adUnitId);
    }

    const char* AdBridgeGetNativeAdClickURL(const char* adUnitId)
    {
        return publisher::CurrentTable().AdBridgeGetNativeAdClickURL(adUnitId);
    }

    void AdBridgeTrackNativeImpression(const char* adUnitId)
    {
        publisher::CurrentTable().AdBridgeTrackNativeImpression(adUnitId);
    }

    void AdBridgeTrackNativeClick(const char* adUnitId)
    {
        publisher::CurrentTable().AdBridgeTrackNativeClick(adUnitId);
    }

    void AdBridgeReportApplicationOpen(const char* applicationId)
    {
        publisher::CurrentTable().AdBridgeReportApplicationOpen(applicationId);
    }

    void AdBridgeInitializeRewardedVideo(void)
    {
        publisher::CurrentTable().AdBridgeInitializeRewardedVideo();
    }

    void AdBridgeRequestRewardedVideo(const char* adUnitId, const char* keywords)
    {
        publisher::CurrentTable().AdBridgeRequestRewardedVideo(adUnitId, keywords);
    }

    void AdBridgeShowRewardedVideo(const char* adUnitId)
    {
        publisher::CurrentTable().AdBridgeShowRewardedVideo(adUnitId);
    }

    int32_t AdBridgeIsRewardedVideoReady(const char* adUnitId)
    {
        return publisher::CurrentTable().AdBridgeIsRewardedVideoReady(adUnitId);
    }

    void AdBridgeSetRewardedVideoParentalGateType(int32_t gateType)
    {
        publisher::CurrentTable().AdBridgeSetRewardedVideoParentalGateType(gateType);
    }

    // The least table answers 0 whatever the answer is, so a gate is never passed there.
    int32_t AdBridgeCheckRewardedVideoParentalGateAnswer(const char* answer)
    {
        return publisher::CurrentTable().AdBridgeCheckRewardedVideoParentalGateAnswer(answer);
    }

    void AdBridgeSetGuestAge(int32_t age)
    {
        publisher::CurrentTable().AdBridgeSetGuestAge(age);
    }

    void AdBridgeSetGuestPreferredLanguage(const char* languageCode)
    {
        publisher::CurrentTable().AdBridgeSetGuestPreferredLanguage(languageCode);
    }

    void AdBridgeSetGuestIsPayer(int32_t payer)
    {
        publisher::CurrentTable().AdBridgeSetGuestIsPayer(payer);
    }

    // Borrowed text as well, although no ad unit is named; the version, device type and language
    // getters below follow the same rule.
    const char* AdBridgeGetAutomaticSegmentationKeywords(void)
    {
        return publisher::CurrentTable().AdBridgeGetAutomaticSegmentationKeywords();
    }

    const char* AdBridgeGetAdnexaSDKVersion(void)
    {
        return publisher::CurrentTable().AdBridgeGetAdnexaSDKVersion();
    }

    const char* AdBridgeGetSuperAwesomeSDKVersion(void)
    {
        return publisher::CurrentTable().AdBridgeGetSuperAwesomeSDKVersion();
    }

    const char* AdBridgeGetOrvexAdsSDKVersion(void)
    {
        return publisher::CurrentTable().AdBridgeGetOrvexAdsSDKVersion();
    }

    const char* AdBridgeGetAdnexaDirectSDKVersion(void)
    {
        return publisher::CurrentTable().AdBridgeGetAdnexaDirectSDKVersion();
    }

    const char* AdBridgeGetRavixSDKVersion(void)
    {
        return publisher::CurrentTable().AdBridgeGetRavixSDKVersion();
    }

    // Lends its text, unlike GetAdvertisingIdentifierCopy further down, whose result the caller
    // must free. The const in the return type marks the difference.
    const char* AdBridgeGetIDFA(void)
    {
        return publisher::CurrentTable().AdBridgeGetIDFA();
    }

    const char* AdBridgeGetDeviceType(void)
    {
        return publisher::CurrentTable().AdBridgeGetDeviceType();
    }

    int32_t AdBridgeIsTablet(void)
    {
        return publisher::CurrentTable().AdBridgeIsTablet();
    }

    const char* AdBridgeGetLanguageCode(void)
    {
        return publisher::CurrentTable().AdBridgeGetLanguageCode();
    }

    void AdBridgeSetLogLevel(int32_t level)
    {
        publisher::CurrentTable().AdBridgeSetLogLevel(level);
    }

    // With the native table this should come before the other AnalyticsBridge calls, since those
    // made while no client exists are lost and not queued for later.
    void AnalyticsBridgeInit(const char* appKey, const char* appSecret)
    {
        publisher::CurrentTable().AnalyticsBridgeInit(appKey, appSecret);
    }

    void AnalyticsBridgeLogEvent(const char* eventName)
    {
        publisher::CurrentTable().AnalyticsBridgeLogEvent(eventName);
    }

    void AnalyticsBridgeLogAppStart(void)
    {
        publisher::CurrentTable().AnalyticsBridgeLogAppStart();
    }

    void AnalyticsBridgeFlushQueue(void)
    {
        publisher::CurrentTable().AnalyticsBridgeFlushQueue();
    }

    // The native row still logs the event when the JSON is malformed or is no object; only the
    // context is left out.
    void AnalyticsBridgeLogEventWithJSON(const char* eventName, const char* json)
    {
        publisher::CurrentTable().AnalyticsBridgeLogEventWithJSON(eventName, json);
    }

    void AnalyticsBridgeSetDebugLogging(int32_t on)
    {
        publisher::CurrentTable().AnalyticsBridgeSetDebugLogging(on);
    }

    void AnalyticsBridgeSetCanUseNetwork(int32_t allowed)
    {
        publisher::CurrentTable().AnalyticsBridgeSetCanUseNetwork(allowed);
    }

    // With the native table this makes the client if there is none, using the key and secret from
    // the settings. A later AnalyticsBridgeInit then finds that client and its own key has no
    // effect.
    void GameAnalyticsLogEvent(const char* eventName)
    {
        publisher::CurrentTable().GameAnalyticsLogEvent(eventName);
    }

    // The native row reads the second text as alternating names and values: "level,3,mode,hard"
    // gives level = 3 and mode = hard. There is no escape for a comma inside a value.
    void GameAnalyticsLogEventWithPairs(const char* eventName, const char* pairs)
    {
        publisher::CurrentTable().GameAnalyticsLogEventWithPairs(eventName, pairs);
    }

    // Even this setter makes the client under the native table, so a permission given before the
    // first event is not lost. The least table just stores the flag.
    void GameAnalyticsSetCanUseNetwork(int32_t allowed)
    {
        publisher::CurrentTable().GameAnalyticsSetCanUseNetwork(allowed);
    }

    void SharingBridgeShowActivityIndicator(void)
    {
        publisher::CurrentTable().SharingBridgeShowActivityIndicator();
    }

    void SharingBridgeHideActivityIndicator(void)
    {
        publisher::CurrentTable().SharingBridgeHideActivityIndicator();
    }

    // The result is a heap block that the caller owns and releases with free, or null for no text.
    // TakeHeapText covers both cases. The other functions returning a non-const char* follow the
    // same ownership rule.
    char* SharingBridgeGetLocaleIdentifier(void)
    {
        return publisher::CurrentTable().SharingBridgeGetLocaleIdentifier();
    }

    char* SharingBridgeGetBundleVersion(void)
    {
        return publisher::CurrentTable().SharingBridgeGetBundleVersion();
    }

    char* SharingBridgeGetVendorIdentifier(void)
    {
        return publisher::CurrentTable().SharingBridgeGetVendorIdentifier();
    }

    void ReferralStoreBridgeShow(void)
    {
        publisher::CurrentTable().ReferralStoreBridgeShow();
    }

    int32_t ReferralStoreBridgeIsOpen(void)
    {
        return publisher::CurrentTable().ReferralStoreBridgeIsOpen();
    }

    char* GetBundleIdentifierCopy(void)
    {
        return publisher::CurrentTable().GetBundleIdentifierCopy();
    }

    char* GetHardwareMachineCopy(void)
    {
        return publisher::CurrentTable().GetHardwareMachineCopy();
    }

    // When the region is unknown, both tables answer an allocated empty text, so the caller has a
    // block to free in that case too.
    char* K7PGetCountry(void)
    {
        return publisher::CurrentTable().K7PGetCountry();
    }

    // Both tables answer null when the advertising service is off or the identifier is empty, and
    // otherwise give it in upper case.
    char* GetAdvertisingIdentifierCopy(void)
    {
        return publisher::CurrentTable().GetAdvertisingIdentifierCopy();
    }

    int32_t IsAdvertisingTrackingEnabled(void)
    {
        return publisher::CurrentTable().IsAdvertisingTrackingEnabled();
    }

    // The native row gives 1 only while music is playing; the least table gives 0 regardless of
    // the player.
    int32_t IsMusicPlayerPlaying(void)
    {
        return publisher::CurrentTable().IsMusicPlayerPlaying();
    }
}
