#include "platform/webview/WebView.h"

#include "platform/foundation/DeviceProfile.h"

namespace webview
{
void WebView::LoadRequest(const std::string& url)
{
    m_Requests.push_back(url);
    if (delegate != nullptr)
        delegate->WebViewDidStartLoad(*this);
}

void WebView::LoadHTMLString(const std::string& html, const std::string&)
{
    m_HTML = html;
}

void WebView::FinishLoad()
{
    if (delegate != nullptr)
        delegate->WebViewDidFinishLoad(*this);
}

void WebView::FailLoad(const std::string& description)
{
    if (delegate != nullptr)
        delegate->WebViewDidFailLoad(*this, description);
}
std::string WebView::EvaluateScript(const std::string& script) const
{
    if (script == "navigator.userAgent")
        return foundation::GetDeviceProfile().userAgent;
    return {};
}
} // namespace webview
