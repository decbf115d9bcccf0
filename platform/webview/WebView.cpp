/*
 * Takes one page load at a time from the delegate's permission to its finish or failure. BeginLoad
 * gives a permitted load a number; a fetched body (through Arrived) and queued text then both come
 * to Show, which builds the tree, asks for iframes, runs scripts and reports. Handlers called on
 * the way may start another load or destroy the view, so the steps after them test the number and
 * a weak m_Self before touching members. Iframes are fetched beside this through a queue, with a
 * navigation number for each frame.
 */
#include "platform/webview/WebView.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Touch.h"
#include "platform/net/LoopConnection.h"
#include "platform/net/Url.h"
#include "platform/net/UrlLoadingTexts.h"

#include <cctype>

namespace webview
{
namespace
{
const char* const kBlankPage = "about:blank";
const char* const kCancelledDescription = "cancelled";

// "text/html ; charset=utf-8" gives "text/html": the parameters and the spaces before them go,
// because Show compares the whole string. A response without the header counts as HTML.
std::string MimeTypeOf(const net::Response& response)
{
    const std::string* type = response.headers.Find("Content-Type");
    if (type == nullptr)
        return "text/html";
    std::string mime = type->substr(0, type->find(';'));
    while (!mime.empty() && mime.back() == ' ')
        mime.pop_back();
    return mime;
}

net::Request PageRequest(const std::string& url)
{
    net::Request request;
    request.url = url;
    request.headers.Set("User-Agent", foundation::GetDeviceProfile().userAgent);
    request.handlesCookies = true;
    return request;
}

// An iframe source this refuses, such as "about:blank" or a command URL, opens no connection;
// NavigateChildFrame marks it loaded at once if the delegate permits it.
bool IsFetchable(const std::string& url)
{
    const std::optional<net::UrlParts> parts = net::ParseUrl(url);
    return parts && (parts->scheme == "http" || parts->scheme == "https");
}

// Writes form encoding byte by byte: "a b&c" becomes "a+b%26c", and a two-byte character such as
// C3 A9 becomes "%C3%A9".
std::string PercentEncoded(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text)
    {
        // std::isalnum is undefined for negative values, which a signed char gives for bytes from
        // 0x80 up; the shifts below need the unsigned value too.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~')
            encoded += c;
        else if (c == ' ')
            encoded += '+';
        else
        {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    return encoded;
}
} // namespace

// The view a later report is for, or none once it is gone. The lock is not
// kept while the report runs: a handler that lets the view go must see it
// gone at once (every weak reference expires), not when the report returns.
WebView* WebView::Find(const std::weak_ptr<WebView*>& self)
{
    const std::shared_ptr<WebView*> view = self.lock();
    return view ? *view : nullptr;
}

// Collects one fetched page and hands it to the view that is still there.
class WebView::PageFetch : public net::LoopConnectionDelegate
{
public:
    // Keeps the load's number beside the weak view, so that a view which has moved on to another
    // load ignores this fetch.
    PageFetch(std::weak_ptr<WebView*> view, uint64_t load) : m_View(std::move(view)), m_Load(load) {}

    void DidReceiveResponse(net::LoopConnection& connection, const net::Response& response) override
    {
        if (kPageBound.RefusesAnnounced(response))
            return FailTooLong(connection);
        m_MimeType = MimeTypeOf(response);
        m_Url = response.url;
        m_Body.clear();
    }
    void DidReceiveData(net::LoopConnection& connection, const uint8_t* bytes, size_t length) override
    {
        if (kPageBound.RefusesMore(m_Body.size(), length))
            return FailTooLong(connection);
        m_Body.append(reinterpret_cast<const char*>(bytes), length);
    }
    void DidFailWithError(net::LoopConnection&, const net::Error& error) override
    {
        if (WebView* view = Find(m_View))
            view->Fail(m_Load, error.code, error.description);
    }
    void DidFinishLoading(net::LoopConnection& connection) override
    {
        // The response's URL becomes the page's base and history entry; the requested one stands
        // in when the response named none.
        if (WebView* view = Find(m_View))
            view->Arrived(m_Load, m_Body, m_MimeType, m_Url.empty() ? connection.GetRequest().url : m_Url);
    }

private:
    // Ends through the same path as a failed transfer, so the view reports the start first if it
    // has not yet, then this error.
    void FailTooLong(net::LoopConnection& connection)
    {
        connection.Cancel();
        m_Body.clear();
        DidFailWithError(connection, {net::kUrlErrorDataLengthExceedsMaximum,
                                      net::LocalizedDescriptionForUrlError(net::kUrlErrorDataLengthExceedsMaximum)});
    }

    std::weak_ptr<WebView*> m_View;
    uint64_t m_Load;
    std::string m_MimeType = "text/html";
    std::string m_Url;
    std::string m_Body;
};

// Collects one iframe's body into the frame it belongs to, while that page shows.
class WebView::FrameFetch : public net::LoopConnectionDelegate
{
public:
    FrameFetch(std::weak_ptr<WebView*> view, uint64_t load, size_t frame, uint64_t navigation)
        : m_View(std::move(view)), m_Load(load), m_Frame(frame), m_Navigation(navigation)
    {
    }

    void DidReceiveResponse(net::LoopConnection& connection, const net::Response& response) override
    {
        m_Body.clear();
        if (kPageBound.RefusesAnnounced(response))
            Drop(connection);
    }
    void DidReceiveData(net::LoopConnection& connection, const uint8_t* bytes, size_t length) override
    {
        if (kPageBound.RefusesMore(m_Body.size(), length))
            return Drop(connection);
        m_Body.append(reinterpret_cast<const char*>(bytes), length);
    }
    void DidFailWithError(net::LoopConnection&, const net::Error&) override { Ended(); }
    void DidFinishLoading(net::LoopConnection&) override
    {
        if (WebView* view = Current())
        {
            // Looked up by index when the body is complete, since m_ChildFrames may have grown and
            // moved its elements during the fetch.
            ChildFrame& frame = view->m_ChildFrames[m_Frame];
            frame.html = std::move(m_Body);
            frame.loaded = true;
        }
        Ended();
    }

private:
    // The view while this fetch is still its frame's latest.
    WebView* Current() const
    {
        // Compares m_Load instead of calling IsCurrent, because iframes may still arrive after the
        // page has finished and m_Loading is off. The navigation number rejects a fetch whose
        // frame has since been sent elsewhere.
        WebView* view = Find(m_View);
        return view != nullptr && view->m_Load == m_Load && m_Frame < view->m_FrameNavigation.size() &&
                       view->m_FrameNavigation[m_Frame] == m_Navigation
                   ? view
                   : nullptr;
    }
    void Drop(net::LoopConnection& connection)
    {
        connection.Cancel();
        m_Body.clear();
        Ended();
    }
    void Ended()
    {
        if (WebView* view = Current())
            view->FrameFetchEnded(m_Frame);
    }

    std::weak_ptr<WebView*> m_View;
    uint64_t m_Load;
    size_t m_Frame;
    uint64_t m_Navigation;
    std::string m_Body;
};

WebView::WebView(foundation::Rect frame) : foundation::View(frame), m_Self(std::make_shared<WebView*>(this))
{
}

WebView::~WebView()
{
    // Goes first, so that anything running during the cancels below already finds no view through
    // its weak reference.
    m_Self.reset();
    if (m_Connection)
        m_Connection->Cancel();
    for (const std::shared_ptr<net::LoopConnection>& connection : m_FrameConnections)
    {
        if (connection)
            connection->Cancel();
    }
}

// A delegate may let the view go while it answers (an ad closing on its own
// command): then the answer is no.
bool WebView::MayNavigate(const std::string& url, int type, const std::string& mainDocumentURL)
{
    if (delegate == nullptr)
        return true;
    // Taken before the call: once the handler has destroyed the view, this local copy can still be
    // asked but the members cannot.
    const std::weak_ptr<WebView*> self = m_Self;
    const bool allowed = delegate->WebViewShouldStartLoad(*this, url, type, mainDocumentURL);
    return allowed && !self.expired();
}

// Queues work on a zero-delay timer of the current run loop. The work gets the view as an argument
// and must not capture `this`, since the view may be gone when the timer fires; the work is then
// dropped.
void WebView::Later(std::function<void(WebView&)> work)
{
    std::weak_ptr<WebView*> self = m_Self;
    foundation::RunLoop::Current().AddTimer(0.0, 0.0,
                                            [self, work = std::move(work)]
                                            {
                                                if (WebView* view = Find(self))
                                                    work(*view);
                                            });
}

uint64_t WebView::BeginLoad()
{
    // Must come before the flags are set: CancelLoad reads them to decide whether the old load's
    // delegate is owed a failure.
    CancelLoad();
    m_Loading = true;
    m_StartReported = false;
    // From here on, anything still carrying an earlier number fails IsCurrent.
    return ++m_Load;
}

void WebView::CancelLoad()
{
    if (m_Connection)
        m_Connection->Cancel();
    m_Connection.reset();
    // A load whose start went unreported ends silently, so the delegate never gets a cancellation
    // without a start. The report tests no load number, because it has to go out even though a
    // newer load is usually under way by then.
    if (m_Loading && m_StartReported)
    {
        Later(
            [](WebView& view)
            {
                if (view.delegate != nullptr)
                    view.delegate->WebViewDidFailLoad(view, kLoadCancelledError, kCancelledDescription);
            });
    }
    // Also stops a queued start report or a queued Show of this load, both of which ask IsCurrent.
    m_Loading = false;
}

void WebView::StopLoading()
{
    CancelLoad();
}

// The page or its failure may come before this turn; Show and Fail then report the start
// themselves, and m_StartReported keeps this one from repeating it.
void WebView::ReportStartLater(uint64_t load)
{
    Later(
        [load](WebView& view)
        {
            if (view.IsCurrent(load))
                view.ReportStartOnce();
        });
}

void WebView::ReportStartOnce()
{
    if (m_StartReported)
        return;
    // Set before the handler runs: a handler that starts another load clears the flag for that
    // load, and setting it afterwards would suppress the new load's start report.
    m_StartReported = true;
    if (delegate != nullptr)
        delegate->WebViewDidStartLoad(*this);
}

void WebView::LoadRequest(const std::string& url)
{
    Navigate({url}, kNavigationOther);
}

void WebView::Navigate(const UrlLoad& load, int type)
{
    if (MayNavigatePage(load.url, type))
        StartUrlLoad(load);
}

// Runs after permission was given, so refused URLs do not enter m_Requests. The history stays as
// it is until Arrived reads m_PendingUrlLoad; a failed or cancelled load therefore leaves it
// unchanged.
void WebView::StartUrlLoad(const UrlLoad& urlLoad)
{
    const uint64_t load = BeginLoad();
    m_PendingUrlLoad = urlLoad;
    m_Requests.push_back(urlLoad.url);
    ReportStartLater(load);
    m_Connection =
        net::LoopConnection::Start(PageRequest(urlLoad.url), std::make_shared<PageFetch>(m_Self, load));
}

void WebView::LoadHTMLString(const std::string& html, const std::string& baseURL)
{
    LoadData(html, "text/html", "UTF-8", baseURL);
}

void WebView::LoadData(const std::string& bytes, const std::string& mimeType, const std::string&,
                       const std::string& baseURL)
{
    // The delegate is asked about "about:blank" when there is no base URL, but the empty string
    // itself is stored; Show makes the same substitution for m_DocumentURL.
    if (MayNavigatePage(baseURL.empty() ? kBlankPage : baseURL, kNavigationOther))
        ShowTextLater(bytes, mimeType, baseURL);
}

// The text, type and base URL change at once, while m_Document and m_DocumentURL still describe
// the previous page until Show runs a turn later. Text pages add no history entry.
void WebView::ShowTextLater(const std::string& bytes, const std::string& mimeType, const std::string& baseURL)
{
    const uint64_t load = BeginLoad();
    m_HTML = bytes;
    m_MimeType = mimeType;
    m_BaseURL = baseURL;
    m_ShowsFetchedPage = false;
    Later(
        [load](WebView& view)
        {
            if (view.IsCurrent(load))
                view.Show(load);
        });
}

void WebView::Arrived(uint64_t load, const std::string& bytes, const std::string& mimeType,
                      const std::string& url)
{
    if (!IsCurrent(load))
        return;
    m_Connection.reset();
    m_HTML = bytes;
    m_MimeType = mimeType;
    m_BaseURL = url;
    m_ShowsFetchedPage = true;
    // A page from a URL is a new page for scripts too: nothing of the last one stays.
    m_Scripts.reset();
    // Back, forward and reload move to an existing entry and keep the others.
    if (m_PendingUrlLoad.historyIndex >= 0)
        m_HistoryIndex = m_PendingUrlLoad.historyIndex;
    else
    {
        // A new page drops the entries ahead of the current one: with A, B, C and index 1, page D
        // gives A, B, D and index 2. With no history the index is -1 and the size becomes 0.
        m_History.resize(static_cast<size_t>(m_HistoryIndex + 1));
        m_History.push_back({url, m_PendingUrlLoad.sentByForm});
        m_HistoryIndex = static_cast<int>(m_History.size()) - 1;
    }
    Show(load);
}

void WebView::Show(uint64_t load)
{
    // The start's handler may load something else or let the view go.
    const std::weak_ptr<WebView*> self = m_Self;
    // `self` is asked before IsCurrent below, because IsCurrent reads members of a view that may
    // no longer exist.
    ReportStartOnce();
    if (self.expired() || !IsCurrent(load))
        return;
    m_DocumentURL = m_BaseURL.empty() ? kBlankPage : m_BaseURL;
    // The frame vectors share one index and m_FrameOfIframe points into them, so they are emptied
    // together. The running count returns to zero with the connections it counted.
    for (const std::shared_ptr<net::LoopConnection>& connection : m_FrameConnections)
    {
        if (connection)
            connection->Cancel();
    }
    m_FrameConnections.clear();
    m_ChildFrames.clear();
    m_FrameOfIframe.clear();
    m_FrameNavigation.clear();
    m_FramesWaiting.clear();
    m_FrameFetchesRunning = 0;
    const bool html = m_MimeType == "text/html";
    // Other types get a tree built from empty text, so m_Document is set after any page has been
    // shown.
    m_Document = std::make_unique<HtmlDocument>(html ? std::string_view(m_HTML) : std::string_view());
    // An engine left from earlier text pages keeps its globals but must let go of the old tree's
    // elements. Without an engine there is nothing to tell; Scripts creates one when needed.
    if (m_Scripts)
        m_Scripts->DocumentChanged();
    if (html)
    {
        AskForChildFrames(load);
        if (self.expired() || !IsCurrent(load))
            return;
        // Asked after each script, so the remaining ones are skipped once this load has been
        // cancelled or replaced.
        const auto wanted = [this, load] { return IsCurrent(load); };
        Scripts().RunPageScripts(m_Document->InlineScripts(), wanted);
        if (!IsCurrent(load))
            return;
        Scripts().DispatchLoadEvents();
        if (!IsCurrent(load))
            return;
    }
    // Cleared before the handler runs, so that it sees a finished load and may begin another
    // without this line ending it. No member is touched after the call, as the handler may destroy
    // the view.
    m_Loading = false;
    if (delegate != nullptr)
        delegate->WebViewDidFinishLoad(*this);
}

void WebView::AskForChildFrames(uint64_t load)
{
    // An iframe without a "src" gets no ChildFrame until a script sets one. The first false answer
    // ends the walk, since the tree being walked may belong to a replaced page or a destroyed
    // view.
    for (const ElementIndex iframe : m_Document->AllByTag("iframe"))
    {
        const std::string* source = m_Document->Attribute(iframe, "src");
        if (source != nullptr && !NavigateChildFrame(iframe, Resolve(*source), load))
            return;
    }
}

// Serves both the page's own iframes and later changes by script. The second kind may come after
// the page finished, so the load number is compared directly, without m_Loading. A refusal by the
// delegate still answers true and is recorded in the frame, because false is kept for a page that
// is over.
bool WebView::NavigateChildFrame(ElementIndex iframe, const std::string& url, uint64_t load)
{
    const std::weak_ptr<WebView*> self = m_Self;
    const bool permitted = MayNavigate(url, kNavigationOther, m_DocumentURL);
    if (self.expired() || load != m_Load)
        return false;
    // Found by its element, not by a search: a page of many iframes costs one pass.
    const auto [frame, added] = m_FrameOfIframe.try_emplace(iframe, m_ChildFrames.size());
    // A new frame takes the next index, and the three vectors grow together to keep that index
    // valid in each; a known iframe reuses its place.
    const size_t index = frame->second;
    if (added)
    {
        m_ChildFrames.push_back({iframe});
        m_FrameConnections.emplace_back();
        m_FrameNavigation.push_back(0);
    }
    // A frame going elsewhere drops what it was fetching.
    if (m_FrameConnections[index])
    {
        m_FrameConnections[index]->Cancel();
        m_FrameConnections[index].reset();
        --m_FrameFetchesRunning;
    }
    // A refused source is neither permitted nor loaded; a permitted one that needs no fetch is
    // loaded at once with an empty body; an http or https one stays unloaded until FrameFetch
    // delivers.
    m_ChildFrames[index] = {iframe, url, permitted, permitted && !IsFetchable(url), ""};
    // The counter belongs to the view and is not reset by Show, so a number is not reused when the
    // next page's frames take the same indices.
    const uint64_t navigation = ++m_FrameNavigations;
    m_FrameNavigation[index] = navigation;
    if (permitted && IsFetchable(url))
    {
        m_FramesWaiting.push_back({index, navigation});
        StartWaitingFrameFetches();
    }
    return true;
}

// A page of thousands of iframes must not open thousands of connections at
// once (each a socket: the game's own requests would find none left), so
// they are fetched a few at a time, in the order they were asked for.
void WebView::StartWaitingFrameFetches()
{
    // With ten iframes, six fetches start and four wait; each fetch that ends lets FrameFetchEnded
    // start the next.
    while (m_FrameFetchesRunning < kConcurrentFrameFetches && !m_FramesWaiting.empty())
    {
        // The queue holds no URL: it is read from m_ChildFrames when the fetch starts. An outdated
        // entry would therefore fetch the newer URL a second time if its number were not checked.
        const auto [index, navigation] = m_FramesWaiting.front();
        m_FramesWaiting.pop_front();
        // A frame sent elsewhere since it was queued waits under its newer navigation.
        if (m_FrameNavigation[index] != navigation)
            continue;
        ++m_FrameFetchesRunning;
        m_FrameConnections[index] = net::LoopConnection::Start(
            PageRequest(m_ChildFrames[index].url), std::make_shared<FrameFetch>(m_Self, m_Load, index, navigation));
    }
}

void WebView::FrameFetchEnded(size_t frame)
{
    // An empty connection means that the place was already given back; counting it down again
    // would let too many fetches run.
    if (!m_FrameConnections[frame])
        return;
    m_FrameConnections[frame].reset();
    --m_FrameFetchesRunning;
    StartWaitingFrameFetches();
}

// Expects the element to have its "src" already, as the value is read without a null test. It is
// resolved now, against the page the script ran in; the load number keeps the navigation from
// touching the frames of a later page.
void WebView::FrameSourceChanged(ElementIndex iframe)
{
    const std::string* source = m_Document->Attribute(iframe, "src");
    Later([iframe, url = Resolve(*source), load = m_Load](WebView& view)
          { view.NavigateChildFrame(iframe, url, load); });
}

void WebView::Fail(uint64_t load, int code, const std::string& description)
{
    if (!IsCurrent(load))
        return;
    const std::weak_ptr<WebView*> self = m_Self;
    // The failure may come before the queued start report, and the delegate should hear of the
    // start first.
    ReportStartOnce();
    if (self.expired() || !IsCurrent(load))
        return;
    // Dropped after the check, because a start handler that began another load has put that load's
    // connection here. The page shown before and its history stay.
    m_Connection.reset();
    m_Loading = false;
    if (delegate != nullptr)
        delegate->WebViewDidFailLoad(*this, code, description);
}

void WebView::FinishLoad()
{
    // With m_Loading off, IsCurrent turns away whatever this load still had to deliver, such as
    // its queued start or its page.
    m_Loading = false;
    if (delegate != nullptr)
        delegate->WebViewDidFinishLoad(*this);
}

void WebView::FailLoad(const std::string& description)
{
    // Unlike CancelLoad this queues no cancellation report; the delegate hears one failure,
    // directly and with the given description.
    if (m_Connection)
        m_Connection->Cancel();
    m_Connection.reset();
    m_Loading = false;
    if (delegate != nullptr)
        delegate->WebViewDidFailLoad(*this, net::kUrlErrorUnknown, description);
}

void WebView::GoBack()
{
    // The index moves when the page arrives, not here: with A, B, C and index 2, this loads B with
    // historyIndex 1, and a failure leaves the view at C.
    if (CanGoBack())
        Navigate({m_History[m_HistoryIndex - 1].url, m_HistoryIndex - 1}, kNavigationBackForward);
}

void WebView::GoForward()
{
    if (CanGoForward())
        Navigate({m_History[m_HistoryIndex + 1].url, m_HistoryIndex + 1}, kNavigationBackForward);
}

void WebView::Reload()
{
    // Text has no URL to fetch again, so the kept text is shown once more. This is also the path
    // before any page was loaded, with empty text and "about:blank".
    if (!m_ShowsFetchedPage)
    {
        // Copies are passed because ShowTextLater assigns these same members from its parameters.
        if (MayNavigatePage(m_DocumentURL, kNavigationReload))
            ShowTextLater(std::string(m_HTML), std::string(m_MimeType), std::string(m_BaseURL));
        return;
    }
    // m_ShowsFetchedPage is set only in Arrived, which also leaves a valid history index, so this
    // lookup has an entry to find.
    const HistoryEntry& entry = m_History[m_HistoryIndex];
    Navigate({entry.url, m_HistoryIndex, entry.sentByForm},
             entry.sentByForm ? kNavigationFormResubmitted : kNavigationReload);
}

// An absolute URL goes on as the page wrote it: a command URL such as
// "mraid://close?x=1" must reach the delegate unchanged, not normalised.
std::string WebView::Resolve(const std::string& reference) const
{
    const size_t colon = reference.find(':');
    const size_t schemeEnd =
        reference.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
    if (colon != std::string::npos && colon > 0 && schemeEnd == colon &&
        std::isalpha(static_cast<unsigned char>(reference[0])))
        return reference;
    // A reference that cannot be resolved goes on as written, so the delegate is still asked about
    // it.
    return net::ResolveUrl(m_DocumentURL, reference).value_or(reference);
}

void WebView::NavigateFromScript(const std::string& url)
{
    // Resolved before the delay, against the page whose script asked; m_DocumentURL may name
    // another page a turn later.
    Later([resolved = Resolve(url)](WebView& view) { view.Navigate({resolved}, kNavigationOther); });
}

void WebView::ReloadFromScript()
{
    Later([](WebView& view) { view.Reload(); });
}

void WebView::TouchesEnded(const std::vector<foundation::Touch*>&, const foundation::TouchEvent&)
{
    // The flag is how TouchCentre learns that the touch's end was delivered to this view.
    m_TouchEnded = true;
}

// Answers whether the touch ended in the view (no recogniser took it).
bool WebView::TouchCentre()
{
    foundation::Touch touch;
    touch.view = this;
    touch.location = {GetBounds().width / 2, GetBounds().height / 2};
    touch.previousLocation = touch.location;
    touch.timestamp = foundation::GetClockTime();
    const std::weak_ptr<WebView*> self = m_Self;
    m_TouchEnded = false;
    foundation::SendTouchEvent({{&touch}, {&touch}});
    // A handler of the touch's start may have destroyed the view; touch.view would then dangle in
    // the second event.
    if (self.expired())
        return false;
    touch.phase = foundation::kTouchPhaseEnded;
    foundation::SendTouchEvent({{&touch}, {&touch}});
    // The expiry test comes first, so m_TouchEnded is not read from a destroyed view.
    return !self.expired() && m_TouchEnded;
}

bool WebView::Tap(const std::string& selector)
{
    if (!m_Document || m_Document->QuerySelector(selector) == kNoElement)
        return false;
    const bool touched = TouchCentre();
    // What the touch's handlers did may have changed the page or let the view go.
    if (!touched || !m_Document)
        return true;
    // Searched again because the touch's handlers may have replaced the tree, and an index from
    // the old one could name a different element.
    const ElementIndex element = m_Document->QuerySelector(selector);
    if (element == kNoElement)
        return true;
    const std::optional<std::string> link = Scripts().DispatchTap(element);
    if (link)
        Later([resolved = Resolve(*link)](WebView& view)
              { view.Navigate({resolved}, kNavigationLinkClicked); });
    else
        SubmitForm(element);
    return true;
}

// A submit control's form goes to its action (the page's URL when it has
// none) with its named inputs in the query, a turn later.
void WebView::SubmitForm(ElementIndex control)
{
    const std::string& tag = m_Document->TagName(control);
    const std::string* type = m_Document->Attribute(control, "type");
    // A button submits when it has no type; an input needs the type "submit" or "image".
    const bool submits = (tag == "button" && (type == nullptr || *type == "submit")) ||
                         (tag == "input" && type != nullptr && (*type == "submit" || *type == "image"));
    if (!submits)
        return;
    ElementIndex form = kNoElement;
    for (const ElementIndex ancestor : m_Document->Ancestry(control))
    {
        if (m_Document->TagName(ancestor) == "form")
        {
            form = ancestor;
            break;
        }
    }
    if (form == kNoElement)
        return;
    // A parent starts before its children, so one pass in document order
    // marks what the form holds: a walk up from each input would cost the
    // form's depth once per input.
    std::vector<bool> inForm(m_Document->ElementCount(), false);
    // Starts just after the form, as nothing before it can be inside. With the form at 4, parents
    // 4, 5 and 2 for elements 5, 6 and 7 mark 5 and 6 and leave 7 out, and so also 7's children.
    for (auto at = static_cast<ElementIndex>(form + 1); at < static_cast<ElementIndex>(inForm.size()); ++at)
    {
        const ElementIndex parent = m_Document->Parent(at);
        inForm[at] = parent == form || (parent > form && inForm[parent]);
    }
    // Inputs "q" with "a b" and "lang" with "en" give "q=a+b&lang=en". One without a value is sent
    // as "name=", and one without a name is left out.
    std::string query;
    for (const ElementIndex input : m_Document->AllByTag("input"))
    {
        const std::string* name = m_Document->Attribute(input, "name");
        if (name == nullptr || name->empty() || !inForm[input])
            continue;
        const std::string* value = m_Document->Attribute(input, "value");
        query +=
            (query.empty() ? "" : "&") + PercentEncoded(*name) + "=" + PercentEncoded(value ? *value : "");
    }
    const std::string* action = m_Document->Attribute(form, "action");
    std::string url = Resolve(action != nullptr && !action->empty() ? *action : m_DocumentURL);
    // The form's query replaces whatever the action carried: "/find?x=1#top" becomes
    // "/find?q=a+b". The fragment has to go before the query is appended, or the query would end
    // up inside it.
    url = url.substr(0, url.find('#'));
    url = url.substr(0, url.find('?')) + "?" + query;
    // -1 asks for a new history entry, and the form mark makes a later Reload ask as a form
    // resubmission.
    Later([url](WebView& view) { view.Navigate({url, -1, true}, kNavigationFormSubmitted); });
}

// Creates the engine on first use, also before any page, which lets a script evaluated early be
// seen by text loaded afterwards. Arrived discards it, so the next call starts with fresh globals.
PageScripts& WebView::Scripts()
{
    if (!m_Scripts)
    {
        // PageHost is a private base, so the conversion has to happen in a member;
        // std::make_unique could not do it.
        PageHost& host = *this;
        m_Scripts = std::make_unique<PageScripts>(foundation::GetDeviceProfile().userAgent, host);
    }
    return *m_Scripts;
}

std::string WebView::EvaluateScript(const std::string& script)
{
    return Scripts().Evaluate(script).value_or("");
}
} // namespace webview
