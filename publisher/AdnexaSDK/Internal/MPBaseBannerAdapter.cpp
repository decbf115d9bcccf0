/*
 * Holds what banner adapters share: the start of a load, its time-out and the tracking calls. A
 * load either stops the timer through didStopLoading or is reported as failed by timeout. Tracking
 * works from the stored configuration and does not count calls, so limiting repeats is up to the
 * caller.
 */
#include "publisher/AdnexaSDK/Internal/MPBaseBannerAdapter.h"

#include "publisher/AdnexaSDK/Internal/MPAdapterSupport.h"
#include "publisher/AdnexaSDK/Internal/MPClassName.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
MPBaseBannerAdapter::~MPBaseBannerAdapter()
{
    m_Delegate.reset();
    if (m_TimeoutTimer)
        m_TimeoutTimer->invalidate();
}

void MPBaseBannerAdapter::_getAdWithConfiguration(const std::shared_ptr<const MPAdConfiguration>& configuration,
                                                  MPSize containerSize)
{
    m_Configuration = configuration;
    // Comes after the configuration is stored, because the interval is read from it, and before
    // the load, because a subclass may answer during that call and must find a timer to stop.
    startTimeoutTimer();
    getAdWithConfiguration(configuration, containerSize);
}

void MPBaseBannerAdapter::startTimeoutTimer()
{
    const double interval = MPAdapterTimeoutInterval(m_Configuration.get(), kDefaultTimeoutInterval);
    // With an interval of zero or less no timer is made, and the load may take as long as it
    // likes.
    if (interval <= 0)
        return;
    m_TimeoutTimer = MPCoreInstanceProvider::sharedProvider().buildMPTimerWithTimeInterval(
        interval, shared_from_this(), &MPBaseBannerAdapter::timeout, false);
    m_TimeoutTimer->scheduleNow();
}

void MPBaseBannerAdapter::didStopLoading()
{
    if (m_TimeoutTimer)
        m_TimeoutTimer->invalidate();
}

void MPBaseBannerAdapter::timeout()
{
    if (const std::shared_ptr<MPBannerAdapterDelegate> owner = delegate())
        owner->adapterDidFailToLoadAdWithError(*this, std::nullopt);
}

void MPBaseBannerAdapter::rotateToOrientation(int orientation)
{
    MPLogDebugFormat("rotateToOrientation %d called for adapter %@ (%p)", orientation, MPClassName(*this),
                     static_cast<const void*>(this));
}

void MPBaseBannerAdapter::trackImpression()
{
    MPTrackImpressionForConfiguration(m_Configuration.get());
}

void MPBaseBannerAdapter::trackClick()
{
    MPTrackClickForConfiguration(m_Configuration.get());
}
} // namespace adnexa
