/*
 * Clears a new view's background and opacity, and works on any web view through its scroll fields
 * or through script run in its page.
 */
#include "publisher/AdnexaSDK/Internal/MPAdWebView.h"

namespace adnexa
{
MPAdWebView::MPAdWebView(foundation::Rect frame) : webview::WebView(frame)
{
    for (float& channel : backgroundColor)
        channel = 0.0f;
    opaque = false;
}

void mp_setScrollable(webview::WebView& view, bool scrollable)
{
    view.scrollViewScrollEnabled = scrollable;
    view.scrollViewBounces = scrollable;
}

void disableJavaScriptDialogs(webview::WebView& view)
{
    // The empty functions belong to the page now loaded; a new page needs them set again.
    view.EvaluateScript(
        "window.alert = function() { }; window.prompt = function() { }; window.confirm = function() { };");
}
} // namespace adnexa
