#pragma once
// The full-screen HTML ad: its web view, centred in the view at the size a
// phone (320 x 480) or a tablet (768 x 1024) creative has, turned for
// landscape, driven by a web-view agent whose request handling is on while
// loading and once the ad has appeared, and off from the start of its
// dismissal. Main thread only.

#include "publisher/AdnexaSDK/Internal/MPAdWebViewAgent.h"
#include "publisher/AdnexaSDK/Internal/MPInterstitialViewController.h"

namespace adnexa
{
class MPAdConfiguration;

// The creative's frame in a view of `bounds` on a phone or a tablet.
foundation::Rect MPHTMLInterstitialWebViewFrame(const foundation::Rect& bounds, bool tablet);

class MPHTMLInterstitialViewController : public MPInterstitialViewController, public MPAdWebViewAgentDelegate
{
public:
    static std::shared_ptr<MPHTMLInterstitialViewController>
    make(std::weak_ptr<MPInterstitialViewControllerDelegate> delegate, unsigned orientationType);
    ~MPHTMLInterstitialViewController() override;

    std::weak_ptr<MPInterstitialViewControllerDelegate> delegate;

    void loadConfiguration(std::shared_ptr<const MPAdConfiguration> configuration);
    const std::shared_ptr<MPAdWebViewAgent>& backingViewAgent() const { return m_BackingViewAgent; }
    std::shared_ptr<MPAdWebView> backingView() const;

    void DidRotateFromInterfaceOrientation(int orientation) override;

    // The agent's delegate.
    std::string adUnitId() override;
    std::optional<foundation::Location> location() override;
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override;
    void adDidFinishLoadingAd(MPAdWebView& ad) override;
    void adDidFailToLoadAd(MPAdWebView& ad) override;
    void adDidClose(MPAdWebView& ad) override;
    void adActionWillBegin(MPAdWebView& ad) override;
    void adActionWillLeaveApplication(MPAdWebView& ad) override;
    void adActionDidFinish(MPAdWebView& ad) override;
    void adActionDidReceiveCustomDeeplinkTapEvent(MPAdWebView& ad, const std::string& path) override;

protected:
    void viewDidLoad() override;
    void willPresentInterstitial() override;
    void didPresentInterstitial() override;
    void willDismissInterstitial() override;
    void didDismissInterstitial() override;

private:
    MPHTMLInterstitialViewController() = default;

    std::shared_ptr<MPAdWebViewAgent> m_BackingViewAgent;
};
} // namespace adnexa
