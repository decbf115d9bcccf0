/*
 * Carries messages between an MRAID creative in a web view and the native side. Going out, the
 * fire methods build a script call and run it in the web view. Coming in, the page navigates to a
 * command URL; WebViewShouldStartLoad catches it, holds it or performs it, and
 * m_NativeCommandHandler or the delegate acts on it and reports back through the handler
 * callbacks. The same method decides for other navigations whether the web view loads them. The
 * delegate is held weakly and locked at each use, so calls without one do nothing or return a
 * default.
 */
#include "publisher/AdnexaSDK/Internal/MRBridge.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WellFormedUtf8.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPFormat.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"
#include "publisher/AdnexaSDK/Internal/MRBundleManager.h"

#include <fstream>
#include <sstream>

namespace adnexa
{
namespace
{
// With these in place a page's dialog calls return at once with undefined, which a script testing
// `confirm` reads as a refusal.
constexpr const char* kDisableJavaScriptDialogs =
    "window.alert = function() { }; window.prompt = function() { }; window.confirm = function() { };";

// The text as it may stand between single quotes in a script: a creative
// names its own commands, and a quote or a line end in a name must not end
// the string and run the rest as script, nor a byte of no UTF-8 sequence
// make the whole script unreadable (the creative would wait for its
// completion for ever).
std::string ScriptStringContent(const std::string& raw)
{
    // Repaired first, so the loop below can copy the bytes of longer UTF-8 sequences as they are.
    const std::string text = foundation::WellFormedUtf8(raw);
    std::string escaped;
    escaped.reserve(text.size());
    // For example, it's becomes it\'s and a line feed becomes \x0a, so the script reads back the
    // character that was meant.
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c == '\'' || c == '"')
        {
            escaped += '\\';
            escaped += static_cast<char>(c);
        }
        else if (c < 0x20 || c == 0x7f)
            escaped += MPFormat("\\x%02x", static_cast<unsigned>(c));
        // U+2028 and U+2029 end a line inside a string literal too.
        else if (c == 0xe2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                 (static_cast<unsigned char>(text[i + 2]) == 0xa8 || static_cast<unsigned char>(text[i + 2]) == 0xa9))
        {
            escaped += static_cast<unsigned char>(text[i + 2]) == 0xa8 ? "\\u2028" : "\\u2029";
            // With the loop's own step this passes all three bytes of the sequence.
            i += 2;
        }
        else
            escaped += static_cast<char>(c);
    }
    return escaped;
}

// The URL's query as the platform gives it: after the first "?", up to "#".
std::string QueryOf(const std::string& url)
{
    const size_t question = url.find('?');
    if (question == std::string::npos)
        return {};
    const size_t hash = url.find('#', question);
    return url.substr(question + 1, hash == std::string::npos ? std::string::npos : hash - question - 1);
}


// A file that can't be opened reads as empty text; no error is reported.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
} // namespace

// Done in two steps because the command handler takes the bridge as its delegate through a shared
// pointer, and none exists until the constructor has returned.
std::shared_ptr<MRBridge> MRBridge::initWithWebView(std::shared_ptr<webview::WebView> webView)
{
    std::shared_ptr<MRBridge> bridge(new MRBridge(std::move(webView)));
    bridge->m_NativeCommandHandler = MPInstanceProvider::sharedProvider().buildMRNativeCommandHandlerWithDelegate(bridge);
    return bridge;
}

MRBridge::MRBridge(std::shared_ptr<webview::WebView> webView) : m_WebView(std::move(webView))
{
    // A plain pointer that doesn't keep the bridge alive, which is why the destructor has to take
    // it back.
    m_WebView->delegate = this;
}

MRBridge::~MRBridge()
{
    // Another object may have become the delegate since; that one must stay.
    if (m_WebView->delegate == this)
        m_WebView->delegate = nullptr;
}

// Reads the MRAID script on the operation queue, then loads the markup on the main queue. A
// missing script is reported to the delegate as a failed load; missing markup ends the call
// without any callback.
void MRBridge::loadHTMLStringBaseURL(const std::optional<std::string>& html, const std::string& baseURL)
{
    const std::optional<std::string> scriptPath = MRAIDScriptPath();
    if (!scriptPath)
    {
        keepAliveForCurrentRunLoopIteration();
        if (std::shared_ptr<MRBridgeDelegate> listener = delegate.lock())
            listener->bridgeDidFailLoadingWebViewError(*this, *m_WebView, ErrorValue{kMRAIDErrorDomain, 0, "", nullptr, "", ""});
        return;
    }
    if (!html)
        return;
    // Weak, so a pending read doesn't keep the bridge alive; if the bridge is gone by the time the
    // text arrives, the load is dropped.
    const std::weak_ptr<MRBridge> weakBridge = weak_from_this();
    MPCoreInstanceProvider::sharedProvider().sharedOperationQueue().AddOperation(
        [weakBridge, path = *scriptPath, html = *html, baseURL] {
            std::string script = ReadText(path);
            foundation::RunLoop::Main().PerformOnMainQueue([weakBridge, script = std::move(script), html, baseURL] {
                const std::shared_ptr<MRBridge> bridge = weakBridge.lock();
                if (!bridge)
                    return;
                // The web view is touched only in this main-queue block: the MRAID script first,
                // then the dialog overrides, and the markup last.
                bridge->m_WebView->EvaluateScript(script);
                bridge->m_WebView->EvaluateScript(kDisableJavaScriptDialogs);
                bridge->m_WebView->LoadHTMLString(html, baseURL);
            });
        });
}

void MRBridge::fireReadyEvent()
{
    executeJavascript("window.mraidbridge.fireReadyEvent();");
}

// The property supplies a complete object through jsonString(), which stands in the script as an
// object literal, without quotes.
void MRBridge::fireChangeEventForProperty(const MRProperty& property)
{
    const std::string json = property.jsonString();
    executeJavascript(MPFormat("window.mraidbridge.fireChangeEvent(%@);", json));
    MPLogTraceFormat("JSON: %@", json);
}

// Sends several properties as one event. description() gives a member without braces, so "a: 1"
// and "b: 2" become "{a: 1, b: 2}"; an empty list still fires, with "{}".
void MRBridge::fireChangeEventsForProperties(const std::vector<std::shared_ptr<MRProperty>>& properties)
{
    std::string joined;
    for (const std::shared_ptr<MRProperty>& property : properties)
    {
        if (!joined.empty())
            joined += ", ";
        joined += property->description();
    }
    const std::string json = "{" + joined + "}";
    executeJavascript(MPFormat("window.mraidbridge.fireChangeEvent(%@);", json));
    MPLogTraceFormat("JSON: %@", json);
}

void MRBridge::fireErrorEventForActionWithMessage(const std::string& action, const std::string& message)
{
    // The page's function takes the message first and the action second, the reverse of this
    // method's parameters.
    executeJavascript(MPFormat("window.mraidbridge.fireErrorEvent('%@', '%@');", ScriptStringContent(message),
                               ScriptStringContent(action)));
}

// Sizes and positions go out with one decimal: 320 by 50 becomes notifySizeChangeEvent(320.0,
// 50.0).
void MRBridge::fireSizeChangeEvent(MPSize size)
{
    executeJavascript(MPFormat("window.mraidbridge.notifySizeChangeEvent(%.1f, %.1f);",
                               static_cast<double>(size.width), static_cast<double>(size.height)));
}

void MRBridge::fireSetScreenSize(MPSize size)
{
    executeJavascript(MPFormat("window.mraidbridge.setScreenSize(%.1f, %.1f);", static_cast<double>(size.width),
                               static_cast<double>(size.height)));
}

void MRBridge::fireSetPlacementType(const std::string& placementType)
{
    executeJavascript(MPFormat("window.mraidbridge.setPlacementType('%@');", ScriptStringContent(placementType)));
}

// The arguments go in the order x, y, width, height, as they do for the default position.
void MRBridge::fireSetCurrentPositionWithPositionRect(foundation::Rect positionRect)
{
    executeJavascript(MPFormat("window.mraidbridge.setCurrentPosition(%.1f, %.1f, %.1f, %.1f);",
                               static_cast<double>(positionRect.x), static_cast<double>(positionRect.y),
                               static_cast<double>(positionRect.width), static_cast<double>(positionRect.height)));
}

void MRBridge::fireSetDefaultPositionWithPositionRect(foundation::Rect positionRect)
{
    executeJavascript(MPFormat("window.mraidbridge.setDefaultPosition(%.1f, %.1f, %.1f, %.1f);",
                               static_cast<double>(positionRect.x), static_cast<double>(positionRect.y),
                               static_cast<double>(positionRect.width), static_cast<double>(positionRect.height)));
}

void MRBridge::fireSetMaxSize(MPSize size)
{
    executeJavascript(MPFormat("window.mraidbridge.setMaxSize(%.1f, %.1f);", static_cast<double>(size.width),
                               static_cast<double>(size.height)));
}

// Tells the page that its command is done, by the name the page used; the name is escaped because
// the page chose it.
void MRBridge::fireNativeCommandCompleteEvent(const std::string& command)
{
    executeJavascript(MPFormat("window.mraidbridge.nativeCallComplete('%@');", ScriptStringContent(command)));
}

// Empty when the bundle manager finds no script, which loadHTMLStringBaseURL treats as a failed
// load.
std::optional<std::string> MRBridge::MRAIDScriptPath() const
{
    return MPInstanceProvider::sharedProvider().buildMRBundleManager()->mraidPath();
}

// Returns true only when the web view itself should load the URL. The order of the checks matters:
// commands and console lines are dealt with even while shouldHandleRequests is false, and
// telephone links go to the delegate whether or not the ad is still loading.
bool MRBridge::WebViewShouldStartLoad(webview::WebView&, const std::string& url, int navigationType,
                                      const std::string& mainDocumentURL)
{
    // The calls below may lead the delegate to let go of the bridge or the web view while this
    // method is still running.
    keepAliveForCurrentRunLoopIteration();
    const std::string scheme = mp_URLScheme(url);
    if (scheme == "mraid" || mp_isAdnexaScheme(url))
    {
        // Held commands keep their order of arrival and wait for releaseCommands. The navigation
        // is refused either way, since a command URL is a message and not a page.
        if (m_HoldingCommands)
            m_HeldCommands.push_back(url);
        else
            performCommandURL(url);
        return false;
    }
    std::shared_ptr<MRBridgeDelegate> listener = delegate.lock();
    if (scheme == "ios-log")
    {
        // One pass: a replacement from the front for each space moved the
        // rest of the line each time, minutes for a long text of spaces.
        std::string line;
        line.reserve(url.size());
        for (size_t at = 0; at < url.size(); ++at)
        {
            if (url.compare(at, 3, "%20") == 0)
            {
                // Together with the loop's step this skips the three characters of "%20". Other
                // escapes, and the scheme at the front, stay in the line.
                line += ' ';
                at += 2;
            }
            else
                line += url[at];
        }
        MPLogDebugFormat("Web console: %@", line);
        return false;
    }
    if (!shouldHandleRequests)
        return false;
    if (mp_hasTelephoneScheme(url) || mp_hasTelephonePromptScheme(url))
    {
        if (listener)
            listener->bridgeHandleDisplayForDestinationURL(*this, url);
        return false;
    }
    // Without a delegate the ad counts as loaded and untouched, so only a click or the URL itself
    // can make a load acceptable.
    const bool loading = listener && listener->isLoadingAd();
    const bool interacted = listener && listener->hasUserInteractedWithWebViewForBridge(*this);
    const bool linkClicked = navigationType == webview::kNavigationLinkClicked;
    const bool safe = interacted || linkClicked || mp_isSafeForLoadingWithoutUserAction(url);
    // Once the ad has loaded, a new main document, or a clicked http or https link even inside a
    // frame, goes to the delegate for display and the web view stays where it is. A frame that
    // loads another URL by itself is not top level and falls through to `safe`, as does any load
    // while the ad is still loading.
    if (!loading && (linkClicked || navigationType == webview::kNavigationOther))
    {
        const bool topLevel = url == mainDocumentURL;
        if (topLevel || (linkClicked && (scheme == "http" || scheme == "https")))
        {
            if (listener)
                listener->bridgeHandleDisplayForDestinationURL(*this, url);
            return false;
        }
    }
    return safe;
}

void MRBridge::performCommandURL(const std::string& url)
{
    if (mp_URLScheme(url) == "mraid")
    {
        MPLogDebugFormat("Trying to process command: %@", url);
        m_NativeCommandHandler->handleNativeCommandWithProperties(mp_URLHost(url), MPParseQueryString(QueryOf(url)));
        return;
    }
    if (const std::shared_ptr<MRBridgeDelegate> listener = delegate.lock())
        listener->bridgePerformActionForAdnexaSpecificURL(*this, url);
}

void MRBridge::releaseCommands()
{
    // Cleared before the loop, which would otherwise not run at all.
    m_HoldingCommands = false;
    // A command may drop the last outside reference to the bridge, and the loop still reads its
    // members afterwards.
    const std::shared_ptr<MRBridge> keep = shared_from_this();
    // A command may hold them again (a click-through that asks its question
    // anew): the rest wait for the next release.
    while (!m_HoldingCommands && !m_HeldCommands.empty())
    {
        // Copied and removed before it is performed, because the command may come back here or add
        // to the list; it can't run twice, and no reference into the vector is left dangling.
        const std::string url = m_HeldCommands.front();
        m_HeldCommands.erase(m_HeldCommands.begin());
        performCommandURL(url);
    }
}

void MRBridge::WebViewDidStartLoad(webview::WebView&)
{
    // A new page brings its own window functions, so the overrides are applied again whenever a
    // load starts.
    m_WebView->EvaluateScript(kDisableJavaScriptDialogs);
}

void MRBridge::WebViewDidFinishLoad(webview::WebView& webView)
{
    keepAliveForCurrentRunLoopIteration();
    if (std::shared_ptr<MRBridgeDelegate> listener = delegate.lock())
        listener->bridgeDidFinishLoadingWebView(*this, webView);
}

void MRBridge::WebViewDidFailLoad(webview::WebView& webView, int code, const std::string& description)
{
    // A cancelled load is not reported as a failure; the delegate hears nothing of it.
    if (code == webview::kLoadCancelledError)
        return;
    keepAliveForCurrentRunLoopIteration();
    if (std::shared_ptr<MRBridgeDelegate> listener = delegate.lock())
        listener->bridgeDidFailLoadingWebViewError(*this, webView,
                                                   ErrorValue{"NSURLErrorDomain", code, description, nullptr, "", ""});
}

void MRBridge::handleMRAIDUseCustomClose(bool useCustomClose)
{
    if (std::shared_ptr<MRBridgeDelegate> listener = delegate.lock())
        listener->bridgeHandleNativeCommandUseCustomClose(*this, useCustomClose);
}

void MRBridge::handleMRAIDSetOrientationPropertiesWithForceOrientationMask(unsigned forceOrientationMask)
{
    if (std::shared_ptr<MRBridgeDelegate> listener = delegate.lock())
        listener->bridgeHandleNativeCommandSetOrientationPropertiesWithForceOrientationMask(*this, forceOrientationMask);
}

// A "url" that is missing or not a text is passed on as no URL. "useCustomClose" is true for any
// number other than 0, and false when it is missing or of another type.
void MRBridge::handleMRAIDExpandWithParameters(const foundation::Dictionary& params)
{
    std::optional<std::string> url;
    bool useCustomClose = false;
    if (const auto found = params.find("url"); found != params.end())
        if (const std::string* text = found->second.As<std::string>())
            url = *text;
    if (const auto found = params.find("useCustomClose"); found != params.end())
        if (const foundation::Number* number = found->second.As<foundation::Number>())
            useCustomClose = number->AsInteger() != 0;
    if (std::shared_ptr<MRBridgeDelegate> listener = delegate.lock())
        listener->bridgeHandleNativeCommandExpandWithURLUseCustomClose(*this, url, useCustomClose);
}

void MRBridge::handleMRAIDResizeWithParameters(const MRCommandParameters& params)
{
    if (std::shared_ptr<MRBridgeDelegate> listener = delegate.lock())
        listener->bridgeHandleNativeCommandResizeWithParameters(*this, params);
}

void MRBridge::handleMRAIDClose()
{
    if (std::shared_ptr<MRBridgeDelegate> listener = delegate.lock())
        listener->handleNativeCommandCloseWithBridge(*this);
}

// Takes the same delegate call as a clicked link, so both ways of opening a destination are
// handled alike.
void MRBridge::handleMRAIDOpenCallForURL(const std::string& url)
{
    if (std::shared_ptr<MRBridgeDelegate> listener = delegate.lock())
        listener->bridgeHandleDisplayForDestinationURL(*this, url);
}

void MRBridge::nativeCommandWillPresentModalView()
{
    if (std::shared_ptr<MRBridgeDelegate> listener = delegate.lock())
        listener->nativeCommandWillPresentModalView();
}

void MRBridge::nativeCommandDidDismissModalView()
{
    if (std::shared_ptr<MRBridgeDelegate> listener = delegate.lock())
        listener->nativeCommandDidDismissModalView();
}

// The command handler's answers return to the page through here, or through
// nativeCommandFailedWithMessage as an error event.
void MRBridge::nativeCommandCompleted(const std::string& command)
{
    fireNativeCommandCompleteEvent(command);
}

void MRBridge::nativeCommandFailedWithMessage(const std::string& command, const std::string& message)
{
    fireErrorEventForActionWithMessage(command, message);
}

// Null without a delegate, so the caller must be ready to have nothing to present from.
std::shared_ptr<foundation::ViewController> MRBridge::viewControllerForPresentingModalView()
{
    std::shared_ptr<MRBridgeDelegate> listener = delegate.lock();
    return listener ? listener->viewControllerForPresentingModalView() : nullptr;
}

// Without a delegate this gives 0, which the caller can't tell from a delegate that answers 0.
unsigned MRBridge::adViewPlacementType()
{
    std::shared_ptr<MRBridgeDelegate> listener = delegate.lock();
    return listener ? listener->placementType() : 0;
}

bool MRBridge::userInteractedWithWebView()
{
    std::shared_ptr<MRBridgeDelegate> listener = delegate.lock();
    return listener && listener->hasUserInteractedWithWebViewForBridge(*this);
}

// The same flag that WebViewShouldStartLoad checks. Commands get past that check, so the handler
// has to ask here.
bool MRBridge::handlingWebviewRequests()
{
    return shouldHandleRequests;
}

// The fire methods all end here, so the text must be a finished script with its strings already
// escaped.
void MRBridge::executeJavascript(const std::string& script)
{
    m_WebView->EvaluateScript(script);
}

// Keeps both objects until this pass of the run loop is over, for callbacks during which the
// delegate may release them. shared_from_this needs a living shared owner, so this must not be
// called from the constructor or the destructor.
void MRBridge::keepAliveForCurrentRunLoopIteration()
{
    MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(shared_from_this());
    MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(m_WebView);
}
} // namespace adnexa
