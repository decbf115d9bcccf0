#include "publisher/AdnexaSDK/Internal/MPMRAIDInterstitialCustomEvent.h"

#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
std::shared_ptr<MPPrivateInterstitialCustomEventDelegate>
MPMRAIDInterstitialCustomEvent::privateDelegate() const
{
    return std::dynamic_pointer_cast<MPPrivateInterstitialCustomEventDelegate>(delegate.lock());
}

void MPMRAIDInterstitialCustomEvent::requestInterstitialWithCustomEventInfo(
    const foundation::Dictionary& /*info*/)
{
    MPLogInfoFormat("Loading Adnexa MRAID interstitial");
    const std::shared_ptr<MPPrivateInterstitialCustomEventDelegate> adapter = privateDelegate();
    m_Interstitial =
        MPInstanceProvider::sharedProvider().buildMPMRAIDInterstitialViewControllerWithDelegateConfiguration(
            std::static_pointer_cast<MPInterstitialViewControllerDelegate>(shared_from_this()),
            adapter ? adapter->configuration() : nullptr);
    m_Interstitial->setCloseButtonStyle(MPInterstitialCloseButtonStyleAlwaysHidden);
    m_Interstitial->startLoading();
}

void MPMRAIDInterstitialCustomEvent::showInterstitialFromRootViewController(
    const std::shared_ptr<foundation::ViewController>& root)
{
    if (m_Interstitial)
        m_Interstitial->presentInterstitialFromViewController(root);
}

void MPMRAIDInterstitialCustomEvent::dismissInterstitialAnimated(bool animated)
{
    if (m_Interstitial)
        m_Interstitial->dismissInterstitialAnimated(animated);
}

std::string MPMRAIDInterstitialCustomEvent::adUnitId()
{
    const auto adapter = privateDelegate();
    return adapter ? adapter->adUnitId() : std::string();
}

std::optional<foundation::Location> MPMRAIDInterstitialCustomEvent::location()
{
    const auto adapter = delegate.lock();
    return adapter ? adapter->location() : std::nullopt;
}

void MPMRAIDInterstitialCustomEvent::interstitialDidLoadAd(MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa MRAID interstitial did load");
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidLoadAd(*this, m_Interstitial);
}

void MPMRAIDInterstitialCustomEvent::interstitialDidFailToLoadAd(
    MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa MRAID interstitial did fail");
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidFailToLoadAdWithError(*this, std::nullopt);
}

void MPMRAIDInterstitialCustomEvent::interstitialWillAppear(MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa MRAID interstitial will appear");
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventWillAppear(*this);
}

void MPMRAIDInterstitialCustomEvent::interstitialDidAppear(MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa MRAID interstitial did appear");
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidAppear(*this);
}

void MPMRAIDInterstitialCustomEvent::interstitialWillDisappear(MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa MRAID interstitial will disappear");
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventWillDisappear(*this);
}

void MPMRAIDInterstitialCustomEvent::interstitialDidDisappear(MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa MRAID interstitial did disappear");
    // The owner may drop this event, and the view controller is inside its
    // own callback: both live until the turn ends.
    MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(shared_from_this());
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidDisappear(*this);
    if (m_Interstitial)
        MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(m_Interstitial);
    m_Interstitial.reset();
}

void MPMRAIDInterstitialCustomEvent::interstitialDidReceiveTapEvent(
    MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa MRAID interstitial did receive tap event");
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidReceiveTapEvent(*this);
}

void MPMRAIDInterstitialCustomEvent::interstitialWillLeaveApplication(
    MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa MRAID interstitial will leave application");
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventWillLeaveApplication(*this);
}

void MPMRAIDInterstitialCustomEvent::interstitialDidReceiveCustomDeeplinkTapEvent(
    MPInterstitialViewController& /*interstitial*/, const std::string& path)
{
    MPLogInfoFormat("Adnexa MRAID interstitial did receive custom deeplink tap event");
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidReceiveCustomDeeplinkTapEvent(*this, path);
}
} // namespace adnexa
