#pragma once
// The two-way channel between one MRAID creative's web view and native code.
// Towards the creative it injects the MRAID script before the creative's
// HTML and calls the script's window.mraidbridge functions (events, command
// completions); from the creative it catches every navigation of its web
// view: "mraid://" commands go to its command handler, "adnexa://" URLs and
// click-throughs to its delegate (the MRAID controller), "ios-log:" lines to
// the console. Main thread only.
//
// A delegate may destroy the bridge (and so the web view) inside any of the
// bridge's calls: both stay alive until the current run-loop turn ends.

#include "platform/webview/WebView.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MRNativeCommandHandler.h"
#include "publisher/AdnexaSDK/Internal/MRProperty.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
class MRBridge;

// The error domain of an MRAID creative that could not load (code 0: no
// MRAID script in the bundle).
inline constexpr const char* kMRAIDErrorDomain = "com.adnexa.iossdk.mraid";

class MRBridgeDelegate
{
public:
    virtual ~MRBridgeDelegate() = default;
    virtual bool isLoadingAd() = 0;
    virtual unsigned placementType() = 0;
    virtual bool hasUserInteractedWithWebViewForBridge(MRBridge& bridge) = 0;
    virtual std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() = 0;
    virtual void nativeCommandWillPresentModalView() = 0;
    virtual void nativeCommandDidDismissModalView() = 0;
    virtual void bridgeDidFinishLoadingWebView(MRBridge& bridge, webview::WebView& webView) = 0;
    virtual void bridgeDidFailLoadingWebViewError(MRBridge& bridge, webview::WebView& webView,
                                                  const ErrorValue& error) = 0;
    virtual void handleNativeCommandCloseWithBridge(MRBridge& bridge) = 0;
    virtual void bridgePerformActionForAdnexaSpecificURL(MRBridge& bridge, const std::string& url) = 0;
    virtual void bridgeHandleDisplayForDestinationURL(MRBridge& bridge, const std::string& url) = 0;
    virtual void bridgeHandleNativeCommandUseCustomClose(MRBridge& bridge, bool useCustomClose) = 0;
    virtual void bridgeHandleNativeCommandSetOrientationPropertiesWithForceOrientationMask(MRBridge& bridge,
                                                                                           unsigned forceOrientationMask) = 0;
    // `url` is nothing when the creative expands its own content.
    virtual void bridgeHandleNativeCommandExpandWithURLUseCustomClose(MRBridge& bridge,
                                                                      const std::optional<std::string>& url,
                                                                      bool useCustomClose) = 0;
    virtual void bridgeHandleNativeCommandResizeWithParameters(MRBridge& bridge, const MRCommandParameters& params) = 0;
};

class MRBridge : public webview::WebViewDelegate,
                 public MRNativeCommandHandlerDelegate,
                 public std::enable_shared_from_this<MRBridge>
{
public:
    // Becomes the web view's delegate; its command handler comes from the
    // instance provider.
    static std::shared_ptr<MRBridge> initWithWebView(std::shared_ptr<webview::WebView> webView);
    ~MRBridge() override;
    MRBridge(const MRBridge&) = delete;
    MRBridge& operator=(const MRBridge&) = delete;

    // Reads the MRAID script off the main thread, then runs it in the web
    // view and loads the HTML after it. Without the script the delegate
    // hears of a failed load (kMRAIDErrorDomain, code 0); without HTML
    // nothing happens.
    void loadHTMLStringBaseURL(const std::optional<std::string>& html, const std::string& baseURL);

    void fireReadyEvent();
    void fireChangeEventForProperty(const MRProperty& property);
    void fireChangeEventsForProperties(const std::vector<std::shared_ptr<MRProperty>>& properties);
    void fireErrorEventForActionWithMessage(const std::string& action, const std::string& message);
    void fireSizeChangeEvent(MPSize size);
    void fireSetScreenSize(MPSize size);
    void fireSetPlacementType(const std::string& placementType);
    void fireSetCurrentPositionWithPositionRect(foundation::Rect positionRect);
    void fireSetDefaultPositionWithPositionRect(foundation::Rect positionRect);
    void fireSetMaxSize(MPSize size);
    void fireNativeCommandCompleteEvent(const std::string& command);

    std::optional<std::string> MRAIDScriptPath() const;

    const std::shared_ptr<webview::WebView>& webView() const { return m_WebView; }
    const std::shared_ptr<MRNativeCommandHandler>& nativeCommandHandler() const { return m_NativeCommandHandler; }

    std::weak_ptr<MRBridgeDelegate> delegate;
    // Off while the controller animates the ad's size: then only the
    // commands that may run while requests are blocked run, and no page
    // loads.
    bool shouldHandleRequests = false;

    // While the ad is off the screen for a moment (the game asks its
    // parental question), the creative's commands wait, in order, and run
    // once they are released: its timers keep running, and a close or a
    // video's end it sends then must not be lost.
    void holdCommands() { m_HoldingCommands = true; }
    void releaseCommands();

    // webview::WebViewDelegate
    bool WebViewShouldStartLoad(webview::WebView& webView, const std::string& url, int navigationType,
                                const std::string& mainDocumentURL) override;
    void WebViewDidStartLoad(webview::WebView& webView) override;
    void WebViewDidFinishLoad(webview::WebView& webView) override;
    void WebViewDidFailLoad(webview::WebView& webView, int code, const std::string& description) override;

    // MRNativeCommandHandlerDelegate
    void handleMRAIDUseCustomClose(bool useCustomClose) override;
    void handleMRAIDSetOrientationPropertiesWithForceOrientationMask(unsigned forceOrientationMask) override;
    void handleMRAIDExpandWithParameters(const foundation::Dictionary& params) override;
    void handleMRAIDResizeWithParameters(const MRCommandParameters& params) override;
    void handleMRAIDClose() override;
    void handleMRAIDOpenCallForURL(const std::string& url) override;
    void nativeCommandWillPresentModalView() override;
    void nativeCommandDidDismissModalView() override;
    void nativeCommandCompleted(const std::string& command) override;
    void nativeCommandFailedWithMessage(const std::string& command, const std::string& message) override;
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override;
    unsigned adViewPlacementType() override;
    bool userInteractedWithWebView() override;
    bool handlingWebviewRequests() override;

private:
    explicit MRBridge(std::shared_ptr<webview::WebView> webView);
    void executeJavascript(const std::string& script);
    // Keeps the bridge and its web view until the turn ends, for a delegate
    // that lets go of the bridge inside a call.
    void keepAliveForCurrentRunLoopIteration();
    // Runs an "mraid" or "adnexa" command the creative navigated to.
    void performCommandURL(const std::string& url);

    std::shared_ptr<webview::WebView> m_WebView;
    std::shared_ptr<MRNativeCommandHandler> m_NativeCommandHandler;
    bool m_HoldingCommands = false;
    std::vector<std::string> m_HeldCommands;
};
} // namespace adnexa
