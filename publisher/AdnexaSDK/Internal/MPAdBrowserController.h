#pragma once
// The in-app browser a click-through ends in when its URL leads to a web
// page: the page text already fetched, shown in a web view under a toolbar of
// back, forward, refresh, "open in the platform's browser", done and a
// spinner. Its buttons follow the web view's history and loads, and the time
// the player stays is recorded as an ad event ("clickthrough_dwell_time").
//
// The toolbar comes from the bundle's interface file
// "MPAdBrowserController.txt" ("key = value" lines): `items` names the six
// items in their order (back, forward, refresh, safari, done, spinner) and
// `action.ITEM` the operation each button runs. Without the file, or with
// one that does not describe these, no browser is made and an error line
// says why.

#include "platform/foundation/ActivityIndicator.h"
#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/ViewTree.h"
#include "platform/webview/WebView.h"
#include "publisher/AdnexaSDK/Internal/MPImageButton.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
class MPAdBrowserController;
class MPAdConfiguration;
class MPLogEvent;

inline constexpr const char* kMPAdBrowserInterfaceFile = "MPAdBrowserController.txt";

class MPAdBrowserControllerDelegate
{
public:
    virtual ~MPAdBrowserControllerDelegate() = default;
    virtual void dismissBrowserControllerAnimated(MPAdBrowserController& browser, bool animated) = 0;
    // Optional: null when the delegate has none or knows none.
    virtual std::shared_ptr<const MPAdConfiguration> adConfiguration() { return nullptr; }
};

// One toolbar item: a button (or the spinner's place) and whether it can be pressed.
struct MPBarButtonItem
{
    std::string name;
    bool enabled = true;
    // A drawn arrow for back and forward: 27 x 27 pixels.
    std::shared_ptr<const foundation::RgbaImage> image;
    std::string title;
    // The spinner for the spinner item.
    std::shared_ptr<foundation::View> customView;
    std::function<void()> action;
};

// The toolbar's description read from the interface file.
struct MPAdBrowserInterface
{
    std::vector<std::string> items;
    std::map<std::string, std::string> actions; // item name -> operation name
};
// Nothing, and `error` says why, when the text lacks an item or an action or
// names one not known.
std::optional<MPAdBrowserInterface> MPParseAdBrowserInterface(const std::string& text, std::string& error);

// The arrow images: one black triangle in a 27 x 27 RGBA bitmap.
foundation::RgbaImage MPAdBrowserBackArrowImage();
foundation::RgbaImage MPAdBrowserForwardArrowImage();

class MPAdBrowserController : public foundation::ViewController, public webview::WebViewDelegate
{
public:
    // Null (with an error line) when the interface file is missing or broken.
    static std::shared_ptr<MPAdBrowserController> initWithURLHTMLStringDelegate(
        std::string url, std::optional<std::string> HTMLString, std::weak_ptr<MPAdBrowserControllerDelegate> delegate);
    ~MPAdBrowserController() override;

    std::weak_ptr<MPAdBrowserControllerDelegate> delegate;

    // The toolbar's actions.
    void back();
    void forward();
    void refresh();
    void safari();
    void done();
    void dismissActionSheet();
    // The action sheet's answer: 0 is "Open in Safari".
    void actionSheetClickedButtonAtIndex(int index);

    void ViewWillAppear(bool animated) override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    bool PrefersStatusBarHidden() override { return true; }

    bool WebViewShouldStartLoad(webview::WebView& webView, const std::string& url, int navigationType,
                                const std::string& mainDocumentURL) override;
    void WebViewDidStartLoad(webview::WebView& webView) override;
    void WebViewDidFinishLoad(webview::WebView& webView) override;
    void WebViewDidFailLoad(webview::WebView& webView, int code, const std::string& description) override;

    const std::shared_ptr<webview::WebView>& webView() const { return m_WebView; }
    const std::vector<MPBarButtonItem>& toolbarItems() const { return m_Items; }
    // The item of that name ("back", "forward", "refresh", "safari", "done", "spinner").
    const MPBarButtonItem& item(const std::string& name) const;
    const std::shared_ptr<foundation::ActivityIndicator>& spinner() const { return m_Spinner; }
    const std::string& URL() const { return m_URL; }
    int webViewLoadCount() const { return m_WebViewLoadCount; }
    bool isActionSheetShown() const { return m_ActionSheet != 0; }

private:
    MPAdBrowserController(std::string url, std::optional<std::string> html,
                          std::weak_ptr<MPAdBrowserControllerDelegate> delegate);
    void buildInterface(const MPAdBrowserInterface& interface);
    MPBarButtonItem& mutableItem(const std::string& name);
    void updateHistoryButtons();
    void loadEnded();

    std::shared_ptr<webview::WebView> m_WebView;
    std::shared_ptr<foundation::ActivityIndicator> m_Spinner;
    std::vector<MPBarButtonItem> m_Items;
    std::string m_URL;
    std::optional<std::string> m_HTMLString;
    int32_t m_WebViewLoadCount = 0;
    std::shared_ptr<MPLogEvent> m_DwellEvent;
    bool m_HasAppeared = false;
    // The action sheet shown, or 0.
    foundation::AlertId m_ActionSheet = 0;
};
} // namespace adnexa
