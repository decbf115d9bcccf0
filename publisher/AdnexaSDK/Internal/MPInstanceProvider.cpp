/*
 * Builds the managers, adapters, custom events and web views of the banner, interstitial and
 * rewarded-video formats, and holds the one provider of the process. Managers and adapters come
 * from their own factories, which receive the delegate. Custom events come from a class chosen at
 * run time, so each is instantiated, cast to its format's base type and given its delegate only
 * when the cast succeeds. Delegates travel as weak pointers, except the ad web view's raw one, so
 * handing one over does not by itself keep it alive.
 */
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"

#include "platform/webview/WebView.h"
#include "publisher/AdnexaSDK/Internal/MPAdWebView.h"
#include "publisher/AdnexaSDK/Internal/MPAdWebViewAgent.h"
#include "publisher/AdnexaSDK/Internal/MPBannerAdManager.h"
#include "publisher/AdnexaSDK/Internal/MPBannerCustomEventAdapter.h"
#include "publisher/AdnexaSDK/Internal/MPHTMLInterstitialViewController.h"
#include "publisher/AdnexaSDK/Internal/MPInterstitialAdManager.h"
#include "publisher/AdnexaSDK/Internal/MPInterstitialCustomEventAdapter.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPRewardedVideoAdManager.h"

namespace adnexa
{
MPInstanceProvider& MPInstanceProvider::sharedProvider()
{
    // Allocated on the first call and never deleted, so the provider and the singletons it keeps
    // are not torn down by static destruction at exit, and code that runs late can still reach
    // them.
    static MPInstanceProvider* provider = new MPInstanceProvider();
    return *provider;
}

std::shared_ptr<MPBannerAdManager>
MPInstanceProvider::buildMPBannerAdManagerWithDelegate(std::weak_ptr<MPBannerAdManagerDelegate> delegate)
{
    return MPBannerAdManager::initWithDelegate(std::move(delegate));
}

std::shared_ptr<MPBaseBannerAdapter>
MPInstanceProvider::buildBannerAdapterForConfiguration(const MPAdConfiguration& configuration,
                                                       std::weak_ptr<MPBannerAdapterDelegate> delegate)
{
    // Tests only that a class is set. Whether that class really is a banner custom event is found
    // out in buildBannerCustomEventFromCustomClass, once an object of it exists.
    if (!configuration.customEventClass)
        return nullptr;
    return MPBannerCustomEventAdapter::initWithDelegate(std::move(delegate));
}

std::shared_ptr<MPBannerCustomEvent>
MPInstanceProvider::buildBannerCustomEventFromCustomClass(const MPClass& customClass,
                                                          std::weak_ptr<MPBannerCustomEventDelegate> delegate)
{
    // The cast needs a live object, so the class is instantiated before its kind is known. An
    // object of the wrong kind is let go at the end of this statement, and a null from
    // instantiate() casts to null and takes the same error path.
    const auto event = std::dynamic_pointer_cast<MPBannerCustomEvent>(customClass.instantiate());
    if (!event)
    {
        MPLogErrorFormat("**** Custom Event Class: %@ does not extend MPBannerCustomEvent ****", customClass.name);
        return nullptr;
    }
    // Set after construction: the constructor of a custom event runs before this delegate is in
    // place and cannot report to it.
    event->delegate = std::move(delegate);
    return event;
}

std::shared_ptr<MPInterstitialAdManager>
MPInstanceProvider::buildMPInterstitialAdManagerWithDelegate(std::weak_ptr<MPInterstitialAdManagerDelegate> delegate)
{
    return MPInterstitialAdManager::initWithDelegate(std::move(delegate));
}

std::shared_ptr<MPBaseInterstitialAdapter>
MPInstanceProvider::buildInterstitialAdapterForConfiguration(const MPAdConfiguration& configuration,
                                                             std::weak_ptr<MPInterstitialAdapterDelegate> delegate)
{
    // As for banners, no custom event class means no adapter, so callers must test the result
    // before using it.
    if (!configuration.customEventClass)
        return nullptr;
    return MPInterstitialCustomEventAdapter::initWithDelegate(std::move(delegate));
}

std::shared_ptr<MPInterstitialCustomEvent>
MPInstanceProvider::buildInterstitialCustomEventFromCustomClass(const MPClass& customClass,
                                                                std::weak_ptr<MPInterstitialCustomEventDelegate> delegate)
{
    const auto event = std::dynamic_pointer_cast<MPInterstitialCustomEvent>(customClass.instantiate());
    if (!event)
    {
        MPLogErrorFormat("**** Custom Event Class: %@ does not extend MPInterstitialCustomEvent ****",
                         customClass.name);
        return nullptr;
    }
    // The warning does not reject the class: the event still gets its delegate and is returned.
    // Any cleanup it needs has to happen in its destructor.
    if (event->implementsCustomEventDidUnload())
        MPLogWarnFormat("**** Custom Event Class: %@ implements the deprecated -customEventDidUnload method.  This is "
                        "no longer called.  Use -dealloc for cleanup instead ****",
                        customClass.name);
    event->delegate = std::move(delegate);
    return event;
}

std::shared_ptr<MPRewardedVideoAdManager> MPInstanceProvider::buildRewardedVideoAdManagerWithAdUnitID(
    const std::string& adUnitID, std::weak_ptr<MPRewardedVideoAdManagerDelegate> delegate)
{
    // The ad unit is given at creation, where the banner and interstitial managers start with a
    // delegate alone.
    return MPRewardedVideoAdManager::initWithAdUnitID(adUnitID, std::move(delegate));
}

std::shared_ptr<MPRewardedVideoAdapter> MPInstanceProvider::buildRewardedVideoAdapterWithDelegate(
    std::weak_ptr<MPRewardedVideoAdapterDelegate> delegate)
{
    // Receives no configuration, so unlike the banner and interstitial builders it cannot refuse
    // when no custom event class is named; it makes the adapter regardless.
    return MPRewardedVideoAdapter::initWithDelegate(std::move(delegate));
}

std::shared_ptr<MPRewardedVideoCustomEvent> MPInstanceProvider::buildRewardedVideoCustomEventFromCustomClass(
    const MPClass& customClass, std::weak_ptr<MPRewardedVideoCustomEventDelegate> delegate)
{
    const auto event = std::dynamic_pointer_cast<MPRewardedVideoCustomEvent>(customClass.instantiate());
    if (!event)
    {
        MPLogErrorFormat("**** Custom Event Class: %@ does not extend MPRewardedVideoCustomEvent ****",
                         customClass.name);
        return nullptr;
    }
    event->delegate = std::move(delegate);
    return event;
}

std::shared_ptr<MPHTMLInterstitialViewController> MPInstanceProvider::buildMPHTMLInterstitialViewControllerWithDelegate(
    std::weak_ptr<MPInterstitialViewControllerDelegate> delegate, unsigned orientationType)
{
    return MPHTMLInterstitialViewController::make(std::move(delegate), orientationType);
}

std::shared_ptr<MPAdWebView> MPInstanceProvider::buildMPAdWebViewWithFrame(foundation::Rect frame,
                                                                          webview::WebViewDelegate* delegate)
{
    auto view = std::make_shared<MPAdWebView>(frame);
    // A raw pointer does not clear itself when its target dies, so the delegate must outlive the
    // view or be reset on it first.
    view->delegate = delegate;
    return view;
}

std::shared_ptr<MPAdWebViewAgent>
MPInstanceProvider::buildMPAdWebViewAgentWithAdWebViewFrame(foundation::Rect frame,
                                                            std::weak_ptr<MPAdWebViewAgentDelegate> delegate)
{
    return MPAdWebViewAgent::initWithAdWebViewFrame(frame, std::move(delegate));
}

std::shared_ptr<webview::WebView> MPInstanceProvider::buildUIWebViewWithFrame(foundation::Rect frame)
{
    // Sets no delegate, unlike buildMPAdWebViewWithFrame; a caller that wants callbacks has to
    // attach its own.
    return std::make_shared<webview::WebView>(frame);
}
} // namespace adnexa
