#pragma once
// Stands in for UIKit's web view (UIWebView): a view that loads URL requests,
// HTML text and data, asks its delegate before every navigation, runs the
// page's scripts and tells its delegate how loading went. Pages are not
// drawn: the view records what it was asked to show.
//
// A request is fetched through platform/net on the run loop of the thread
// that loaded it (the main thread). Whatever the server answers, 404 pages
// included, is shown; only a transfer that fails is a failed load. Text and
// data are shown at once. Either way the delegate hears of the start on a
// later turn, never inside the load call, then of the finish (after the
// page's inline scripts ran) or the failure. A newer load or StopLoading
// drops every report of an older one, and a view that is gone reports
// nothing.
//
// Every page, and the empty page before the first, gets a script heap of its
// own (PageScripts.h); a navigation a script asks for happens a turn later,
// through the delegate like any other. Main thread only.

#include "platform/foundation/ViewTree.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace net
{
class LoopConnection;
}

namespace webview
{
class PageScripts;
class WebView;

class WebViewDelegate
{
public:
    virtual ~WebViewDelegate() = default;
    // Before every navigation: the URL of a request, the base URL of text or
    // data ("about:blank" when it has none). False stops it.
    virtual bool WebViewShouldStartLoad(WebView&, const std::string& /*url*/) { return true; }
    virtual void WebViewDidStartLoad(WebView&) {}
    virtual void WebViewDidFinishLoad(WebView&) {}
    // `description` is the error's localized description.
    virtual void WebViewDidFailLoad(WebView&, const std::string& /*description*/) {}
};

class WebView : public foundation::View
{
public:
    explicit WebView(foundation::Rect frame = {});
    ~WebView() override;

    void LoadRequest(const std::string& url);
    // Shows the HTML text; an empty base URL resolves nothing.
    void LoadHTMLString(const std::string& html, const std::string& baseURL);
    // Shows the bytes as `mimeType` in the named text encoding; only
    // "text/html" runs scripts.
    void LoadData(const std::string& bytes, const std::string& mimeType, const std::string& encodingName,
                  const std::string& baseURL);
    // Drops the load under way and its reports.
    void StopLoading();
    bool IsLoading() const { return m_Loading; }

    // Reports the end of the current load at once, as if the page had come;
    // for tests that drive a view no server feeds.
    void FinishLoad();
    void FailLoad(const std::string& description);

    // Runs a script in the page and gives its result as text: "" when it
    // fails, for undefined and for null.
    std::string EvaluateScript(const std::string& script);

    // The URLs of the requests started, in order.
    const std::vector<std::string>& GetRequests() const { return m_Requests; }
    // The page shown last (the HTML text, the data or the fetched body);
    // empty when none was given.
    const std::string& GetHTML() const { return m_HTML; }
    const std::string& GetMimeType() const { return m_MimeType; }
    const std::string& GetBaseURL() const { return m_BaseURL; }

    WebViewDelegate* delegate = nullptr;
    bool scalesPageToFit = false;
    bool userInteractionEnabled = true;
    bool scrollViewBounces = true;

private:
    class PageFetch;

    bool MayNavigate(const std::string& url);
    // Starts a new load: older reports are dropped; answers its number.
    uint64_t BeginLoad();
    bool IsCurrent(uint64_t load) const { return m_Loading && load == m_Load; }
    void ReportStartLater(uint64_t load);
    void ReportStartOnce();
    void Show(const std::string& bytes, const std::string& mimeType, const std::string& baseURL);
    void Finish(uint64_t load, const std::string& bytes, const std::string& mimeType, const std::string& url);
    void Fail(uint64_t load, const std::string& description);
    PageScripts& Scripts();
    void NavigateLater(const std::string& url);

    std::vector<std::string> m_Requests;
    std::string m_HTML;
    std::string m_MimeType;
    std::string m_BaseURL;
    std::unique_ptr<PageScripts> m_Scripts;
    std::shared_ptr<net::LoopConnection> m_Connection;
    // Reports a turn later hold this weakly: once the view is gone they do nothing.
    std::shared_ptr<WebView*> m_Self;
    uint64_t m_Load = 0;
    bool m_Loading = false;
    bool m_StartReported = false;
};
} // namespace webview
