#pragma once
// Where the ad formats' collaborators come from, so each can be replaced in
// one place: the banner, interstitial and rewarded-video managers, their
// adapters and the custom events the ad server names. Every operation makes
// a new object.
// Main thread only.

#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/MPNativeAdRenderer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace webview
{
class WebView;
class WebViewDelegate;
} // namespace webview

namespace adnexa
{
class MPAdWebView;
class MPAdWebViewAgent;
class MPAdWebViewAgentDelegate;
class MPHTMLInterstitialViewController;
class MPMRAIDInterstitialViewController;
class MPInterstitialViewControllerDelegate;
class MPBannerAdManager;
class MPBannerAdManagerDelegate;
class MPBannerAdapterDelegate;
class MPBannerCustomEvent;
class MPBannerCustomEventDelegate;
class MPBaseBannerAdapter;
class MPBaseInterstitialAdapter;
class MPInterstitialAdManager;
class MPInterstitialAdManagerDelegate;
class MPInterstitialAdapterDelegate;
class MPInterstitialCustomEvent;
class MPInterstitialCustomEventDelegate;
class MPRewardedVideoAdManager;
class MPRewardedVideoAdManagerDelegate;
class MPRewardedVideoAdapter;
class MPRewardedVideoAdapterDelegate;
class MPRewardedVideoCustomEvent;
class MPRewardedVideoCustomEventDelegate;
class MPNativeCustomEvent;
class MPNativeCustomEventDelegate;
class MPClosableView;
class MPClosableViewDelegate;
class MPNativeAdSource;
class MPNativeAdSourceDelegate;
class MRBridge;
class MRBridgeDelegate;
class MRController;
class MRControllerDelegate;
class MRBundleManager;
class MRCalendarManager;
class MRCalendarManagerDelegate;
class MRNativeCommandHandler;
class MRNativeCommandHandlerDelegate;
class MRPictureManager;
class MRPictureManagerDelegate;
class MRVideoPlayerManager;
class MRVideoPlayerManagerDelegate;
class MPOrvexRouter;
class MPAdColonyRouter;
class MPNativePositionSource;
class MPStreamAdPlacementData;
class MPStreamAdPlacer;
class MPAdPositioning;

} // namespace adnexa

namespace media
{
class MoviePlayerViewController;
}

namespace webview
{
class WebView;
}

namespace adnexa
{
class MPInstanceProvider
{
public:
    static MPInstanceProvider& sharedProvider();

    // The MRAID creative's collaborators. The bridge handles its web view's
    // requests from the start; this device keeps no calendar and saves no
    // pictures, so those two managers are never made.
    std::shared_ptr<MRBridge> buildMRBridgeWithWebView(std::shared_ptr<webview::WebView> webView,
                                                       std::weak_ptr<MRBridgeDelegate> delegate);
    std::shared_ptr<MRNativeCommandHandler>
    buildMRNativeCommandHandlerWithDelegate(std::weak_ptr<MRNativeCommandHandlerDelegate> delegate);
    std::shared_ptr<MRVideoPlayerManager>
    buildMRVideoPlayerManagerWithDelegate(std::weak_ptr<MRVideoPlayerManagerDelegate> delegate);
    std::shared_ptr<media::MoviePlayerViewController> buildMPMoviePlayerViewControllerWithURL(const std::string& url);
    std::shared_ptr<MRBundleManager> buildMRBundleManager();
    std::shared_ptr<MRCalendarManager> buildMRCalendarManagerWithDelegate(std::weak_ptr<MRCalendarManagerDelegate> delegate);
    std::shared_ptr<MRPictureManager> buildMRPictureManagerWithDelegate(std::weak_ptr<MRPictureManagerDelegate> delegate);

    // The MRAID controller and the closable view around its web view (which
    // shows the close image and clips; the web view fills it).
    std::shared_ptr<MRController> buildBannerMRControllerWithFrameDelegate(foundation::Rect frame,
                                                                          std::weak_ptr<MRControllerDelegate> delegate);
    std::shared_ptr<MRController>
    buildInterstitialMRControllerWithFrameDelegate(foundation::Rect frame, std::weak_ptr<MRControllerDelegate> delegate);
    std::shared_ptr<MRController> buildMRControllerWithFramePlacementTypeDelegate(
        foundation::Rect frame, unsigned placementType, std::weak_ptr<MRControllerDelegate> delegate);
    std::shared_ptr<MPClosableView>
    buildMRAIDMPClosableViewWithFrameWebViewDelegate(foundation::Rect frame, std::shared_ptr<webview::WebView> webView,
                                                     std::weak_ptr<MPClosableViewDelegate> delegate);

    std::shared_ptr<MPBannerAdManager> buildMPBannerAdManagerWithDelegate(std::weak_ptr<MPBannerAdManagerDelegate> delegate);
    // Null unless the configuration names a custom event class.
    std::shared_ptr<MPBaseBannerAdapter> buildBannerAdapterForConfiguration(const MPAdConfiguration& configuration,
                                                                            std::weak_ptr<MPBannerAdapterDelegate> delegate);
    // Null, after an error line, when the class is no banner custom event.
    std::shared_ptr<MPBannerCustomEvent>
    buildBannerCustomEventFromCustomClass(const MPClass& customClass,
                                          std::weak_ptr<MPBannerCustomEventDelegate> delegate);

    std::shared_ptr<MPInterstitialAdManager>
    buildMPInterstitialAdManagerWithDelegate(std::weak_ptr<MPInterstitialAdManagerDelegate> delegate);
    std::shared_ptr<MPBaseInterstitialAdapter>
    buildInterstitialAdapterForConfiguration(const MPAdConfiguration& configuration,
                                             std::weak_ptr<MPInterstitialAdapterDelegate> delegate);
    std::shared_ptr<MPInterstitialCustomEvent>
    buildInterstitialCustomEventFromCustomClass(const MPClass& customClass,
                                                std::weak_ptr<MPInterstitialCustomEventDelegate> delegate);

    std::shared_ptr<MPRewardedVideoAdManager>
    buildRewardedVideoAdManagerWithAdUnitID(const std::string& adUnitID,
                                            std::weak_ptr<MPRewardedVideoAdManagerDelegate> delegate);
    std::shared_ptr<MPRewardedVideoAdapter>
    buildRewardedVideoAdapterWithDelegate(std::weak_ptr<MPRewardedVideoAdapterDelegate> delegate);
    // Null, after an error line, when the class is no rewarded-video custom
    // event.
    std::shared_ptr<MPRewardedVideoCustomEvent>
    buildRewardedVideoCustomEventFromCustomClass(const MPClass& customClass,
                                                 std::weak_ptr<MPRewardedVideoCustomEventDelegate> delegate);

    // Null, after an error line, when the class is no native custom event.
    std::shared_ptr<MPNativeCustomEvent>
    buildNativeCustomEventFromCustomClass(const MPClass& customClass,
                                          std::weak_ptr<MPNativeCustomEventDelegate> delegate);

    std::shared_ptr<MPHTMLInterstitialViewController>
    buildMPHTMLInterstitialViewControllerWithDelegate(std::weak_ptr<MPInterstitialViewControllerDelegate> delegate,
                                                      unsigned orientationType);
    std::shared_ptr<MPMRAIDInterstitialViewController> buildMPMRAIDInterstitialViewControllerWithDelegateConfiguration(
        std::weak_ptr<MPInterstitialViewControllerDelegate> delegate, std::shared_ptr<const MPAdConfiguration> configuration);
    // The web view's delegate is not owned.
    std::shared_ptr<MPAdWebView> buildMPAdWebViewWithFrame(foundation::Rect frame, webview::WebViewDelegate* delegate);
    std::shared_ptr<MPAdWebViewAgent>
    buildMPAdWebViewAgentWithAdWebViewFrame(foundation::Rect frame, std::weak_ptr<MPAdWebViewAgentDelegate> delegate);
    std::shared_ptr<webview::WebView> buildUIWebViewWithFrame(foundation::Rect frame);

    std::shared_ptr<MPNativeAdSource> buildNativeAdSourceWithDelegate(std::weak_ptr<MPNativeAdSourceDelegate> delegate);

    // The object kept for `Class` in `context`; made by `provider` on first
    // use and kept for the process.
    template <typename Class>
    std::shared_ptr<Class> singletonForClass(const std::function<std::shared_ptr<Class>()>& provider,
                                             const std::string& context = kDefaultSingletonContext)
    {
        std::shared_ptr<void>& kept = m_Singletons[std::type_index(typeid(Class))][context];
        if (!kept)
            kept = provider();
        return std::static_pointer_cast<Class>(kept);
    }
    static constexpr const char* kDefaultSingletonContext = "default";

    // The routers of the mediated networks that deliver every callback to one
    // object of the process.
    std::shared_ptr<MPOrvexRouter> sharedMPOrvexRouter();
    std::shared_ptr<MPAdColonyRouter> sharedMPAdColonyRouter();

    // The pieces that place native ads in a stream. A null positioning wants
    // no ads; the placer keeps a copy of its positioning.
    std::shared_ptr<MPNativePositionSource> buildNativePositioningSource();
    std::shared_ptr<MPStreamAdPlacementData>
    buildStreamAdPlacementDataWithPositioning(std::shared_ptr<const MPAdPositioning> positioning);
    std::shared_ptr<MPStreamAdPlacer> buildStreamAdPlacerWithViewControllerAdPositioningRendererConfigurations(
        std::weak_ptr<foundation::ViewController> viewController, const MPAdPositioning& positioning,
        std::vector<MPNativeAdRendererConfiguration> rendererConfigurations);

private:
    MPInstanceProvider() = default;

    std::map<std::type_index, std::map<std::string, std::shared_ptr<void>>> m_Singletons;
};
} // namespace adnexa
