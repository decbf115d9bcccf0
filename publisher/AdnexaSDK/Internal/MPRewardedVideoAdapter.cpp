/*
 * Carries one rewarded-video ad from request to reward, standing between a manager it holds weakly
 * and a custom event it holds strongly. A request stores the configuration, builds the event,
 * starts the time-out and then asks the event to load. The event's reports come back through the
 * ForCustomEvent callbacks, which set the once-only flags, stop the timer or let the event go
 * before they pass the news on. In these callbacks the call to the manager comes last, so a
 * manager that drops the adapter in reply finds no member used afterwards.
 */
#include "publisher/AdnexaSDK/Internal/MPRewardedVideoAdapter.h"

#include "publisher/AdnexaSDK/Internal/MPAdapterSupport.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"

namespace adnexa
{
std::shared_ptr<MPRewardedVideoAdapter>
MPRewardedVideoAdapter::initWithDelegate(std::weak_ptr<MPRewardedVideoAdapterDelegate> delegate)
{
    // The constructor is private, so std::make_shared cannot reach it. The adapter needs a shared
    // owner before any request, because the event is given weak_from_this() and the timer
    // shared_from_this().
    return std::shared_ptr<MPRewardedVideoAdapter>(new MPRewardedVideoAdapter(std::move(delegate)));
}

MPRewardedVideoAdapter::~MPRewardedVideoAdapter()
{
    releaseCustomEvent();
    // Null when no request was made, when the event could not be built, or when the interval was
    // zero or less.
    if (m_TimeoutTimer)
        m_TimeoutTimer->invalidate();
}

void MPRewardedVideoAdapter::releaseCustomEvent()
{
    // Makes a repeated call harmless: after a failed load the destructor comes here again and
    // finds nothing held.
    if (!m_RewardedVideoCustomEvent)
        return;
    // The event hears of its end while it is still held and connected. Its delegate is cut next,
    // so later reports from it no longer arrive here.
    m_RewardedVideoCustomEvent->handleCustomEventInvalidated();
    m_RewardedVideoCustomEvent->delegate.reset();
    // Often let go inside one of the event's own callbacks.
    MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(m_RewardedVideoCustomEvent);
    m_RewardedVideoCustomEvent.reset();
}

void MPRewardedVideoAdapter::getAdWithConfiguration(
    const std::shared_ptr<const MPAdConfiguration>& configuration)
{
    MPLogInfoFormat("Looking for custom event class named %@.",
                    configuration->customEventClass ? configuration->customEventClass->name : "(null)");
    // Stored before the event is built, because startTimeoutTimer() takes the interval from it and
    // the event can ask for it through configuration().
    m_Configuration = configuration;
    if (configuration->customEventClass)
        m_RewardedVideoCustomEvent =
            MPInstanceProvider::sharedProvider().buildRewardedVideoCustomEventFromCustomClass(
                *configuration->customEventClass, weak_from_this());
    if (!m_RewardedVideoCustomEvent)
    {
        // This failure reaches the manager before getAdWithConfiguration() returns, and before a
        // timer is started or a load is requested.
        if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
            owner->rewardedVideoDidFailToLoadForAdapter(
                *this, MPRewardedVideoError(MPRewardedVideoAdErrorInvalidCustomEvent));
        return;
    }
    // Must precede the request: an event that answers inside the call then finds a timer to stop.
    // In the other order a load that finished at once would leave the time-out to fire later.
    startTimeoutTimer();
    // The event may fail inside the call, which lets it go.
    const std::shared_ptr<MPRewardedVideoCustomEvent> event = m_RewardedVideoCustomEvent;
    // An absent customEventClassData becomes an empty dictionary, so the event is handed a
    // dictionary either way.
    event->requestRewardedVideoWithCustomEventInfo(
        configuration->customEventClassData.value_or(foundation::Dictionary()));
}

bool MPRewardedVideoAdapter::hasAdAvailable()
{
    // Also false once a failed load has let the event go.
    return m_RewardedVideoCustomEvent && m_RewardedVideoCustomEvent->hasAdAvailable();
}

void MPRewardedVideoAdapter::presentRewardedVideoFromViewController(
    const std::shared_ptr<foundation::ViewController>& controller)
{
    // Without an event this does nothing and the manager gets no failure report, so ask
    // hasAdAvailable() first.
    if (m_RewardedVideoCustomEvent)
        m_RewardedVideoCustomEvent->presentRewardedVideoFromViewController(controller);
}

void MPRewardedVideoAdapter::handleAdPlayedForCustomEventNetwork()
{
    if (m_RewardedVideoCustomEvent)
        m_RewardedVideoCustomEvent->handleAdPlayedForCustomEventNetwork();
}

void MPRewardedVideoAdapter::startTimeoutTimer()
{
    // The configuration can replace the default of 30 seconds. A result of zero or less means the
    // load runs without a time limit.
    const double interval = MPAdapterTimeoutInterval(m_Configuration.get(), kDefaultTimeoutInterval);
    if (interval <= 0)
        return;
    m_TimeoutTimer = MPCoreInstanceProvider::sharedProvider().buildMPTimerWithTimeInterval(
        interval, shared_from_this(), &MPRewardedVideoAdapter::timeout, false);
    m_TimeoutTimer->scheduleNow();
}

// Reached when neither a load nor a failure report has stopped the timer. It uses the same manager
// call as the event's own failure, so the error value is what tells the two apart.
void MPRewardedVideoAdapter::timeout()
{
    if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
        owner->rewardedVideoDidFailToLoadForAdapter(*this,
                                                    MPRewardedVideoError(MPRewardedVideoAdErrorTimeout));
}

void MPRewardedVideoAdapter::didStopLoading()
{
    // The timer is invalidated but not reset, so timeoutTimer() goes on returning the stopped one.
    if (m_TimeoutTimer)
        m_TimeoutTimer->invalidate();
}

// Does not look at m_HasTrackedImpression; that check sits in
// rewardedVideoDidAppearForCustomEvent(). An event that counts for itself and calls this directly
// must keep its own count.
void MPRewardedVideoAdapter::trackImpression()
{
    MPTrackImpressionForConfiguration(m_Configuration.get());
}

void MPRewardedVideoAdapter::trackClick()
{
    MPTrackClickForConfiguration(m_Configuration.get());
}

// False as well when no event is held, so an appearance or tap reported after the release is
// passed on but not counted.
bool MPRewardedVideoAdapter::countsAutomatically() const
{
    return m_RewardedVideoCustomEvent &&
           m_RewardedVideoCustomEvent->enableAutomaticImpressionAndClickTracking();
}

std::shared_ptr<MPRewardedVideoCustomEvent>
MPRewardedVideoAdapter::eventHeld(MPRewardedVideoCustomEvent& event) const
{
    // Compares addresses to turn the reference into the owning pointer. The manager gets null when
    // the reporting event is not the one held now.
    return &event == m_RewardedVideoCustomEvent.get() ? m_RewardedVideoCustomEvent : nullptr;
}

MPRewardedVideoCustomEventDelegate::MediationSettingsList MPRewardedVideoAdapter::instanceMediationSettings()
{
    const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock();
    return owner ? owner->instanceMediationSettings() : MediationSettingsList();
}

std::string MPRewardedVideoAdapter::adUnitId()
{
    // The manager fills a local string, so whatever it wrote is dropped when it answers false; the
    // caller then gets "".
    std::string adUnitId;
    const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock();
    if (owner && owner->rewardedVideoAdUnitId(adUnitId))
        return adUnitId;
    return "";
}

void MPRewardedVideoAdapter::rewardedVideoDidLoadAdForCustomEvent(MPRewardedVideoCustomEvent&)
{
    // The flag is not cleared again, so an adapter reports one successful load in its lifetime.
    if (m_HasSuccessfullyLoaded)
        return;
    m_HasSuccessfullyLoaded = true;
    didStopLoading();
    if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
        owner->rewardedVideoDidLoadForAdapter(*this);
}

void MPRewardedVideoAdapter::rewardedVideoDidFailToLoadAdForCustomEvent(MPRewardedVideoCustomEvent&,
                                                                        const ErrorValue& error)
{
    // The release keeps the event alive for the current run-loop turn, so an error that belongs to
    // the event can still be passed on below.
    releaseCustomEvent();
    didStopLoading();
    if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
        owner->rewardedVideoDidFailToLoadForAdapter(*this, error);
}

void MPRewardedVideoAdapter::rewardedVideoDidExpireForCustomEvent(MPRewardedVideoCustomEvent&)
{
    if (m_HasExpired)
        return;
    m_HasExpired = true;
    if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
        owner->rewardedVideoDidExpireForAdapter(*this);
}

void MPRewardedVideoAdapter::rewardedVideoDidFailToPlayForCustomEvent(MPRewardedVideoCustomEvent&,
                                                                      const ErrorValue& error)
{
    if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
        owner->rewardedVideoDidFailToPlayForAdapter(*this, error);
}

void MPRewardedVideoAdapter::rewardedVideoWillAppearForCustomEvent(MPRewardedVideoCustomEvent&)
{
    if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
        owner->rewardedVideoWillAppearForAdapter(*this);
}

void MPRewardedVideoAdapter::rewardedVideoDidAppearForCustomEvent(MPRewardedVideoCustomEvent&)
{
    // If the video appears twice, the first report tracks the impression and sets the flag; the
    // second skips this block, yet the manager hears of both.
    if (countsAutomatically() && !m_HasTrackedImpression)
    {
        m_HasTrackedImpression = true;
        trackImpression();
    }
    if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
        owner->rewardedVideoDidAppearForAdapter(*this);
}

void MPRewardedVideoAdapter::rewardedVideoWillDisappearForCustomEvent(MPRewardedVideoCustomEvent&)
{
    if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
        owner->rewardedVideoWillDisappearForAdapter(*this);
}

void MPRewardedVideoAdapter::rewardedVideoDidDisappearForCustomEvent(MPRewardedVideoCustomEvent&)
{
    if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
        owner->rewardedVideoDidDisappearForAdapter(*this);
}

void MPRewardedVideoAdapter::rewardedVideoWillLeaveApplicationForCustomEvent(MPRewardedVideoCustomEvent&)
{
    if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
        owner->rewardedVideoWillLeaveApplicationForAdapter(*this);
}

void MPRewardedVideoAdapter::rewardedVideoDidReceiveTapEventForCustomEvent(MPRewardedVideoCustomEvent&)
{
    // Same rule as for the impression: three taps give one tracked click and three reports to the
    // manager.
    if (countsAutomatically() && !m_HasTrackedClick)
    {
        m_HasTrackedClick = true;
        trackClick();
    }
    if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
        owner->rewardedVideoDidReceiveTapEventForAdapter(*this);
}

// The reward is taken whole from one side, currency and amount together. If the configuration says
// 10 "Coins" and the event grants 5 "Gems", the manager gets 10 "Coins". If the configuration has
// an amount but no named currency, that amount is ignored and the 5 "Gems" go through.
void MPRewardedVideoAdapter::rewardedVideoShouldRewardUserForCustomEvent(MPRewardedVideoCustomEvent&,
                                                                         const MPRewardedVideoReward& reward)
{
    // The ad server's named currency beats what the network grants.
    const MPRewardedVideoReward& granted =
        m_Configuration && m_Configuration->rewardedVideoReward.hasSpecifiedCurrency()
            ? m_Configuration->rewardedVideoReward
            : reward;
    if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
        owner->rewardedVideoShouldRewardUserForAdapter(*this, granted);
}

void MPRewardedVideoAdapter::rewardedVideoDidReceiveParentalGateQuestionForCustomEvent(
    MPRewardedVideoCustomEvent& event, const std::string& question)
{
    if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
        owner->rewardedVideoDidReceiveParentalGateQuestionForAdapter(*this, eventHeld(event), question);
}

void MPRewardedVideoAdapter::rewardedVideoParentalGateWasCanceledForCustomEvent(
    MPRewardedVideoCustomEvent& event)
{
    if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
        owner->rewardedVideoParentalGateWasCanceledForAdapter(*this, eventHeld(event));
}

void MPRewardedVideoAdapter::rewardedVideoParentalGateDidSucceedForCustomEvent(
    MPRewardedVideoCustomEvent& event)
{
    if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
        owner->rewardedVideoParentalGateDidSucceedForAdapter(*this, eventHeld(event));
}

void MPRewardedVideoAdapter::rewardedVideoParentalGateDidFailForCustomEvent(MPRewardedVideoCustomEvent& event)
{
    if (const std::shared_ptr<MPRewardedVideoAdapterDelegate> owner = m_Delegate.lock())
        owner->rewardedVideoParentalGateDidFailForAdapter(*this, eventHeld(event));
}
} // namespace adnexa
