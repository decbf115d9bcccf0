/*
 * Gives interstitial adapters their load start, time-out and tracking, with the loading itself
 * left to the subclass. The configuration is stored first, since both the time-out interval and
 * the tracking calls read it.
 */
#include "publisher/AdnexaSDK/Internal/MPBaseInterstitialAdapter.h"

#include "publisher/AdnexaSDK/Internal/MPAdapterSupport.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"

namespace adnexa
{
MPBaseInterstitialAdapter::~MPBaseInterstitialAdapter()
{
    m_Delegate.reset();
    if (m_TimeoutTimer)
        m_TimeoutTimer->invalidate();
}

void MPBaseInterstitialAdapter::_getAdWithConfiguration(const std::shared_ptr<const MPAdConfiguration>& configuration)
{
    m_Configuration = configuration;
    // Started ahead of the load so that a subclass answering immediately can already cancel it.
    startTimeoutTimer();
    getAdWithConfiguration(configuration);
}

void MPBaseInterstitialAdapter::startTimeoutTimer()
{
    // A result of zero or less turns the time-out off, which leaves m_TimeoutTimer as it was.
    const double interval = MPAdapterTimeoutInterval(m_Configuration.get(), kDefaultTimeoutInterval);
    if (interval <= 0)
        return;
    m_TimeoutTimer = MPCoreInstanceProvider::sharedProvider().buildMPTimerWithTimeInterval(
        interval, shared_from_this(), &MPBaseInterstitialAdapter::timeout, false);
    m_TimeoutTimer->scheduleNow();
}

void MPBaseInterstitialAdapter::didStopLoading()
{
    if (m_TimeoutTimer)
        m_TimeoutTimer->invalidate();
}

void MPBaseInterstitialAdapter::timeout()
{
    // Reports a failure without an error value, and does nothing if the delegate has gone.
    if (const std::shared_ptr<MPInterstitialAdapterDelegate> owner = delegate())
        owner->adapterDidFailToLoadAdWithError(*this, std::nullopt);
}

void MPBaseInterstitialAdapter::trackImpression()
{
    MPTrackImpressionForConfiguration(m_Configuration.get());
}

void MPBaseInterstitialAdapter::trackClick()
{
    MPTrackClickForConfiguration(m_Configuration.get());
}
} // namespace adnexa
