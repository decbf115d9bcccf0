#include "platform/webview/WebView.h"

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
} // namespace webview
