/*
 * Sits between an interstitial manager and one custom event, passing requests down and callbacks
 * up. A load builds the event and asks it for an ad; each later callback locks the weak delegate
 * and forwards the event with this adapter as the sender, which lets the manager tell a current
 * adapter from an old one. Appearance and taps pass through a once-only tracking step first.
 * Releasing the event is final for show and dismiss, which then do nothing.
 */
#include "publisher/AdnexaSDK/Internal/MPInterstitialCustomEventAdapter.h"

#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/MPInterstitialAdController.h"

namespace adnexa
{
std::shared_ptr<MPInterstitialCustomEventAdapter>
MPInterstitialCustomEventAdapter::initWithDelegate(std::weak_ptr<MPInterstitialAdapterDelegate> delegate)
{
    return std::shared_ptr<MPInterstitialCustomEventAdapter>(new MPInterstitialCustomEventAdapter(std::move(delegate)));
}

MPInterstitialCustomEventAdapter::~MPInterstitialCustomEventAdapter()
{
    // Others may still hold the event through interstitialCustomEvent(), so it has to be
    // invalidated and lose its delegate even when the adapter dies without being unregistered.
    releaseCustomEvent();
}

void MPInterstitialCustomEventAdapter::getAdWithConfiguration(
    const std::shared_ptr<const MPAdConfiguration>& configuration)
{
    MPLogInfoFormat("Looking for custom event class named %@.",
                    configuration->customEventClass ? configuration->customEventClass->name : "(null)");
    // Stored before the event is built, because the event can ask for it through configuration().
    m_Configuration = configuration;
    // The adapter must already be owned by a shared_ptr here. This local copy also keeps it alive
    // if the event answers inside the request and the manager lets go of it.
    const auto self = std::static_pointer_cast<MPInterstitialCustomEventAdapter>(shared_from_this());
    if (configuration->customEventClass)
        m_InterstitialCustomEvent = MPInstanceProvider::sharedProvider().buildInterstitialCustomEventFromCustomClass(
            *configuration->customEventClass, self);
    // Missing server data becomes an empty dictionary, so the event still gets its request. No
    // class in the configuration and a class that yields no event both end in the failure branch,
    // which carries no error value.
    if (m_InterstitialCustomEvent)
        m_InterstitialCustomEvent->requestInterstitialWithCustomEventInfo(
            configuration->customEventClassData.value_or(foundation::Dictionary()));
    else if (const std::shared_ptr<MPInterstitialAdapterDelegate> owner = delegate())
        owner->adapterDidFailToLoadAdWithError(*this, std::nullopt);
}

void MPInterstitialCustomEventAdapter::showInterstitialFromViewController(
    const std::shared_ptr<foundation::ViewController>& controller)
{
    if (m_InterstitialCustomEvent)
        m_InterstitialCustomEvent->showInterstitialFromRootViewController(controller);
}

void MPInterstitialCustomEventAdapter::dismissInterstitialAnimated(bool animated)
{
    if (m_InterstitialCustomEvent)
        m_InterstitialCustomEvent->dismissInterstitialAnimated(animated);
}

void MPInterstitialCustomEventAdapter::releaseCustomEvent()
{
    // Runs twice in the usual course, once from unregisterDelegate and again from the destructor;
    // the second time there is nothing left to release.
    if (!m_InterstitialCustomEvent)
        return;
    m_InterstitialCustomEvent->invalidate();
    // The event may outlive this adapter until the end of the turn or longer, so its way back is
    // cut before the pointer is dropped.
    m_InterstitialCustomEvent->delegate.reset();
    // Unregistering often happens inside one of the event's own callbacks.
    MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(m_InterstitialCustomEvent);
    m_InterstitialCustomEvent.reset();
}

void MPInterstitialCustomEventAdapter::unregisterDelegate()
{
    releaseCustomEvent();
    MPBaseInterstitialAdapter::unregisterDelegate();
}

bool MPInterstitialCustomEventAdapter::countsAutomatically() const
{
    // False once the event has been released, so nothing is tracked on behalf of an event that is
    // gone.
    return m_InterstitialCustomEvent && m_InterstitialCustomEvent->enableAutomaticImpressionAndClickTracking();
}

std::optional<foundation::Location> MPInterstitialCustomEventAdapter::location()
{
    const std::shared_ptr<MPInterstitialAdapterDelegate> owner = delegate();
    return owner ? owner->location() : std::nullopt;
}

std::string MPInterstitialCustomEventAdapter::adUnitId()
{
    const std::shared_ptr<MPInterstitialAdapterDelegate> owner = delegate();
    // Two weak links can be broken here, the manager and then its controller; either one gives an
    // empty ID.
    const std::shared_ptr<MPInterstitialAdController> controller = owner ? owner->interstitialAdController() : nullptr;
    return controller ? controller->adUnitId : "";
}

std::shared_ptr<MPInterstitialAdControllerDelegate> MPInterstitialCustomEventAdapter::interstitialDelegate()
{
    const std::shared_ptr<MPInterstitialAdapterDelegate> owner = delegate();
    return owner ? owner->interstitialDelegate() : nullptr;
}

void MPInterstitialCustomEventAdapter::interstitialCustomEventDidLoadAd(MPInterstitialCustomEvent&,
                                                                        const std::shared_ptr<const void>&)
{
    // Comes before the report, since the owner may unregister this adapter or begin another load
    // inside its callback. The ad object handed in is not used.
    didStopLoading();
    if (const std::shared_ptr<MPInterstitialAdapterDelegate> owner = delegate())
        owner->adapterDidFinishLoadingAd(*this);
}

void MPInterstitialCustomEventAdapter::interstitialCustomEventDidFailToLoadAdWithError(
    MPInterstitialCustomEvent&, const std::optional<ErrorValue>& error)
{
    // Same order as for a successful load: the owner's failure handling typically replaces this
    // adapter at once.
    didStopLoading();
    if (const std::shared_ptr<MPInterstitialAdapterDelegate> owner = delegate())
        owner->adapterDidFailToLoadAdWithError(*this, error);
}

void MPInterstitialCustomEventAdapter::interstitialCustomEventDidExpire(MPInterstitialCustomEvent&)
{
    if (const std::shared_ptr<MPInterstitialAdapterDelegate> owner = delegate())
        owner->interstitialDidExpireForAdapter(*this);
}

void MPInterstitialCustomEventAdapter::interstitialCustomEventWillAppear(MPInterstitialCustomEvent&)
{
    if (const std::shared_ptr<MPInterstitialAdapterDelegate> owner = delegate())
        owner->interstitialWillAppearForAdapter(*this);
}

void MPInterstitialCustomEventAdapter::interstitialCustomEventDidAppear(MPInterstitialCustomEvent&)
{
    // An ad that appears twice gives one impression, but the owner hears of both appearances. The
    // flag guards only this automatic path: an event that calls trackImpression itself goes
    // straight to the base class and must keep its own count.
    if (countsAutomatically() && !m_HasTrackedImpression)
    {
        m_HasTrackedImpression = true;
        MPBaseInterstitialAdapter::trackImpression();
    }
    if (const std::shared_ptr<MPInterstitialAdapterDelegate> owner = delegate())
        owner->interstitialDidAppearForAdapter(*this);
}

void MPInterstitialCustomEventAdapter::interstitialCustomEventWillDisappear(MPInterstitialCustomEvent&)
{
    if (const std::shared_ptr<MPInterstitialAdapterDelegate> owner = delegate())
        owner->interstitialWillDisappearForAdapter(*this);
}

void MPInterstitialCustomEventAdapter::interstitialCustomEventDidDisappear(MPInterstitialCustomEvent&)
{
    if (const std::shared_ptr<MPInterstitialAdapterDelegate> owner = delegate())
        owner->interstitialDidDisappearForAdapter(*this);
}

void MPInterstitialCustomEventAdapter::interstitialCustomEventDidReceiveTapEvent(MPInterstitialCustomEvent&)
{
    // Three taps give one tracked click and three tap events for the owner.
    if (countsAutomatically() && !m_HasTrackedClick)
    {
        m_HasTrackedClick = true;
        MPBaseInterstitialAdapter::trackClick();
    }
    if (const std::shared_ptr<MPInterstitialAdapterDelegate> owner = delegate())
        owner->interstitialDidReceiveTapEventForAdapter(*this);
}

void MPInterstitialCustomEventAdapter::interstitialCustomEventWillLeaveApplication(MPInterstitialCustomEvent&)
{
    // Forwarded like the rest, although MPInterstitialAdManager does nothing with it.
    if (const std::shared_ptr<MPInterstitialAdapterDelegate> owner = delegate())
        owner->interstitialWillLeaveApplicationForAdapter(*this);
}

void MPInterstitialCustomEventAdapter::interstitialCustomEventDidReceiveCustomDeeplinkTapEvent(
    MPInterstitialCustomEvent&, const std::string& path)
{
    if (const std::shared_ptr<MPInterstitialAdapterDelegate> owner = delegate())
        owner->interstitialDidReceiveCustomDeeplinkTapEventForAdapter(*this, path);
}
} // namespace adnexa
