// The format provider's builders of the MRAID creative's collaborators.
#include "platform/media/MoviePlayerViewController.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MRBridge.h"
#include "publisher/AdnexaSDK/Internal/MRBundleManager.h"
#include "publisher/AdnexaSDK/Internal/MRNativeCommandHandler.h"
#include "publisher/AdnexaSDK/Internal/MRVideoPlayerManager.h"

namespace adnexa
{
std::shared_ptr<MRBridge> MPInstanceProvider::buildMRBridgeWithWebView(std::shared_ptr<webview::WebView> webView,
                                                                       std::weak_ptr<MRBridgeDelegate> delegate)
{
    std::shared_ptr<MRBridge> bridge = MRBridge::initWithWebView(std::move(webView));
    // The delegate goes in before request handling is switched on, so a request the bridge takes
    // up from then on already has its receiver. Keep this order when adding set-up steps.
    bridge->delegate = std::move(delegate);
    bridge->shouldHandleRequests = true;
    return bridge;
}

std::shared_ptr<MRNativeCommandHandler>
MPInstanceProvider::buildMRNativeCommandHandlerWithDelegate(std::weak_ptr<MRNativeCommandHandlerDelegate> delegate)
{
    return MRNativeCommandHandler::initWithDelegate(std::move(delegate));
}

std::shared_ptr<MRVideoPlayerManager>
MPInstanceProvider::buildMRVideoPlayerManagerWithDelegate(std::weak_ptr<MRVideoPlayerManagerDelegate> delegate)
{
    return MRVideoPlayerManager::initWithDelegate(std::move(delegate));
}

std::shared_ptr<media::MoviePlayerViewController>
MPInstanceProvider::buildMPMoviePlayerViewControllerWithURL(const std::string& url)
{
    // The address is passed on as it stands, with no check here, and no delegate is attached.
    return std::make_shared<media::MoviePlayerViewController>(url);
}

std::shared_ptr<MRBundleManager> MPInstanceProvider::buildMRBundleManager()
{
    // Asks the class for its shared manager instead of constructing one, so the caller must not
    // treat the result as its own alone.
    return MRBundleManager::sharedManager();
}

std::shared_ptr<MRCalendarManager> MPInstanceProvider::buildMRCalendarManagerWithDelegate(std::weak_ptr<MRCalendarManagerDelegate>)
{
    // The delegate is ignored and will never be called; callers must handle the null.
    return nullptr;
}

std::shared_ptr<MRPictureManager> MPInstanceProvider::buildMRPictureManagerWithDelegate(std::weak_ptr<MRPictureManagerDelegate>)
{
    // Null for every delegate, as with the calendar manager.
    return nullptr;
}
} // namespace adnexa
