// "mraid://" command URLs as a creative sends them, met by the bridge: the
// first byte sets the ad's placement (bit 0: interstitial), whether the user
// has touched it (bit 1) and whether requests are handled (bit 2); the rest
// is the URL. Whatever the text: the web view never loads it, the creative
// hears exactly one completion naming the command as it was sent (however
// it is quoted), an unknown command's error comes after it, and a resize
// reaches the controller with the query exactly as parsed.
#include "FuzzEntry.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WellFormedUtf8.h"
#include "platform/webview/WebView.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"
#include "publisher/AdnexaSDK/Internal/MRBridge.h"
#include "publisher/AdnexaSDK/Internal/MRCommands.h"

#include <cstdlib>
#include <string>

namespace
{
void Check(bool holds)
{
    if (!holds)
        std::abort();
}

class Controller : public adnexa::MRBridgeDelegate
{
public:
    bool isLoadingAd() override { return false; }
    unsigned placementType() override { return placement; }
    bool hasUserInteractedWithWebViewForBridge(adnexa::MRBridge&) override { return interacted; }
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override { return nullptr; }
    void nativeCommandWillPresentModalView() override {}
    void nativeCommandDidDismissModalView() override {}
    void bridgeDidFinishLoadingWebView(adnexa::MRBridge&, webview::WebView&) override {}
    void bridgeDidFailLoadingWebViewError(adnexa::MRBridge&, webview::WebView&, const adnexa::ErrorValue&) override {}
    void handleNativeCommandCloseWithBridge(adnexa::MRBridge&) override {}
    void bridgePerformActionForAdnexaSpecificURL(adnexa::MRBridge&, const std::string&) override {}
    void bridgeHandleDisplayForDestinationURL(adnexa::MRBridge&, const std::string& url) override
    {
        Check(adnexa::MPIsURLText(url));
    }
    void bridgeHandleNativeCommandUseCustomClose(adnexa::MRBridge&, bool) override {}
    void bridgeHandleNativeCommandSetOrientationPropertiesWithForceOrientationMask(adnexa::MRBridge&,
                                                                                   unsigned mask) override
    {
        Check(mask == 2 || mask == 4 || mask == 24 || mask == 30);
    }
    void bridgeHandleNativeCommandExpandWithURLUseCustomClose(adnexa::MRBridge&, const std::optional<std::string>& url,
                                                              bool) override
    {
        Check(!url || adnexa::MPIsURLText(*url));
    }
    void bridgeHandleNativeCommandResizeWithParameters(adnexa::MRBridge&, const adnexa::MRCommandParameters& params) override
    {
        resized = params;
        ++resizes;
    }

    unsigned placement = 0;
    bool interacted = false;
    adnexa::MRCommandParameters resized;
    int resizes = 0;
};

// Stands where the MRAID script would: counts completions and errors.
constexpr const char* kPage =
    "var completions = [], errors = [];"
    "window.mraidbridge = {"
    "  nativeCallComplete: function (command) { completions.push(command); },"
    "  fireErrorEvent: function (message, action) { errors.push([completions.length, action, message]); }"
    "};";
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    adnexa::MPLogSetLevel(adnexa::MPLogLevelError + 10);
    static const bool registered = (adnexa::MRRegisterNativeCommands(), true);
    (void)registered;
    if (size == 0)
        return 0;
    const uint8_t flags = data[0];
    std::string url(reinterpret_cast<const char*>(data + 1), size - 1);
    if (url.rfind("mraid://", 0) != 0)
        url = "mraid://" + url;

    auto controller = std::make_shared<Controller>();
    controller->placement = flags & 1;
    controller->interacted = (flags & 2) != 0;
    auto webView = std::make_shared<webview::WebView>(foundation::Rect{0, 0, 320, 50});
    webView->EvaluateScript(kPage);
    std::shared_ptr<adnexa::MRBridge> bridge =
        adnexa::MPInstanceProvider::sharedProvider().buildMRBridgeWithWebView(webView, controller);
    bridge->shouldHandleRequests = (flags & 4) != 0;

    Check(!bridge->WebViewShouldStartLoad(*webView, url, webview::kNavigationOther, url));
    Check(webView->EvaluateScript("String(completions.length)") == "1");
    const std::string command = adnexa::mp_URLHost(url);
    const bool known = adnexa::MRCommand::commandForString(command) != nullptr;
    // Script text is UTF-16 inside: only well-formed names without NUL come
    // back byte for byte.
    if (foundation::WellFormedUtf8(command) == command && command.find('\0') == std::string::npos)
    {
        Check(webView->EvaluateScript("completions[0]") == command);
        if (!known)
            Check(webView->EvaluateScript("errors.length === 1 && errors[0][0] === 1 && errors[0][1]") == command);
    }
    if (!known)
        Check(webView->EvaluateScript("errors[errors.length - 1][2]") == "Specified command is not implemented.");
    if (controller->resizes > 0)
    {
        Check(controller->resizes == 1 && command == "resize");
        const size_t question = url.find('?');
        const std::string query = question == std::string::npos ? "" : url.substr(question + 1, url.find('#', question) - question - 1);
        Check(controller->resized == adnexa::MPParseQueryString(query));
    }

    bridge.reset();
    webView.reset();
    // The bridge keeps itself and its web view for the turn: let them go.
    foundation::RunLoop::Main().RunTurn();
    return 0;
}
