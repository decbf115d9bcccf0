#pragma once
// Stands in for UIKit's web view (UIWebView): a view that loads URL requests,
// HTML text and data, asks its delegate before every navigation, runs the
// page's scripts over its element tree and tells its delegate how loading
// went. Pages are not laid out or drawn: the view records what it was asked
// to show.
//
// A request is fetched through platform/net on the run loop of the thread
// that loaded it (the main thread). Whatever the server answers, 404 pages
// included, is shown; only a transfer that fails is a failed load. Text and
// data are shown a turn later. Either way the delegate hears of the start on
// a later turn, never inside the load call, then of the finish (after the
// page's iframes were asked for, its inline scripts ran and its load events
// went out) or the failure. A newer load or StopLoading cancels the load
// under way: one whose start was reported fails with kLoadCancelledError a
// turn later, one whose start was not reported ends unheard. A view that is
// gone reports nothing.
//
// Scripts run in one global per view (PageScripts.h), kept while pages come
// from text (a script evaluated before loading HTML sees that page) and
// replaced when a page fetched from a URL arrives. A navigation a script asks
// for happens a turn later, through the delegate like any other.
//
// The pages fetched from URLs make the history; going back or forward loads
// the entry again. Main thread only.

#include "platform/foundation/ViewTree.h"
#include "platform/net/BodyLengthBound.h"
#include "platform/webview/PageScripts.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace net
{
class LoopConnection;
}

namespace webview
{
class WebView;

// The platform's navigation types, as the delegate's question carries them.
enum NavigationType : int
{
    kNavigationLinkClicked = 0,
    kNavigationFormSubmitted = 1,
    kNavigationBackForward = 2,
    kNavigationReload = 3,
    kNavigationFormResubmitted = 4,
    kNavigationOther = 5,
};

// The URL-loading error of a load cancelled by a newer one or StopLoading.
inline constexpr int kLoadCancelledError = -999;

// The iframes of a page fetched at once; the others wait their turn.
inline constexpr size_t kConcurrentFrameFetches = 6;

// The longest page or iframe body fetched: a page is shown, never
// downloaded, so a longer one, announced or as it arrives, fails its load
// with kUrlErrorDataLengthExceedsMaximum (an iframe's stays unloaded) rather
// than fill the game's memory.
inline constexpr size_t kMaximumPageLength = size_t{8} << 20;
inline constexpr net::BodyLengthBound kPageBound{kMaximumPageLength};

class WebViewDelegate
{
public:
    virtual ~WebViewDelegate() = default;
    // Before every navigation: the URL of a request, the base URL of text or
    // data ("about:blank" when it has none), an iframe's source. The main
    // document URL is the URL itself for a navigation of the whole page and
    // the page's URL for an iframe. False stops it.
    virtual bool WebViewShouldStartLoad(WebView&, const std::string& /*url*/, int /*navigationType*/,
                                        const std::string& /*mainDocumentURL*/)
    {
        return true;
    }
    virtual void WebViewDidStartLoad(WebView&) {}
    virtual void WebViewDidFinishLoad(WebView&) {}
    // `code` is a URL-loading error code; `description` its localized description.
    virtual void WebViewDidFailLoad(WebView&, int /*code*/, const std::string& /*description*/) {}
};

// An iframe of the page shown: its element, its resolved source and, once a
// permitted http or https source has been fetched, its body (child frames run
// no scripts). A script setting the iframe's "src" navigates it again.
struct ChildFrame
{
    ElementIndex element = kNoElement;
    std::string url;
    bool permitted = false;
    bool loaded = false;
    std::string html;
};

class WebView : public foundation::View, private PageHost
{
public:
    explicit WebView(foundation::Rect frame = {});
    ~WebView() override;

    void LoadRequest(const std::string& url);
    // Shows the HTML text; an empty base URL resolves nothing.
    void LoadHTMLString(const std::string& html, const std::string& baseURL);
    // Shows the bytes as `mimeType` in the named text encoding; only
    // "text/html" builds elements and runs scripts.
    void LoadData(const std::string& bytes, const std::string& mimeType, const std::string& encodingName,
                  const std::string& baseURL);
    // Cancels the load under way.
    void StopLoading();
    bool IsLoading() const { return m_Loading; }

    bool CanGoBack() const { return m_HistoryIndex > 0; }
    bool CanGoForward() const { return m_HistoryIndex + 1 < static_cast<int>(m_History.size()); }
    void GoBack();
    void GoForward();
    // Loads the page shown again (a page that a form sent is sent again).
    void Reload();

    // Reports the end of the current load at once, as if the page had come;
    // for tests that drive a view no server feeds.
    void FinishLoad();
    void FailLoad(const std::string& description);

    // Runs a script in the page and gives its result as text: "" when it
    // fails, for undefined and for null.
    std::string EvaluateScript(const std::string& script);

    // The test hook "tap #id": a touch goes down and up at the view's centre
    // through the view tree's touch delivery, so the view's recognisers see
    // it first; unless one of them took the touch from the view, the element
    // matching the selector then gets a user's click. A link it follows is a
    // link-clicked navigation a turn later, a submit control's form a
    // form-submitted one. False when nothing matches.
    bool Tap(const std::string& selector);

    // The URLs of the requests started, in order.
    const std::vector<std::string>& GetRequests() const { return m_Requests; }
    // The page shown last (the HTML text, the data or the fetched body);
    // empty when none was given.
    const std::string& GetHTML() const { return m_HTML; }
    const std::string& GetMimeType() const { return m_MimeType; }
    const std::string& GetBaseURL() const { return m_BaseURL; }
    // The URL of the page shown: the fetched page's, else the base URL of
    // the text, else "about:blank".
    const std::string& GetMainDocumentURL() const { return m_DocumentURL; }
    const std::vector<ChildFrame>& GetChildFrames() const { return m_ChildFrames; }

    WebViewDelegate* delegate = nullptr;
    bool scalesPageToFit = false;
    bool userInteractionEnabled = true;
    // The page's scroll view: whether it scrolls, and bounces at its ends.
    bool scrollViewScrollEnabled = true;
    bool scrollViewBounces = true;

    // The page hears of a touch that ends here; one a recogniser took (its
    // touches cancelled in the view) reaches no element.
    void TouchesEnded(const std::vector<foundation::Touch*>& touches,
                      const foundation::TouchEvent& event) override;

private:
    class PageFetch;
    class FrameFetch;
    struct HistoryEntry
    {
        std::string url;
        bool sentByForm = false;
    };
    // A URL load: where it goes in the history when it arrives.
    struct UrlLoad
    {
        std::string url;
        int historyIndex = -1; // -1: a new entry after the current one
        bool sentByForm = false;
    };

    static WebView* Find(const std::weak_ptr<WebView*>& self);
    bool MayNavigate(const std::string& url, int type, const std::string& mainDocumentURL);
    bool MayNavigatePage(const std::string& url, int type) { return MayNavigate(url, type, url); }
    void Navigate(const UrlLoad& load, int type);
    void StartUrlLoad(const UrlLoad& load);
    void ShowTextLater(const std::string& bytes, const std::string& mimeType, const std::string& baseURL);
    // Starts a new load, cancelling the one under way; answers its number.
    uint64_t BeginLoad();
    void CancelLoad();
    bool IsCurrent(uint64_t load) const { return m_Loading && load == m_Load; }
    void ReportStartLater(uint64_t load);
    void ReportStartOnce();
    void Arrived(uint64_t load, const std::string& bytes, const std::string& mimeType,
                 const std::string& url);
    void Show(uint64_t load);
    void AskForChildFrames(uint64_t load);
    // Answers false when the page's load is over or the view went away.
    bool NavigateChildFrame(ElementIndex iframe, const std::string& url, uint64_t load);
    void StartWaitingFrameFetches();
    // A frame's fetch finished, failed or was dropped: the next waiting one starts.
    void FrameFetchEnded(size_t frame);
    void Fail(uint64_t load, int code, const std::string& description);
    void Later(std::function<void(WebView&)> work);
    std::string Resolve(const std::string& reference) const;
    void SubmitForm(ElementIndex control);
    bool TouchCentre();
    PageScripts& Scripts();

    // PageHost
    HtmlDocument* Document() override { return m_Document.get(); }
    std::string DocumentURL() override { return m_DocumentURL; }
    void NavigateFromScript(const std::string& url) override;
    void ReloadFromScript() override;
    void FrameSourceChanged(ElementIndex iframe) override;

    std::vector<std::string> m_Requests;
    std::string m_HTML;
    std::string m_MimeType;
    std::string m_BaseURL;
    std::string m_DocumentURL = "about:blank";
    bool m_ShowsFetchedPage = false;
    std::unique_ptr<HtmlDocument> m_Document;
    std::vector<ChildFrame> m_ChildFrames;
    std::unordered_map<ElementIndex, size_t> m_FrameOfIframe;
    // Each frame's latest navigation; a fetch of an earlier one is stale.
    std::vector<uint64_t> m_FrameNavigation;
    uint64_t m_FrameNavigations = 0;
    std::deque<std::pair<size_t, uint64_t>> m_FramesWaiting; // frame, navigation
    size_t m_FrameFetchesRunning = 0;
    std::vector<std::shared_ptr<net::LoopConnection>> m_FrameConnections;
    std::vector<HistoryEntry> m_History;
    int m_HistoryIndex = -1;
    UrlLoad m_PendingUrlLoad;
    std::unique_ptr<PageScripts> m_Scripts;
    std::shared_ptr<net::LoopConnection> m_Connection;
    // Reports a turn later hold this weakly: once the view is gone they do nothing.
    std::shared_ptr<WebView*> m_Self;
    uint64_t m_Load = 0;
    bool m_Loading = false;
    bool m_StartReported = false;
    bool m_TouchEnded = false;
};
} // namespace webview
