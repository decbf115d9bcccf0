#include "Runtime/Player/WebViewController.h"

#include "Runtime/Player/PlayerPause.h"
#include "platform/foundation/Application.h"

WebViewController::WebViewController()
    : m_WebView(std::make_shared<webview::WebView>(foundation::Rect{0, 16, 320, 432})),
      m_CloseButton(std::make_shared<foundation::Button>(foundation::kButtonTypeRoundedRect,
                                                         foundation::Rect{0, 448, 320, 32}))
{
    const float white[4] = {1, 1, 1, 1};
    std::copy(white, white + 4, m_WebView->backgroundColor);
    m_WebView->scalesPageToFit = true;
    m_WebView->delegate = this;
    m_CloseButton->SetTitle("Close", foundation::kControlStateNormal);
    m_CloseButton->AddAction([this] { Close(); }, foundation::kControlEventTouchUpInside);
}

WebViewController::~WebViewController()
{
    m_WebView->delegate = nullptr;
    m_WebView->RemoveFromSuperview();
    m_CloseButton->RemoveFromSuperview();
}

void WebViewController::Load(const std::string& url)
{
    if (const std::shared_ptr<foundation::Window>& window = foundation::Application::Shared().GetKeyWindow())
    {
        window->AddSubview(m_WebView);
        window->AddSubview(m_CloseButton);
    }
    foundation::SetStatusBarHidden(false);
    m_WebView->LoadRequest(url);
}

void WebViewController::Close()
{
    m_WebView->RemoveFromSuperview();
    m_CloseButton->RemoveFromSuperview();
    foundation::SetStatusBarHidden(true);
    SetPlayerPauseState(kPlayerRunning, true);
}

void WebViewController::WebViewDidFailLoad(webview::WebView& view, int code, const std::string& description)
{
    // A load cancelled for a newer one is no failure to show: the newer page comes.
    if (code == webview::kLoadCancelledError)
        return;
    view.LoadHTMLString(MakeWebViewErrorPage(description), "");
}

std::string MakeWebViewErrorPage(const std::string& description)
{
    std::string escaped;
    for (const char c : description)
    {
        switch (c)
        {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" + escaped +
           "</font></center></html>";
}

bool OpenURLWithPlatform(const char* url)
{
    return url != nullptr && foundation::Application::Shared().OpenURL(url);
}
