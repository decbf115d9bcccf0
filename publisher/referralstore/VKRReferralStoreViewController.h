#pragma once
// The referral store: a full-screen web page of the publisher's other games
// with a close button. Opened with the internet reachable, it asks the
// configuration endpoint (zphUrl) for the store's configuration, then shows
// the bootstrap page and hands it the configuration through the page
// function getZPHData; when the configuration fails it shows the default
// store page, and when a page cannot be fetched, or the internet is
// unreachable, its offline page. Every navigation of the page passes the
// page bridge (VKRReferralStorePageBridge.cpp): bridge links become store
// events, the store's own hosts load, other addresses go to the system too.
// The close button tells the delegate, which dismisses the store.
//
// Where it differs from what the store did on the device:
// - The configuration reaches the page only when it is a JSON object, and
//   then as the object written anew: downloaded text never runs as script.
// - A configuration request that cannot start (no endpoint, a URL over
//   4,096 characters) loads the default store page instead of leaving the
//   store blank.
//
// Main thread only. Its control "referralstore" drives an open store the way
// a player would (see VKRReferralStoreControl.h).

#include "platform/foundation/Button.h"
#include "platform/foundation/ViewTree.h"
#include "platform/webview/WebView.h"
#include "publisher/referralstore/VKRReachability.h"
#include "publisher/referralstore/VKRReferralStoreConnectionManager.h"
#include "publisher/referralstore/VKRReferralStoreUtility.h"
#include "publisher/referralstore/VKRStoreAnalytics.h"

#include <map>
#include <memory>
#include <string>

namespace net
{
class LoopConnection;
}

namespace referralstore
{
class VKRReferralStoreViewController;

class VKRReferralStoreViewControllerDelegate
{
public:
    virtual ~VKRReferralStoreViewControllerDelegate() = default;
    virtual void referralStoreViewControllerDidFinish(VKRReferralStoreViewController& store) = 0;
};

class VKRReferralStoreViewController : public foundation::ViewController,
                                       public webview::WebViewDelegate,
                                       public VKRReferralStoreConnectionDelegate
{
public:
    static constexpr double kPageTimeoutSeconds = 1.0;

    // The store the game opens: default addresses from the settings
    // (VKRReferralStoreSettings.h), watching the internet's reachability.
    static std::shared_ptr<VKRReferralStoreViewController> init();
    // init, then the settings "boot_url" and "zph_url" (only web addresses),
    // "vka_user_id", "sorvel_id", "env" and "custom_default_store_url".
    static std::shared_ptr<VKRReferralStoreViewController> initWithValue(
        const std::map<std::string, std::string>& settings);
    static const char* version() { return kReferralStoreVersion; }

    ~VKRReferralStoreViewController() override;

    // The view life cycle, as the presenter calls it.
    void viewDidLoad();
    void ViewWillAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    bool PrefersStatusBarHidden() override { return true; }

    bool internetIsReachable() const;
    void initConnectionManager();
    void loadWebView(const std::string& url);
    void loadErrorView();
    void loadJsonData();
    void closeWebView();

    // Raises the store event "ad_action" (the page bridge).
    void logVKAAnalyticsEventWithDict(const VKRStoreEventContext* dictionary, const std::string& buttonName);

    // Configuration request.
    void storeConnectionDidSucceedWithData(VKRReferralStoreConnectionManager&, const std::string& body) override;
    void storeConnectionDidFailWithError(VKRReferralStoreConnectionManager&, const net::Error&) override;

    // Web view.
    bool WebViewShouldStartLoad(webview::WebView& view, const std::string& url, int navigationType,
                                const std::string& mainDocumentURL) override;
    void WebViewDidFinishLoad(webview::WebView&) override;
    void WebViewDidFailLoad(webview::WebView&, int code, const std::string& description) override;

    bool referralStoreStatusBarHidden = false;
    std::weak_ptr<VKRReferralStoreViewControllerDelegate> delegate;
    std::string configJson;
    std::string bootStrapUrl;
    std::string zphUrl;
    std::string sorvelId;
    std::string vkaId = "vka_user_id";
    std::string appId;
    std::string env;
    std::string customDefaultStoreUrl;
    std::shared_ptr<webview::WebView> webView;
    std::shared_ptr<foundation::Button> closeButton;
    std::shared_ptr<foundation::View> activityIndicator;
    std::shared_ptr<VKRReferralStoreConnectionManager> connectionManager;
    std::unique_ptr<VKRReachability> internetReach;
    // The default store page (from the settings).
    std::string defaultStoreUrl;

private:
    class PageFetch;

    VKRReferralStoreViewController() = default;
    void initializeViews();
    void reachabilityChanged();
    void stopActivityIndicator();
    void showPage(const std::string& body, const std::string& mimeType, const std::string& url);

    std::shared_ptr<net::LoopConnection> m_PageFetch;
};
} // namespace referralstore
