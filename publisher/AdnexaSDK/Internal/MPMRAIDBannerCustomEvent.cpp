/*
 * Loads an MRAID banner through a controller of its own and reports the outcome to the adapter. A
 * request takes the configuration from the adapter, builds the controller with this event as its
 * delegate and starts the load; the controller's callbacks then come back here to be logged and
 * forwarded. The adapter is locked for each call, so once it has gone queries give empty results
 * and events are only logged.
 */
#include "publisher/AdnexaSDK/Internal/MPMRAIDBannerCustomEvent.h"

#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
std::shared_ptr<MPPrivateBannerCustomEventDelegate> MPMRAIDBannerCustomEvent::privateDelegate() const
{
    // The configuration and the ad unit id need the private interface; an adapter without it
    // counts as absent for both, though it still receives events.
    return std::dynamic_pointer_cast<MPPrivateBannerCustomEventDelegate>(delegate.lock());
}

std::shared_ptr<const MPAdConfiguration> MPMRAIDBannerCustomEvent::adConfiguration()
{
    const auto adapter = privateDelegate();
    return adapter ? adapter->configuration() : nullptr;
}

std::string MPMRAIDBannerCustomEvent::adUnitId()
{
    const auto adapter = privateDelegate();
    return adapter ? adapter->adUnitId() : std::string();
}

std::optional<foundation::Location> MPMRAIDBannerCustomEvent::location()
{
    const auto adapter = delegate.lock();
    return adapter ? adapter->location() : std::nullopt;
}

void MPMRAIDBannerCustomEvent::requestAdWithSize(MPSize /*size*/,
                                                 const foundation::Dictionary& /*customEventInfo*/)
{
    MPLogInfoFormat("Loading Adnexa MRAID banner");
    const std::shared_ptr<const MPAdConfiguration> configuration = adConfiguration();
    // The requested size is not used. The frame comes from the configuration, so a preferred size
    // of 320 by 50 gives {0, 0, 320, 50}; without a configuration or a preferred size it stays all
    // zero.
    foundation::Rect frame{};
    if (configuration && configuration->hasPreferredSize())
        frame = {0, 0, configuration->preferredSize.width, configuration->preferredSize.height};
    // The event must already be owned by a shared_ptr for shared_from_this to work. A further
    // request replaces the controller held from the one before.
    m_MraidController = MPInstanceProvider::sharedProvider().buildBannerMRControllerWithFrameDelegate(
        frame, std::static_pointer_cast<MRControllerDelegate>(shared_from_this()));
    // Loading starts only after the controller is stored, because adDidLoad reads
    // m_MraidController and could be called before this returns. The configuration may be null
    // here.
    m_MraidController->loadAdWithConfiguration(configuration);
}

std::shared_ptr<foundation::ViewController> MPMRAIDBannerCustomEvent::viewControllerForPresentingModalView()
{
    const auto adapter = delegate.lock();
    return adapter ? adapter->viewControllerForPresentingModalView() : nullptr;
}

bool MPMRAIDBannerCustomEvent::adDidLoad(foundation::View& /*adView*/)
{
    MPLogInfoFormat("Adnexa MRAID banner did load");
    // The adapter is given the controller's own ad view and not the view passed to this callback.
    if (const auto adapter = delegate.lock())
        adapter->bannerCustomEventDidLoadAd(*this, m_MraidController->mraidAdView());
    // The result is true whether or not an adapter was there to be told.
    return true;
}

bool MPMRAIDBannerCustomEvent::adDidFailToLoad(foundation::View& /*adView*/)
{
    MPLogInfoFormat("Adnexa MRAID banner did fail");
    if (const auto adapter = delegate.lock())
        adapter->bannerCustomEventDidFailToLoadAdWithError(*this, std::nullopt);
    return true;
}

void MPMRAIDBannerCustomEvent::appShouldSuspendForAd(foundation::View& /*adView*/)
{
    MPLogInfoFormat("Adnexa MRAID banner will begin action");
    // Paired with bannerCustomEventDidFinishAction, sent from appShouldResumeFromAd. No state is
    // kept between the two, so their order and balance rest on the controller.
    if (const auto adapter = delegate.lock())
        adapter->bannerCustomEventWillBeginAction(*this);
}

void MPMRAIDBannerCustomEvent::appShouldResumeFromAd(foundation::View& /*adView*/)
{
    MPLogInfoFormat("Adnexa MRAID banner did end action");
    if (const auto adapter = delegate.lock())
        adapter->bannerCustomEventDidFinishAction(*this);
}
} // namespace adnexa
