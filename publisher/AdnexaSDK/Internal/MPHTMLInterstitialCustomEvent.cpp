#include "publisher/AdnexaSDK/Internal/MPHTMLInterstitialCustomEvent.h"

#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
std::shared_ptr<MPPrivateInterstitialCustomEventDelegate>
MPHTMLInterstitialCustomEvent::privateDelegate() const
{
    return std::dynamic_pointer_cast<MPPrivateInterstitialCustomEventDelegate>(delegate.lock());
}

void MPHTMLInterstitialCustomEvent::requestInterstitialWithCustomEventInfo(
    const foundation::Dictionary& /*info*/)
{
    MPLogInfoFormat("Loading Adnexa HTML interstitial");
    const std::shared_ptr<MPPrivateInterstitialCustomEventDelegate> adapter = privateDelegate();
    const std::shared_ptr<const MPAdConfiguration> configuration =
        adapter ? adapter->configuration() : nullptr;
    MPLogTraceFormat("Loading HTML interstitial with source: %@",
                     configuration ? std::string(configuration->adResponseHTMLString()) : std::string());
    m_Interstitial = MPInstanceProvider::sharedProvider().buildMPHTMLInterstitialViewControllerWithDelegate(
        std::static_pointer_cast<MPInterstitialViewControllerDelegate>(shared_from_this()),
        configuration ? static_cast<unsigned>(configuration->orientationType) : 2u);
    m_Interstitial->loadConfiguration(configuration);
}

void MPHTMLInterstitialCustomEvent::showInterstitialFromRootViewController(
    const std::shared_ptr<foundation::ViewController>& root)
{
    if (m_Interstitial)
        m_Interstitial->presentInterstitialFromViewController(root);
}

void MPHTMLInterstitialCustomEvent::dismissInterstitialAnimated(bool animated)
{
    if (m_Interstitial)
        m_Interstitial->dismissInterstitialAnimated(animated);
}

std::string MPHTMLInterstitialCustomEvent::adUnitId()
{
    const auto adapter = privateDelegate();
    return adapter ? adapter->adUnitId() : std::string();
}

std::optional<foundation::Location> MPHTMLInterstitialCustomEvent::location()
{
    const auto adapter = delegate.lock();
    return adapter ? adapter->location() : std::nullopt;
}

void MPHTMLInterstitialCustomEvent::interstitialDidLoadAd(MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa HTML interstitial did load");
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidLoadAd(*this, m_Interstitial);
}

void MPHTMLInterstitialCustomEvent::interstitialDidFailToLoadAd(
    MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa HTML interstitial did fail");
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidFailToLoadAdWithError(*this, std::nullopt);
}

void MPHTMLInterstitialCustomEvent::interstitialWillAppear(MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa HTML interstitial will appear");
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventWillAppear(*this);
}

void MPHTMLInterstitialCustomEvent::interstitialDidAppear(MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa HTML interstitial did appear");
    const auto adapter = delegate.lock();
    if (!adapter)
        return;
    adapter->interstitialCustomEventDidAppear(*this);
    if (!m_TrackedImpression)
    {
        m_TrackedImpression = true;
        adapter->trackImpression();
    }
}

void MPHTMLInterstitialCustomEvent::interstitialWillDisappear(MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa HTML interstitial will disappear");
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventWillDisappear(*this);
}

void MPHTMLInterstitialCustomEvent::interstitialDidDisappear(MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa HTML interstitial did disappear");
    // The controller is inside its own callback: it lives until the turn ends.
    MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(shared_from_this());
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidDisappear(*this);
    if (m_Interstitial)
        MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(m_Interstitial);
    m_Interstitial.reset();
}

void MPHTMLInterstitialCustomEvent::interstitialDidReceiveTapEvent(
    MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa HTML interstitial did receive tap event");
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidReceiveTapEvent(*this);
}

void MPHTMLInterstitialCustomEvent::interstitialWillLeaveApplication(
    MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa HTML interstitial will leave application");
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventWillLeaveApplication(*this);
}

void MPHTMLInterstitialCustomEvent::interstitialDidReceiveCustomDeeplinkTapEvent(
    MPInterstitialViewController& /*interstitial*/, const std::string& path)
{
    MPLogInfoFormat("Adnexa: HTML interstitial did receive custom deeplink tap event");
    if (const auto adapter = delegate.lock())
        adapter->interstitialCustomEventDidReceiveCustomDeeplinkTapEvent(*this, path);
}
} // namespace adnexa
