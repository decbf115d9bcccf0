#pragma once
// The native side of the game's advertising, over the ad library
// (publisher/AdnexaSDK): banners made, laid out, shown, hidden, refreshed and
// destroyed by ad unit; interstitials and rewarded videos requested and
// shown; native ads requested and their texts handed out; the guest's
// targeting, the parental gate, the library's versions and device facts;
// the device's location for the ads when asked; the player paused while a
// modal ad covers the game. Every ad event goes to the game object
// "RavixManager" as a native message (platform/foundation/EngineHooks.h).
//
// One shared manager, made on first use and kept to the end of the process;
// making it starts the ad library, so the shell makes it at launch. Main
// thread only.
//
// Where this differs from the plain reading of its rules:
// - a custom banner size is applied before the origin is computed, so a
//   custom banner at the right or bottom edge ends at that edge;
// - a second banner of an ad unit replaces the first, which could otherwise
//   never be addressed again;
// - the player resumes only for a modal this manager paused it for, so a
//   stray disappearance cannot end another view's pause.

#include "platform/foundation/Location.h"
#include "publisher/AdnexaSDK/MPAdView.h"
#include "publisher/AdnexaSDK/MPInterstitialAdController.h"
#include "publisher/AdnexaSDK/MPNativeAd.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"
#include "publisher/bridges/BannerLayout.h"

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace publisher
{
inline constexpr const char* kAdMessageReceiver = "RavixManager";

class AdnexaManager : public adnexa::MPAdViewDelegate,
                      public adnexa::MPInterstitialAdControllerDelegate,
                      public adnexa::MPRewardedVideoDelegate,
                      public foundation::CoreLocationManagerDelegate,
                      public std::enable_shared_from_this<AdnexaManager>
{
public:
    static AdnexaManager& sharedManager();

    // Banners. `keywords` none leaves the view's keywords as they are.
    void createBanner(int type, int position, const std::string& adUnitId, const std::optional<std::string>& keywords,
                      int marginLeft, int marginTop, int customWidth, int customHeight);
    void destroyBanner(const std::string& adUnitId);
    void showBanner(const std::string& adUnitId);
    void hideBanner(const std::string& adUnitId, bool shouldDestroy);
    void refreshAd(const std::optional<std::string>& keywords);
    void setAutoRefreshEnabled(const std::string& adUnitId, bool enabled);
    void readjustAdPosition(const std::string& adUnitId);
    void adjustAdViewFrameToShowAdView(adnexa::MPAdView& view);
    // The banner of the ad unit, or null.
    std::shared_ptr<adnexa::MPAdView> bannerForAdUnit(const std::string& adUnitId);
    size_t bannerCount();

    // Interstitials.
    void requestInterstitialAd(const std::string& adUnitId, const std::string& keywords);
    void showInterstitialAd(const std::string& adUnitId);
    bool isInterstitalAdReady(const std::string& adUnitId);

    // Rewarded video; requests before the first initialisation are ignored.
    void initializeRewardedVideo();
    void requestRewardedVideo(const std::string& adUnitId, const std::string& keywords);
    void showRewardedVideo(const std::string& adUnitId);
    bool isRewardedVideoReady(const std::string& adUnitId);
    void setRewardedVideoParentalGateType(int type);
    bool checkRewardedVideoParentalGateAnswer(const std::string& answer);

    // Native ads: one stored ad per ad unit, replaced by each new load.
    void requestNativeAd(const std::string& adUnitId, const std::optional<std::string>& keywords);
    // The request's completion: a failure is posted, an ad stored.
    void nativeAdRequestDidComplete(const std::string& adUnitId, const std::shared_ptr<adnexa::MPNativeAd>& ad,
                                    const std::optional<adnexa::ErrorValue>& error);
    std::shared_ptr<adnexa::MPNativeAd> getNativeAd(const std::string& adUnitId);
    // Each posts what it found, or its failure with the ad unit and answers "".
    std::string getNativeAdTitle(const std::string& adUnitId);
    std::string getNativeAdImageURL(const std::string& adUnitId);
    std::string getNativeAdClickURL(const std::string& adUnitId);
    // The native ad counts its own impressions and clicks.
    void trackImpression(const std::string& /*adUnitId*/) {}
    void trackClick(const std::string& /*adUnitId*/) {}

    // Targeting and facts.
    void setGuestAge(int age);
    void setGuestPreferredLanguage(const std::string& languageCode);
    void setGuestIsPayer(bool payer);
    std::string getAutomaticSegmentationKeywords();
    std::string getAdnexaSDKVersion();
    std::string getSuperAwesomeSDKVersion();
    std::string getOrvexAdsSDKVersion();
    std::string getAdnexaDirectSDKVersion();
    std::string ravixSDKVersion();
    // The advertising identifier in upper case; "" without the service.
    std::string getIDFA();
    // "iPhone", "iPad" or "iPod touch".
    std::string getDeviceType();
    bool isTablet();
    // The language of the first preferred language ("en" of "en-GB"); "".
    std::string getLanguageCode();

    void enableLocationSupport(bool enable);
    bool locationEnabled() const { return m_LocationEnabled; }
    const std::optional<foundation::Location>& lastKnownLocation() const { return m_LastKnownLocation; }
    void reportApplicationOpen(const std::string& applicationId);

    // MPAdViewDelegate
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override;
    bool adViewDidLoadAd(adnexa::MPAdView& view) override;
    bool adViewDidFailToLoadAd(adnexa::MPAdView& view) override;
    bool willPresentModalViewForAd(adnexa::MPAdView& view) override;
    bool didDismissModalViewForAd(adnexa::MPAdView& view) override;
    // Hides and destroys the banner, unless another of its ad unit took its
    // place meanwhile.
    bool adViewShouldClose(adnexa::MPAdView& view) override;

    // MPInterstitialAdControllerDelegate
    bool interstitialDidLoadAd(adnexa::MPInterstitialAdController& controller) override;
    bool interstitialDidFailToLoadAd(adnexa::MPInterstitialAdController& controller) override;
    bool interstitialDidExpire(adnexa::MPInterstitialAdController& controller) override;
    bool interstitialWillAppear(adnexa::MPInterstitialAdController& controller) override;
    bool interstitialWillDisappear(adnexa::MPInterstitialAdController& controller) override;
    bool interstitialDidDisappear(adnexa::MPInterstitialAdController& controller) override;

    // MPRewardedVideoDelegate
    bool rewardedVideoAdDidLoadForAdUnitID(const std::string& adUnitID) override;
    bool rewardedVideoAdDidFailToLoadForAdUnitID(const std::string& adUnitID, const adnexa::ErrorValue&) override;
    bool rewardedVideoAdDidFailToPlayForAdUnitID(const std::string& adUnitID, const adnexa::ErrorValue&) override;
    bool rewardedVideoAdWillAppearForAdUnitID(const std::string& adUnitID) override;
    bool rewardedVideoAdDidAppearForAdUnitID(const std::string& adUnitID) override;
    bool rewardedVideoAdWillDisappearForAdUnitID(const std::string& adUnitID) override;
    bool rewardedVideoAdDidDisappearForAdUnitID(const std::string& adUnitID) override;
    bool rewardedVideoAdDidExpireForAdUnitID(const std::string& adUnitID) override;
    bool rewardedVideoAdDidReceiveTapEventForAdUnitID(const std::string& adUnitID) override;
    // The scripts grant their own reward: only the ad unit goes to them.
    bool rewardedVideoAdShouldRewardForAdUnitID(const std::string& adUnitID,
                                                const adnexa::MPRewardedVideoReward& reward) override;
    bool rewardedVideoAdWillLeaveApplicationForAdUnitID(const std::string& adUnitID) override;
    bool rewardedVideoDidReceiveParentalGateQuestionForAdUnitID(const std::string& adUnitID,
                                                                const std::string& question) override;
    bool rewardedVideoParentalGateWasCanceledForAdUnitID(const std::string& adUnitID) override;
    bool rewardedVideoParentalGateDidSucceedForAdUnitID(const std::string& adUnitID) override;
    bool rewardedVideoParentalGateDidFailForAdUnitID(const std::string& adUnitID) override;

    // CoreLocationManagerDelegate
    void DidChangeAuthorizationStatus(foundation::CoreLocationManager&, foundation::LocationAuthorizationStatus) override
    {
    }
    void DidUpdateLocations(foundation::CoreLocationManager& manager,
                            const std::vector<foundation::Location>& locations) override;
    void DidFailWithError(foundation::CoreLocationManager&, int) override {}

private:
    struct BannerRecord
    {
        std::shared_ptr<adnexa::MPAdView> adView;
        BannerPlacement placement;
    };
    struct NativeAdRecord
    {
        std::string nativeAdId;
        std::shared_ptr<adnexa::MPNativeAd> nativeAd;
        std::optional<std::string> nativeAdImageURL;
        std::optional<std::string> nativeAdClickURL;
        std::optional<std::string> nativeAdTitle;
    };

    AdnexaManager() = default;
    BannerRecord* findBanner(const std::string& adUnitId);
    const NativeAdRecord* findNativeAd(const std::string& adUnitId);
    std::string nativeAdText(const std::string& adUnitId, std::optional<std::string> NativeAdRecord::*field,
                             const char* foundMessage, const char* failedMessage);
    void beginModal();
    void endModal();
    // A rewarded video pauses the player once from its appearance to its
    // first sign of leaving (about to disappear, gone or failed to play),
    // whichever the video reports.
    void beginVideoModal(const std::string& adUnitId);
    void endVideoModal(const std::string& adUnitId);

    bool m_LocationEnabled = false;
    bool m_AutoRefreshEnabled = false;
    bool isRewardedVideoInitialzed = false;
    int m_ModalPauses = 0;
    std::set<std::string> m_PausedVideos;
    std::shared_ptr<foundation::CoreLocationManager> m_LocationManager;
    std::optional<foundation::Location> m_LastKnownLocation;
    // Re-entrant: hiding a banner destroys it under the lock it holds, and a
    // load that fails at once reports inside the call that started it.
    std::recursive_mutex m_BannerLock;
    std::vector<BannerRecord> m_AdViews;
    std::recursive_mutex m_NativeLock;
    std::vector<NativeAdRecord> m_NativeAds;
};

// The ad library's message to the scripts: (method, ad unit or text).
void PostAdMessage(const std::string& method, const std::string& payload);
} // namespace publisher
