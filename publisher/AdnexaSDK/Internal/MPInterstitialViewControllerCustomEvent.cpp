/*
 * Sits between an interstitial view controller and the adapter that asked for it. Show and dismiss
 * requests go down to the held controller; its events come back through the delegate methods,
 * which log them and pass them up. The adapter is reached through a weak pointer locked anew for
 * each call, so an event that arrives after it has gone is logged and goes no further. The held
 * controller is the state both directions share: nothing here creates it, and it is let go once
 * the ad has disappeared.
 */
#include "publisher/AdnexaSDK/Internal/MPInterstitialViewControllerCustomEvent.h"

#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
std::shared_ptr<MPPrivateInterstitialCustomEventDelegate>
MPInterstitialViewControllerCustomEvent::privateDelegate() const
{
    // Null both when the adapter has gone and when it is a delegate without the private interface,
    // so callers check one result for both cases.
    return std::dynamic_pointer_cast<MPPrivateInterstitialCustomEventDelegate>(delegate.lock());
}

void MPInterstitialViewControllerCustomEvent::showInterstitialFromRootViewController(
    const std::shared_ptr<foundation::ViewController>& root)
{
    // Null until a controller has been set and again after interstitialDidDisappear; a call at
    // either time does nothing.
    if (m_Interstitial)
        m_Interstitial->presentInterstitialFromViewController(root);
}

void MPInterstitialViewControllerCustomEvent::dismissInterstitialAnimated(bool animated)
{
    if (m_Interstitial)
        m_Interstitial->dismissInterstitialAnimated(animated);
}

std::string MPInterstitialViewControllerCustomEvent::adUnitId()
{
    const auto adapter = privateDelegate();
    return adapter ? adapter->adUnitId() : std::string();
}

std::optional<foundation::Location> MPInterstitialViewControllerCustomEvent::location()
{
    // The location is on the public delegate interface, so unlike adUnitId this needs no cast and
    // works for an adapter without the private one.
    const auto adapter = delegate.lock();
    return adapter ? adapter->location() : std::nullopt;
}

void MPInterstitialViewControllerCustomEvent::interstitialDidLoadAd(
    MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("%@ did load", m_LogName);
    // The adapter gets the shared pointer held here, since the reference passed in carries no
    // ownership. m_Interstitial must therefore be set before the controller can report a load.
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidLoadAd(*this, m_Interstitial);
}

void MPInterstitialViewControllerCustomEvent::interstitialDidFailToLoadAd(
    MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("%@ did fail", m_LogName);
    // The controller's callback carries no error, so there is none to pass on. The controller
    // stays held after a failure.
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidFailToLoadAdWithError(*this, std::nullopt);
}

void MPInterstitialViewControllerCustomEvent::interstitialWillAppear(
    MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("%@ will appear", m_LogName);
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventWillAppear(*this);
}

void MPInterstitialViewControllerCustomEvent::interstitialDidAppear(
    MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("%@ did appear", m_LogName);
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidAppear(*this);
}

void MPInterstitialViewControllerCustomEvent::interstitialWillDisappear(
    MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("%@ will disappear", m_LogName);
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventWillDisappear(*this);
}

void MPInterstitialViewControllerCustomEvent::interstitialDidDisappear(
    MPInterstitialViewController& /*interstitial*/)
{
    // shared_from_this below needs this event to be owned by a shared_ptr; it throws otherwise.
    MPLogInfoFormat("%@ did disappear", m_LogName);
    // The owner may drop this event, and the view controller is inside its
    // own callback: both live until the turn ends.
    MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(shared_from_this());
    // Told before the release below, so interstitial() can still return the controller during this
    // call.
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidDisappear(*this);
    // Tested only now because the adapter's call may have changed the member. The keep-alive has
    // to precede the reset: if this is the last owner, the reset would destroy the controller
    // while its callback is still on the stack.
    if (m_Interstitial)
        MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(m_Interstitial);
    m_Interstitial.reset();
}

void MPInterstitialViewControllerCustomEvent::interstitialDidReceiveTapEvent(
    MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("%@ did receive tap event", m_LogName);
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidReceiveTapEvent(*this);
}

void MPInterstitialViewControllerCustomEvent::interstitialWillLeaveApplication(
    MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("%@ will leave application", m_LogName);
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventWillLeaveApplication(*this);
}

void MPInterstitialViewControllerCustomEvent::interstitialDidReceiveCustomDeeplinkTapEvent(
    MPInterstitialViewController& /*interstitial*/, const std::string& path)
{
    MPLogInfoFormat("%@ did receive custom deeplink tap event", m_DeeplinkLogName);
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidReceiveCustomDeeplinkTapEvent(*this, path);
}
} // namespace adnexa
