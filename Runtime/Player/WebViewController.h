#pragma once

#include "platform/foundation/Button.h"
#include "platform/webview/WebView.h"

#include <memory>
#include <string>

// Shows a web page over the application's key window with a "Close" button
// under it. Closing removes both and lets a paused player run again; a page
// that fails to load shows its error in red instead.
class WebViewController : public webview::WebViewDelegate
{
public:
    WebViewController();
    ~WebViewController() override;
    WebViewController(const WebViewController&) = delete;
    WebViewController& operator=(const WebViewController&) = delete;

    // Adds the views to the key window, shows the status bar and loads the URL.
    void Load(const std::string& url);
    // The close button's action.
    void Close();

    void WebViewDidFailLoad(webview::WebView& view, int code, const std::string& description) override;

    webview::WebView& GetWebView() { return *m_WebView; }
    foundation::Button& GetCloseButton() { return *m_CloseButton; }

private:
    std::shared_ptr<webview::WebView> m_WebView;
    std::shared_ptr<foundation::Button> m_CloseButton;
};

// The page that reports a failed load; the description is escaped, so an
// error text cannot add markup or script to the page.
std::string MakeWebViewErrorPage(const std::string& description);

// Asks the platform to open the URL (UTF-8) in the application that serves it.
bool OpenURLWithPlatform(const char* url);
