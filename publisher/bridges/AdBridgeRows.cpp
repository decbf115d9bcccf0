// The ad rows: each reaches the shared AdnexaManager (made on first use),
// except the log level, which is the ad library's own setting.

#include "publisher/AdnexaSDK/Adnexa.h"
#include "publisher/bridges/AdnexaManager.h"
#include "publisher/bridges/BridgeArguments.h"
#include "publisher/bridges/BridgeRows.h"

namespace publisher
{
namespace
{
AdnexaManager& Manager()
{
    return AdnexaManager::sharedManager();
}

// Each getter keeps its own answer, so one getter's next call cannot change
// the text another one handed out.
template <std::string (AdnexaManager::*Getter)()>
const char* Borrowed()
{
    static BorrowedAnswer answer;
    return answer.Keep((Manager().*Getter)());
}

template <std::string (AdnexaManager::*Getter)(const std::string&)>
const char* BorrowedFor(const char* adUnitId)
{
    static BorrowedAnswer answer;
    return answer.Keep((Manager().*Getter)(TextArgument(adUnitId)));
}
} // namespace

void FillAdBridgeRows(PublisherBridgeTable& t)
{
    t.AdBridgeEnableLocationSupport = [](int32_t enable) { Manager().enableLocationSupport(BoolArgument(enable)); };
    t.AdBridgeCreateBanner = [](int32_t sizeType, int32_t position, const char* adUnitId, const char* keywords,
                                int32_t marginTop, int32_t marginLeft, int32_t customWidth, int32_t customHeight)
    {
        Manager().createBanner(sizeType, position, TextArgument(adUnitId), TextArgument(keywords), marginLeft,
                               marginTop, customWidth, customHeight);
    };
    t.AdBridgeDestroyBanner = [](const char* adUnitId) { Manager().destroyBanner(TextArgument(adUnitId)); };
    t.AdBridgeShowBanner = [](const char* adUnitId, int32_t show)
    {
        // Only 1 shows: this is a number, not a flag.
        if (show == 1)
            Manager().showBanner(TextArgument(adUnitId));
        else
            Manager().hideBanner(TextArgument(adUnitId), false);
    };
    t.AdBridgeRefreshAllBanners = [] { Manager().refreshAd(std::nullopt); };
    t.AdBridgeSetAutoRefreshEnabled = [](const char* adUnitId, int32_t enabled)
    { Manager().setAutoRefreshEnabled(TextArgument(adUnitId), BoolArgument(enabled)); };
    t.AdBridgeReadjustAdPosition = [](const char* adUnitId) { Manager().readjustAdPosition(TextArgument(adUnitId)); };
    t.AdBridgeRequestInterstitial = [](const char* adUnitId, const char* keywords)
    { Manager().requestInterstitialAd(TextArgument(adUnitId), TextArgument(keywords)); };
    t.AdBridgeShowInterstitial = [](const char* adUnitId) { Manager().showInterstitialAd(TextArgument(adUnitId)); };
    t.AdBridgeIsInterstitialReady = [](const char* adUnitId)
    { return BoolResult(Manager().isInterstitalAdReady(TextArgument(adUnitId))); };
    t.AdBridgeRequestNativeAd = [](const char* adUnitId, const char* keywords)
    { Manager().requestNativeAd(TextArgument(adUnitId), TextArgument(keywords)); };
    t.AdBridgeGetNativeAdTitle = BorrowedFor<&AdnexaManager::getNativeAdTitle>;
    t.AdBridgeGetNativeAdImageURL = BorrowedFor<&AdnexaManager::getNativeAdImageURL>;
    t.AdBridgeGetNativeAdClickURL = BorrowedFor<&AdnexaManager::getNativeAdClickURL>;
    t.AdBridgeTrackNativeImpression = [](const char* adUnitId) { Manager().trackImpression(TextArgument(adUnitId)); };
    t.AdBridgeTrackNativeClick = [](const char* adUnitId) { Manager().trackClick(TextArgument(adUnitId)); };
    t.AdBridgeReportApplicationOpen = [](const char* applicationId)
    { Manager().reportApplicationOpen(TextArgument(applicationId)); };
    t.AdBridgeInitializeRewardedVideo = [] { Manager().initializeRewardedVideo(); };
    t.AdBridgeRequestRewardedVideo = [](const char* adUnitId, const char* keywords)
    { Manager().requestRewardedVideo(TextArgument(adUnitId), TextArgument(keywords)); };
    t.AdBridgeShowRewardedVideo = [](const char* adUnitId) { Manager().showRewardedVideo(TextArgument(adUnitId)); };
    t.AdBridgeIsRewardedVideoReady = [](const char* adUnitId)
    { return BoolResult(Manager().isRewardedVideoReady(TextArgument(adUnitId))); };
    t.AdBridgeSetRewardedVideoParentalGateType = [](int32_t gateType)
    { Manager().setRewardedVideoParentalGateType(gateType); };
    t.AdBridgeCheckRewardedVideoParentalGateAnswer = [](const char* answer)
    { return BoolResult(Manager().checkRewardedVideoParentalGateAnswer(TextArgument(answer))); };
    t.AdBridgeSetGuestAge = [](int32_t age) { Manager().setGuestAge(age); };
    t.AdBridgeSetGuestPreferredLanguage = [](const char* languageCode)
    { Manager().setGuestPreferredLanguage(TextArgument(languageCode)); };
    t.AdBridgeSetGuestIsPayer = [](int32_t payer) { Manager().setGuestIsPayer(BoolArgument(payer)); };
    t.AdBridgeGetAutomaticSegmentationKeywords = Borrowed<&AdnexaManager::getAutomaticSegmentationKeywords>;
    t.AdBridgeGetAdnexaSDKVersion = Borrowed<&AdnexaManager::getAdnexaSDKVersion>;
    t.AdBridgeGetSuperAwesomeSDKVersion = Borrowed<&AdnexaManager::getSuperAwesomeSDKVersion>;
    t.AdBridgeGetOrvexAdsSDKVersion = Borrowed<&AdnexaManager::getOrvexAdsSDKVersion>;
    t.AdBridgeGetAdnexaDirectSDKVersion = Borrowed<&AdnexaManager::getAdnexaDirectSDKVersion>;
    t.AdBridgeGetRavixSDKVersion = Borrowed<&AdnexaManager::ravixSDKVersion>;
    t.AdBridgeGetIDFA = Borrowed<&AdnexaManager::getIDFA>;
    t.AdBridgeGetDeviceType = Borrowed<&AdnexaManager::getDeviceType>;
    t.AdBridgeIsTablet = [] { return BoolResult(Manager().isTablet()); };
    t.AdBridgeGetLanguageCode = Borrowed<&AdnexaManager::getLanguageCode>;
    t.AdBridgeSetLogLevel = [](int32_t level) { adnexa::Adnexa::sharedInstance().setLogLevel(level); };
}
} // namespace publisher
