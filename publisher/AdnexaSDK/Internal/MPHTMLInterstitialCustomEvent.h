#pragma once
// The ad server's own HTML interstitials ("html"): the creative runs in the
// library's HTML interstitial view controller, in the orientation the ad
// asks for. It counts its impression itself, once, when the ad has appeared;
// clicks leave through the ad's click-tracking URL and are not counted here.
// Found by name ("MPHTMLInterstitialCustomEvent").

#include "publisher/AdnexaSDK/Internal/MPHTMLInterstitialViewController.h"
#include "publisher/AdnexaSDK/MPInterstitialCustomEvent.h"

namespace adnexa
{
class MPHTMLInterstitialCustomEvent : public MPInterstitialCustomEvent,
                                      public MPInterstitialViewControllerDelegate,
                                      public std::enable_shared_from_this<MPHTMLInterstitialCustomEvent>
{
public:
    void requestInterstitialWithCustomEventInfo(const foundation::Dictionary& info) override;
    bool enableAutomaticImpressionAndClickTracking() override { return false; }
    void
    showInterstitialFromRootViewController(const std::shared_ptr<foundation::ViewController>& root) override;
    void dismissInterstitialAnimated(bool animated) override;
    const std::shared_ptr<MPHTMLInterstitialViewController>& interstitial() const { return m_Interstitial; }
    bool trackedImpression() const { return m_TrackedImpression; }

    // The view controller's delegate.
    std::string adUnitId() override;
    std::optional<foundation::Location> location() override;
    void interstitialDidLoadAd(MPInterstitialViewController& interstitial) override;
    void interstitialDidFailToLoadAd(MPInterstitialViewController& interstitial) override;
    void interstitialWillAppear(MPInterstitialViewController& interstitial) override;
    void interstitialDidAppear(MPInterstitialViewController& interstitial) override;
    void interstitialWillDisappear(MPInterstitialViewController& interstitial) override;
    void interstitialDidDisappear(MPInterstitialViewController& interstitial) override;
    void interstitialDidReceiveTapEvent(MPInterstitialViewController& interstitial) override;
    void interstitialWillLeaveApplication(MPInterstitialViewController& interstitial) override;
    void interstitialDidReceiveCustomDeeplinkTapEvent(MPInterstitialViewController& interstitial,
                                                      const std::string& path) override;

private:
    std::shared_ptr<MPPrivateInterstitialCustomEventDelegate> privateDelegate() const;

    std::shared_ptr<MPHTMLInterstitialViewController> m_Interstitial;
    bool m_TrackedImpression = false;
};
} // namespace adnexa
