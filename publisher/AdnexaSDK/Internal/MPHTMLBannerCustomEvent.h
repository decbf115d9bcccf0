#pragma once
// The ad server's own HTML banners ("html"): the creative runs in a web-view
// agent at the requested size (or the ad's own size), and reports its load
// by its "adnexa://finishLoad" or "adnexa://failLoad" command. It counts no
// impression and no click itself: clicks leave through the ad's
// click-tracking URL. Found by name ("MPHTMLBannerCustomEvent").

#include "publisher/AdnexaSDK/Internal/MPAdWebViewAgent.h"
#include "publisher/AdnexaSDK/MPBannerCustomEvent.h"

namespace adnexa
{
class MPHTMLBannerCustomEvent : public MPBannerCustomEvent,
                                public MPAdWebViewAgentDelegate,
                                public std::enable_shared_from_this<MPHTMLBannerCustomEvent>
{
public:
    void requestAdWithSize(MPSize size, const foundation::Dictionary& customEventInfo) override;
    bool enableAutomaticImpressionAndClickTracking() override { return false; }
    void rotateToOrientation(int orientation) override;
    const std::shared_ptr<MPAdWebViewAgent>& bannerAgent() const { return m_BannerAgent; }

    // The agent's delegate.
    std::string adUnitId() override;
    std::optional<foundation::Location> location() override;
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override;
    void adDidFinishLoadingAd(MPAdWebView& ad) override;
    void adDidFailToLoadAd(MPAdWebView& ad) override;
    void adDidClose(MPAdWebView& /*ad*/) override {}
    void adActionWillBegin(MPAdWebView& ad) override;
    void adActionWillLeaveApplication(MPAdWebView& ad) override;
    void adActionDidFinish(MPAdWebView& ad) override;
    void adActionDidReceiveCustomDeeplinkTapEvent(MPAdWebView& ad, const std::string& path) override;

private:
    std::shared_ptr<MPPrivateBannerCustomEventDelegate> privateDelegate() const;

    std::shared_ptr<MPAdWebViewAgent> m_BannerAgent;
};
} // namespace adnexa
