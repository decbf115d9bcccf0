#pragma once
// The ad server's own MRAID interstitials ("mraid"): the creative runs in the
// library's MRAID interstitial view controller, whose own close button stays
// hidden because the creative's close region closes it. Its adapter counts
// the impression and the click. Found by name
// ("MPMRAIDInterstitialCustomEvent").

#include "publisher/AdnexaSDK/Internal/MPMRAIDInterstitialViewController.h"
#include "publisher/AdnexaSDK/MPInterstitialCustomEvent.h"

namespace adnexa
{
class MPMRAIDInterstitialCustomEvent : public MPInterstitialCustomEvent,
                                       public MPInterstitialViewControllerDelegate,
                                       public std::enable_shared_from_this<MPMRAIDInterstitialCustomEvent>
{
public:
    void requestInterstitialWithCustomEventInfo(const foundation::Dictionary& info) override;
    void
    showInterstitialFromRootViewController(const std::shared_ptr<foundation::ViewController>& root) override;
    void dismissInterstitialAnimated(bool animated) override;
    const std::shared_ptr<MPMRAIDInterstitialViewController>& interstitial() const { return m_Interstitial; }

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

    std::shared_ptr<MPMRAIDInterstitialViewController> m_Interstitial;
};
} // namespace adnexa
