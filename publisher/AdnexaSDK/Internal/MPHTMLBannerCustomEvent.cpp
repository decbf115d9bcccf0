/*
 * Loads an HTML banner through a web-view agent and passes the agent's reports on to the adapter
 * behind the weak delegate. A request builds the agent with this object as its delegate; the load,
 * action and deeplink callbacks then come back here. Each callback locks the delegate first, so a
 * report that arrives after the adapter has gone is logged and dropped.
 */
#include "publisher/AdnexaSDK/Internal/MPHTMLBannerCustomEvent.h"

#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPAdWebView.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
// Null when the adapter has gone or does not implement the private interface, which the
// configuration and the ad unit id come from. Callers must test for both cases at once.
std::shared_ptr<MPPrivateBannerCustomEventDelegate> MPHTMLBannerCustomEvent::privateDelegate() const
{
    return std::dynamic_pointer_cast<MPPrivateBannerCustomEventDelegate>(delegate.lock());
}

void MPHTMLBannerCustomEvent::requestAdWithSize(MPSize size,
                                                const foundation::Dictionary& /*customEventInfo*/)
{
    MPLogInfoFormat("Loading Adnexa HTML banner");
    const std::shared_ptr<MPPrivateBannerCustomEventDelegate> adapter = privateDelegate();
    const std::shared_ptr<const MPAdConfiguration> configuration =
        adapter ? adapter->configuration() : nullptr;
    MPLogTraceFormat("Loading banner with HTML source: %@",
                     configuration ? std::string(configuration->adResponseHTMLString()) : std::string());
    // The agent is kept in the field before loading starts, because adDidFinishLoadingAd reads its
    // view from there. shared_from_this() needs this object to be owned by a shared_ptr already,
    // and throws otherwise. A second request replaces the earlier agent.
    m_BannerAgent = MPInstanceProvider::sharedProvider().buildMPAdWebViewAgentWithAdWebViewFrame(
        {0, 0, size.width, size.height},
        std::static_pointer_cast<MPAdWebViewAgentDelegate>(shared_from_this()));
    m_BannerAgent->loadConfiguration(configuration);
}

void MPHTMLBannerCustomEvent::rotateToOrientation(int orientation)
{
    // No agent exists until an ad has been requested, so an earlier rotation is ignored.
    if (m_BannerAgent)
        m_BannerAgent->rotateToOrientation(orientation);
}

std::string MPHTMLBannerCustomEvent::adUnitId()
{
    const auto adapter = privateDelegate();
    return adapter ? adapter->adUnitId() : std::string();
}

// Unlike adUnitId, this needs just the public delegate interface, so it also works with an adapter
// that lacks the private one.
std::optional<foundation::Location> MPHTMLBannerCustomEvent::location()
{
    const auto adapter = delegate.lock();
    return adapter ? adapter->location() : std::nullopt;
}

std::shared_ptr<foundation::ViewController> MPHTMLBannerCustomEvent::viewControllerForPresentingModalView()
{
    const auto adapter = delegate.lock();
    return adapter ? adapter->viewControllerForPresentingModalView() : nullptr;
}

void MPHTMLBannerCustomEvent::adDidFinishLoadingAd(MPAdWebView& /*ad*/)
{
    MPLogInfoFormat("Adnexa HTML banner did load");
    // The locked pointer keeps the adapter alive for the whole call. The view handed over is the
    // agent's, not the callback's argument.
    if (const auto adapter = delegate.lock())
        adapter->bannerCustomEventDidLoadAd(*this, m_BannerAgent->view());
}

void MPHTMLBannerCustomEvent::adDidFailToLoadAd(MPAdWebView& /*ad*/)
{
    MPLogInfoFormat("Adnexa HTML banner did fail");
    // The agent gives no reason for the failure, so the adapter gets an empty error.
    if (const auto adapter = delegate.lock())
        adapter->bannerCustomEventDidFailToLoadAdWithError(*this, std::nullopt);
}

void MPHTMLBannerCustomEvent::adActionWillBegin(MPAdWebView& /*ad*/)
{
    MPLogInfoFormat("Adnexa HTML banner will begin action");
    if (const auto adapter = delegate.lock())
        adapter->bannerCustomEventWillBeginAction(*this);
}

void MPHTMLBannerCustomEvent::adActionDidFinish(MPAdWebView& /*ad*/)
{
    MPLogInfoFormat("Adnexa HTML banner did finish action");
    if (const auto adapter = delegate.lock())
        adapter->bannerCustomEventDidFinishAction(*this);
}

void MPHTMLBannerCustomEvent::adActionWillLeaveApplication(MPAdWebView& /*ad*/)
{
    MPLogInfoFormat("Adnexa HTML banner will leave application");
    if (const auto adapter = delegate.lock())
        adapter->bannerCustomEventWillLeaveApplication(*this);
}

void MPHTMLBannerCustomEvent::adActionDidReceiveCustomDeeplinkTapEvent(MPAdWebView& /*ad*/,
                                                                       const std::string& path)
{
    MPLogInfoFormat("Adnexa HTML banner did receive custom deeplink tap event");
    if (const auto adapter = delegate.lock())
        adapter->bannerCustomEventDidReceiveCustomDeeplinkTapEvent(*this, path);
}
} // namespace adnexa
