#pragma once
// The web view HTML creatives run in: clear and not opaque, so the ad shows
// only what the creative draws, and with inline media allowed without a
// user's action where the view offers it. The helpers below are the
// library's operations on any web view.

#include "platform/webview/WebView.h"

namespace adnexa
{
class MPAdWebView : public webview::WebView
{
public:
    explicit MPAdWebView(foundation::Rect frame);

    bool allowsInlineMediaPlayback = true;
    bool mediaPlaybackRequiresUserAction = false;
};

// Turns the page's scrolling and bouncing on or off together.
void mp_setScrollable(webview::WebView& view, bool scrollable);
// The page's alert, prompt and confirm do nothing.
void disableJavaScriptDialogs(webview::WebView& view);
} // namespace adnexa
