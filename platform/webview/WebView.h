#pragma once
// Stands in for UIKit's web view (UIWebView): a view that loads URL requests
// and HTML text and tells its delegate how loading went. Pages are not
// fetched or drawn: the view records what it was asked to show, and the
// outcome of a load is reported through FinishLoad or FailLoad (by tests, and
// later by whatever fetches pages).

#include "platform/foundation/ViewTree.h"

#include <string>
#include <vector>

namespace webview
{
class WebView;

class WebViewDelegate
{
public:
    virtual ~WebViewDelegate() = default;
    virtual void WebViewDidStartLoad(WebView&) {}
    virtual void WebViewDidFinishLoad(WebView&) {}
    // `description` is the error's localized description.
    virtual void WebViewDidFailLoad(WebView&, const std::string& /*description*/) {}
};

class WebView : public foundation::View
{
public:
    using foundation::View::View;

    // Starts loading the URL: the request is recorded and the delegate hears
    // that loading started.
    void LoadRequest(const std::string& url);
    // Shows the HTML text; an empty base URL resolves nothing.
    void LoadHTMLString(const std::string& html, const std::string& baseURL);

    // The end of the current load.
    void FinishLoad();
    void FailLoad(const std::string& description);

    // Runs a script in the page and gives its result as text. No script
    // engine runs pages yet: "navigator.userAgent" gives the device profile's
    // user agent, every other script "".
    std::string EvaluateScript(const std::string& script) const;

    const std::vector<std::string>& GetRequests() const { return m_Requests; }
    // The HTML shown last; empty when none was given.
    const std::string& GetHTML() const { return m_HTML; }

    WebViewDelegate* delegate = nullptr;
    bool scalesPageToFit = false;
    // RGBA, 0 to 1.
    float backgroundColor[4] = {0, 0, 0, 0};

private:
    std::vector<std::string> m_Requests;
    std::string m_HTML;
};
} // namespace webview
