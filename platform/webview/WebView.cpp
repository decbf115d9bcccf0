#include "platform/webview/WebView.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/LoopConnection.h"
#include "platform/webview/PageScripts.h"

namespace webview
{
namespace
{
const char* const kBlankPage = "about:blank";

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
} // namespace

// Collects one fetched page and hands it to the view that is still there.
class WebView::PageFetch : public net::LoopConnectionDelegate
{
public:
    PageFetch(std::weak_ptr<WebView*> view, uint64_t load) : m_View(std::move(view)), m_Load(load) {}

    void DidReceiveResponse(net::LoopConnection&, const net::Response& response) override
    {
        m_MimeType = MimeTypeOf(response);
        m_Url = response.url;
        m_Body.clear();
    }
    void DidReceiveData(net::LoopConnection&, const uint8_t* bytes, size_t length) override
    {
        m_Body.append(reinterpret_cast<const char*>(bytes), length);
    }
    void DidFailWithError(net::LoopConnection&, const net::Error& error) override
    {
        if (const std::shared_ptr<WebView*> view = m_View.lock())
            (*view)->Fail(m_Load, error.description);
    }
    void DidFinishLoading(net::LoopConnection& connection) override
    {
        if (const std::shared_ptr<WebView*> view = m_View.lock())
            (*view)->Finish(m_Load, m_Body, m_MimeType, m_Url.empty() ? connection.GetRequest().url : m_Url);
    }

private:
    std::weak_ptr<WebView*> m_View;
    uint64_t m_Load;
    std::string m_MimeType = "text/html";
    std::string m_Url;
    std::string m_Body;
};

WebView::WebView(foundation::Rect frame) : foundation::View(frame), m_Self(std::make_shared<WebView*>(this)) {}

WebView::~WebView()
{
    m_Self.reset();
    if (m_Connection)
        m_Connection->Cancel();
}

bool WebView::MayNavigate(const std::string& url)
{
    return delegate == nullptr || delegate->WebViewShouldStartLoad(*this, url);
}

uint64_t WebView::BeginLoad()
{
    StopLoading();
    m_Loading = true;
    m_StartReported = false;
    return ++m_Load;
}

void WebView::StopLoading()
{
    if (m_Connection)
        m_Connection->Cancel();
    m_Connection.reset();
    m_Loading = false;
}

void WebView::ReportStartLater(uint64_t load)
{
    std::weak_ptr<WebView*> self = m_Self;
    foundation::RunLoop::Current().AddTimer(0.0, 0.0,
                                            [self, load]
                                            {
                                                if (const std::shared_ptr<WebView*> view = self.lock())
                                                {
                                                    if ((*view)->IsCurrent(load))
                                                        (*view)->ReportStartOnce();
                                                }
                                            });
}

void WebView::ReportStartOnce()
{
    if (m_StartReported)
        return;
    m_StartReported = true;
    if (delegate != nullptr)
        delegate->WebViewDidStartLoad(*this);
}

void WebView::LoadRequest(const std::string& url)
{
    if (!MayNavigate(url))
        return;
    const uint64_t load = BeginLoad();
    m_Requests.push_back(url);
    ReportStartLater(load);
    net::Request request;
    request.url = url;
    request.headers.Set("User-Agent", foundation::GetDeviceProfile().userAgent);
    request.handlesCookies = true;
    m_Connection = net::LoopConnection::Start(request, std::make_shared<PageFetch>(m_Self, load));
}

void WebView::LoadHTMLString(const std::string& html, const std::string& baseURL)
{
    LoadData(html, "text/html", "UTF-8", baseURL);
}

void WebView::LoadData(const std::string& bytes, const std::string& mimeType, const std::string&,
                       const std::string& baseURL)
{
    if (!MayNavigate(baseURL.empty() ? kBlankPage : baseURL))
        return;
    const uint64_t load = BeginLoad();
    m_HTML = bytes;
    m_MimeType = mimeType;
    m_BaseURL = baseURL;
    m_Scripts.reset();
    std::weak_ptr<WebView*> self = m_Self;
    foundation::RunLoop::Current().AddTimer(0.0, 0.0,
                                            [self, load]
                                            {
                                                const std::shared_ptr<WebView*> view = self.lock();
                                                if (!view || !(*view)->IsCurrent(load))
                                                    return;
                                                WebView& shown = **view;
                                                shown.Finish(load, shown.m_HTML, shown.m_MimeType,
                                                             shown.m_BaseURL);
                                            });
}

void WebView::Show(const std::string& bytes, const std::string& mimeType, const std::string& baseURL)
{
    m_HTML = bytes;
    m_MimeType = mimeType;
    m_BaseURL = baseURL;
    m_Scripts.reset();
}

void WebView::Finish(uint64_t load, const std::string& bytes, const std::string& mimeType, const std::string& url)
{
    if (!IsCurrent(load))
        return;
    // The start's handler may have loaded something else or let the view go.
    const std::weak_ptr<WebView*> self = m_Self;
    ReportStartOnce();
    if (self.expired() || !IsCurrent(load))
        return;
    m_Connection.reset();
    if (&bytes != &m_HTML)
        Show(bytes, mimeType, url);
    if (m_MimeType == "text/html")
    {
        Scripts().RunPageScripts(PageScripts::InlineScripts(m_HTML), [this, load] { return IsCurrent(load); });
        if (!IsCurrent(load))
            return;
    }
    m_Loading = false;
    if (delegate != nullptr)
        delegate->WebViewDidFinishLoad(*this);
}

void WebView::Fail(uint64_t load, const std::string& description)
{
    if (!IsCurrent(load))
        return;
    const std::weak_ptr<WebView*> self = m_Self;
    ReportStartOnce();
    if (self.expired() || !IsCurrent(load))
        return;
    m_Connection.reset();
    m_Loading = false;
    if (delegate != nullptr)
        delegate->WebViewDidFailLoad(*this, description);
}

void WebView::FinishLoad()
{
    m_Loading = false;
    if (delegate != nullptr)
        delegate->WebViewDidFinishLoad(*this);
}

void WebView::FailLoad(const std::string& description)
{
    StopLoading();
    if (delegate != nullptr)
        delegate->WebViewDidFailLoad(*this, description);
}

PageScripts& WebView::Scripts()
{
    if (!m_Scripts)
        m_Scripts = std::make_unique<PageScripts>(foundation::GetDeviceProfile().userAgent,
                                                  [this](const std::string& url) { NavigateLater(url); });
    return *m_Scripts;
}

void WebView::NavigateLater(const std::string& url)
{
    std::weak_ptr<WebView*> self = m_Self;
    foundation::RunLoop::Current().AddTimer(0.0, 0.0,
                                            [self, url]
                                            {
                                                if (const std::shared_ptr<WebView*> view = self.lock())
                                                    (*view)->LoadRequest(url);
                                            });
}

std::string WebView::EvaluateScript(const std::string& script)
{
    return Scripts().Evaluate(script).value_or("");
}
} // namespace webview
