#pragma once
// Drives one HTML creative in its web view: loads the ad server's markup,
// decides each navigation the page attempts, turns the page's "adnexa://"
// commands (finishLoad, failLoad, close) into its owner's load and close
// events, hands clicks to the click-through agent wrapped in the ad's
// click-tracking URL ("&r=" and the destination, encoded), fakes the page's
// orientation events and arms the creative report on the web view.
//
// Navigations: none while request handling is off; commands and intercepted
// URLs are never followed; "tel" and "telprompt" are always intercepted;
// before the user has touched the ad (an interstitial counts as touched) only
// http, https and about pages load.
//
// An owner may release the agent from inside any of its events: the agent
// and its web view stay alive until the run-loop turn has ended. Main thread
// only.

#include "platform/foundation/GestureRecognizer.h"
#include "platform/foundation/Location.h"
#include "platform/webview/WebView.h"
#include "publisher/AdnexaSDK/Internal/MPAdAlertManagerProtocol.h"
#include "publisher/AdnexaSDK/Internal/MPAdDestinationDisplayAgent.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MPAdConfiguration;
class MPAdWebView;
class MPUserInteractionGestureRecognizer;

enum MPAdWebViewEvent : unsigned
{
    MPAdWebViewEventAdDidAppear = 0,
    MPAdWebViewEventAdDidDisappear = 1,
};

class MPAdWebViewAgentDelegate
{
public:
    virtual ~MPAdWebViewAgentDelegate() = default;
    virtual std::string adUnitId() = 0;
    virtual std::optional<foundation::Location> location() = 0;
    virtual std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() = 0;
    virtual void adDidFinishLoadingAd(MPAdWebView& ad) = 0;
    virtual void adDidFailToLoadAd(MPAdWebView& ad) = 0;
    virtual void adDidClose(MPAdWebView& ad) = 0;
    virtual void adActionWillBegin(MPAdWebView& ad) = 0;
    virtual void adActionWillLeaveApplication(MPAdWebView& ad) = 0;
    virtual void adActionDidFinish(MPAdWebView& ad) = 0;
    virtual void adActionDidReceiveCustomDeeplinkTapEvent(MPAdWebView& ad, const std::string& path) = 0;
};

class MPAdWebViewAgent : public webview::WebViewDelegate,
                         public foundation::GestureRecognizerDelegate,
                         public MPAdDestinationDisplayAgentDelegate,
                         public MPAdAlertManagerDelegate,
                         public std::enable_shared_from_this<MPAdWebViewAgent>
{
public:
    static std::shared_ptr<MPAdWebViewAgent>
    initWithAdWebViewFrame(foundation::Rect frame, std::weak_ptr<MPAdWebViewAgentDelegate> delegate);
    ~MPAdWebViewAgent() override;

    void loadConfiguration(std::shared_ptr<const MPAdConfiguration> configuration);
    // 0: the page hears "webviewDidAppear()", 1: "webviewDidClose()".
    void invokeJavaScriptForEvent(unsigned event);
    void enableRequestHandling() { m_ShouldHandleRequests = true; }
    // Also abandons a click-through still resolving.
    void disableRequestHandling();
    void rotateToOrientation(int orientation);
    // Tells the page its orientation again and its viewport width.
    void forceRedraw();

    bool shouldHandleRequests() const { return m_ShouldHandleRequests; }
    bool userInteractedWithWebView() const { return m_UserInteractedWithWebView; }
    const std::shared_ptr<MPAdWebView>& view() const { return m_View; }
    const std::shared_ptr<const MPAdConfiguration>& configuration() const { return m_Configuration; }
    const std::shared_ptr<MPAdDestinationDisplayAgent>& destinationDisplayAgent() const
    {
        return m_DestinationDisplayAgent;
    }
    const std::shared_ptr<MPAdAlertManagerProtocol>& adAlertManager() const { return m_AdAlertManager; }

    // The navigation decision's steps.
    bool shouldIntercept(const std::string& url, int navigationType) const;
    void interceptURL(const std::string& url);
    void performActionForAdnexaSpecificURL(const std::string& url);

    // The web view's delegate.
    bool WebViewShouldStartLoad(webview::WebView& view, const std::string& url, int navigationType,
                                const std::string& mainDocumentURL) override;
    void WebViewDidStartLoad(webview::WebView& view) override;

    // The interaction recogniser's action and delegate.
    void handleInteraction(foundation::GestureRecognizer& recognizer);
    bool GestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(
        foundation::GestureRecognizer&, foundation::GestureRecognizer&) override
    {
        return true;
    }

    // The click-through agent's delegate.
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override;
    void displayAgentWillPresentModal() override;
    void displayAgentWillLeaveApplication() override;
    void displayAgentDidDismissModal() override;
    void displayAgentDidReceiveCustomDeeplinkTapEvent(const std::string& path) override;
    std::shared_ptr<const MPAdConfiguration> adConfiguration() override { return m_Configuration; }

    // The creative report's delegate.
    void adAlertManagerDidTriggerAlert(MPAdAlertManagerProtocol& manager) override;
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingMailVC() override;

private:
    explicit MPAdWebViewAgent(std::weak_ptr<MPAdWebViewAgentDelegate> delegate);
    // The owner, with this agent and its view kept until the turn ends, since
    // the owner may let go of the agent in the event it hears.
    std::shared_ptr<MPAdWebViewAgentDelegate> ownerForEvent();

    bool m_ShouldHandleRequests = true;
    bool m_UserInteractedWithWebView = false;
    std::shared_ptr<const MPAdConfiguration> m_Configuration;
    std::weak_ptr<MPAdWebViewAgentDelegate> m_Delegate;
    std::shared_ptr<MPAdDestinationDisplayAgent> m_DestinationDisplayAgent;
    std::shared_ptr<MPAdWebView> m_View;
    std::shared_ptr<MPAdAlertManagerProtocol> m_AdAlertManager;
    std::shared_ptr<MPUserInteractionGestureRecognizer> m_UserInteractionRecognizer;
};
} // namespace adnexa
