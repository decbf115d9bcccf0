/*
 * Runs one custom event through its life: has it built from the class in the configuration, asks
 * it for an ad and passes its answers on to the delegate. Load results first stop the base class's
 * time-out, while an action that begins or leaves the application first goes through the click
 * count. The delegate is held weakly, so callbacks lock it and drop their news if it is gone.
 * Unregistering and destruction share one routine for letting the event go.
 */
#include "publisher/AdnexaSDK/Internal/MPBannerCustomEventAdapter.h"

#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/MPAdView.h"

namespace adnexa
{
// The adapter is under shared ownership from the start, which shared_from_this in the load path
// depends on.
std::shared_ptr<MPBannerCustomEventAdapter>
MPBannerCustomEventAdapter::initWithDelegate(std::weak_ptr<MPBannerAdapterDelegate> delegate)
{
    return std::shared_ptr<MPBannerCustomEventAdapter>(new MPBannerCustomEventAdapter(std::move(delegate)));
}

MPBannerCustomEventAdapter::~MPBannerCustomEventAdapter()
{
    // Returns at once if unregisterDelegate has already let the event go, since the pointer is
    // null by then.
    releaseCustomEvent();
}

void MPBannerCustomEventAdapter::getAdWithConfiguration(const std::shared_ptr<const MPAdConfiguration>& configuration,
                                                        MPSize containerSize)
{
    MPLogInfoFormat("Looking for custom event class named %@.",
                    configuration->customEventClass ? configuration->customEventClass->name : "(null)");
    m_Configuration = configuration;
    // shared_from_this yields the base type, so it is cast down before the provider can take it as
    // this class.
    const auto self = std::static_pointer_cast<MPBannerCustomEventAdapter>(shared_from_this());
    if (configuration->customEventClass)
        m_BannerCustomEvent =
            MPInstanceProvider::sharedProvider().buildBannerCustomEventFromCustomClass(*configuration->customEventClass, self);
    // The event is null when the configuration names no class or when the provider built nothing.
    // Both end as a failure without an error. Absent class data reaches the event as an empty
    // dictionary.
    if (m_BannerCustomEvent)
        m_BannerCustomEvent->requestAdWithSize(containerSize, configuration->customEventClassData.value_or(foundation::Dictionary()));
    else if (const std::shared_ptr<MPBannerAdapterDelegate> owner = delegate())
        owner->adapterDidFailToLoadAdWithError(*this, std::nullopt);
}

void MPBannerCustomEventAdapter::releaseCustomEvent()
{
    if (!m_BannerCustomEvent)
        return;
    m_BannerCustomEvent->invalidate();
    // Cuts the event's link back to this adapter, so that an answer arriving later finds no
    // receiver.
    m_BannerCustomEvent->delegate.reset();
    // Unregistering often happens inside one of the event's own callbacks.
    MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(m_BannerCustomEvent);
    // This reference may go only after the keep-alive call above has taken the object; otherwise
    // the event could be destroyed while one of its callbacks is still on the stack.
    m_BannerCustomEvent.reset();
}

void MPBannerCustomEventAdapter::unregisterDelegate()
{
    // The event goes first, so whatever it asks for while being invalidated can still reach the
    // manager through the delegate.
    releaseCustomEvent();
    MPBaseBannerAdapter::unregisterDelegate();
}

void MPBannerCustomEventAdapter::rotateToOrientation(int orientation)
{
    if (m_BannerCustomEvent)
        m_BannerCustomEvent->rotateToOrientation(orientation);
}

void MPBannerCustomEventAdapter::didDisplayAd()
{
    if (!m_BannerCustomEvent)
        return;
    // The flag limits the impression, not the notification: if the ad is displayed twice, one
    // impression is sent but the event hears didDisplayAd both times.
    if (m_BannerCustomEvent->enableAutomaticImpressionAndClickTracking() && !m_HasTrackedImpression)
    {
        m_HasTrackedImpression = true;
        MPBaseBannerAdapter::trackImpression();
    }
    m_BannerCustomEvent->didDisplayAd();
}

// Both beginning an action and leaving the application end up here, and one tap may cause both.
// The first call sets the flag and sends the click; the second finds the flag set and sends
// nothing.
void MPBannerCustomEventAdapter::trackClickOnce()
{
    if (m_BannerCustomEvent && m_BannerCustomEvent->enableAutomaticImpressionAndClickTracking() && !m_HasTrackedClick)
    {
        m_HasTrackedClick = true;
        MPBaseBannerAdapter::trackClick();
    }
}

std::shared_ptr<foundation::ViewController> MPBannerCustomEventAdapter::viewControllerForPresentingModalView()
{
    const std::shared_ptr<MPBannerAdapterDelegate> owner = delegate();
    return owner ? owner->viewControllerForPresentingModalView() : nullptr;
}

std::optional<foundation::Location> MPBannerCustomEventAdapter::location()
{
    const std::shared_ptr<MPBannerAdapterDelegate> owner = delegate();
    return owner ? owner->location() : std::nullopt;
}

std::string MPBannerCustomEventAdapter::adUnitId()
{
    // Two links can be missing, the manager or its banner view, and either one gives an empty
    // string.
    const std::shared_ptr<MPBannerAdapterDelegate> owner = delegate();
    const std::shared_ptr<MPAdView> banner = owner ? owner->banner() : nullptr;
    return banner ? banner->adUnitId() : "";
}

std::shared_ptr<MPAdViewDelegate> MPBannerCustomEventAdapter::bannerDelegate()
{
    const std::shared_ptr<MPBannerAdapterDelegate> owner = delegate();
    return owner ? owner->bannerDelegate() : nullptr;
}

void MPBannerCustomEventAdapter::bannerCustomEventDidLoadAd(MPBannerCustomEvent&,
                                                            const std::shared_ptr<foundation::View>& ad)
{
    // Stopped before anything is reported, and even when no delegate is left, so the time-out
    // can't add a failure to a load that has already been answered.
    didStopLoading();
    const std::shared_ptr<MPBannerAdapterDelegate> owner = delegate();
    if (!owner)
        return;
    if (ad)
        owner->adapterDidFinishLoadingAd(*this, ad);
    else
        owner->adapterDidFailToLoadAdWithError(*this, std::nullopt);
}

void MPBannerCustomEventAdapter::bannerCustomEventDidFailToLoadAdWithError(MPBannerCustomEvent&,
                                                                           const std::optional<ErrorValue>& error)
{
    didStopLoading();
    // The local shared_ptr keeps the manager alive until the call returns, even if its other
    // owners let go meanwhile.
    if (const std::shared_ptr<MPBannerAdapterDelegate> owner = delegate())
        owner->adapterDidFailToLoadAdWithError(*this, error);
}

void MPBannerCustomEventAdapter::bannerCustomEventWillBeginAction(MPBannerCustomEvent&)
{
    trackClickOnce();
    if (const std::shared_ptr<MPBannerAdapterDelegate> owner = delegate())
        owner->userActionWillBeginForAdapter(*this);
}

void MPBannerCustomEventAdapter::bannerCustomEventDidFinishAction(MPBannerCustomEvent&)
{
    if (const std::shared_ptr<MPBannerAdapterDelegate> owner = delegate())
        owner->userActionDidFinishForAdapter(*this);
}

void MPBannerCustomEventAdapter::bannerCustomEventWillLeaveApplication(MPBannerCustomEvent&)
{
    trackClickOnce();
    if (const std::shared_ptr<MPBannerAdapterDelegate> owner = delegate())
        owner->userWillLeaveApplicationFromAdapter(*this);
}

void MPBannerCustomEventAdapter::bannerCustomEventDidReceiveCustomDeeplinkTapEvent(MPBannerCustomEvent&,
                                                                                   const std::string& path)
{
    if (const std::shared_ptr<MPBannerAdapterDelegate> owner = delegate())
        owner->userDidTapCustomDeeplinkFromAdapter(*this, path);
}
} // namespace adnexa
