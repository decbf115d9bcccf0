/*
 * Holds ready ads for one ad unit and refills itself with one request at a time. loadAds starts a
 * request only outside a backoff, and replenishCache only when the queue is empty and nothing is
 * loading. A success resets the failure counter, stores the ad and tells the delegate; a failure
 * schedules a later replenishCache until the delays run out. Taking an ad out asks for the next
 * refill.
 */
#include "publisher/AdnexaSDK/Internal/MPNativeAdSourceQueue.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

#include <cmath>
#include <cstdlib>

namespace adnexa
{
namespace
{
// The wait before the next attempt, by the number of failures before this one.
constexpr double kRetryDelays[] = {1.0, 3.0, 5.0, 25.0, 60.0, 300.0};
constexpr uint32_t kMaximumRetries = sizeof(kRetryDelays) / sizeof(kRetryDelays[0]);

long long Nanoseconds(double seconds)
{
    return std::llround(seconds * 1e9);
}
} // namespace

std::shared_ptr<MPNativeAdSourceQueue>
MPNativeAdSourceQueue::initWithAdUnitIdentifierRendererConfigurationsAndTargeting(
    const std::string& adUnitIdentifier, std::vector<MPNativeAdRendererConfiguration> rendererConfigurations,
    std::shared_ptr<MPNativeAdRequestTargeting> targeting)
{
    return std::shared_ptr<MPNativeAdSourceQueue>(
        new MPNativeAdSourceQueue(adUnitIdentifier, std::move(rendererConfigurations), std::move(targeting)));
}

MPNativeAdSourceQueue::MPNativeAdSourceQueue(std::string adUnitIdentifier,
                                             std::vector<MPNativeAdRendererConfiguration> configurations,
                                             std::shared_ptr<MPNativeAdRequestTargeting> targeting)
    : m_AdUnitIdentifier(std::move(adUnitIdentifier)), m_Targeting(std::move(targeting)),
      m_RendererConfigurations(std::move(configurations))
{
}

MPNativeAdSourceQueue::~MPNativeAdSourceQueue()
{
    foundation::RunLoop::Main().CancelPerformRequests(this);
}

void MPNativeAdSourceQueue::loadAds()
{
    // A counter above zero means a retry is pending or under way, or the attempts are used up; an
    // ordinary load must not cut in. The delayed retry calls replenishCache directly for that
    // reason.
    if (m_AdFetchRetryCounter == 0)
        replenishCache();
}

void MPNativeAdSourceQueue::replenishCache()
{
    if (!m_AdQueue.empty() || m_IsAdLoading)
        return;
    m_IsAdLoading = true;
    const std::shared_ptr<MPNativeAdRequest> request =
        MPNativeAdRequest::requestWithAdUnitIdentifier(m_AdUnitIdentifier, m_RendererConfigurations);
    request->setTargeting(m_Targeting);
    const std::weak_ptr<MPNativeAdSourceQueue> weakSelf = weak_from_this();
    request->startForAdSequenceWithCompletionHandler(
        static_cast<int32_t>(m_CurrentSequence),
        [weakSelf](const std::shared_ptr<MPNativeAdRequest>&, const std::shared_ptr<MPNativeAd>& ad,
                   const std::optional<ErrorValue>& error)
        {
            // Held to the end: the delegate may let the queue go when told.
            if (const std::shared_ptr<MPNativeAdSourceQueue> self = weakSelf.lock())
                self->requestDidFinish(ad, error);
        });
}

void MPNativeAdSourceQueue::requestDidFinish(const std::shared_ptr<MPNativeAd>& ad,
                                             const std::optional<ErrorValue>& error)
{
    if (ad && !error)
    {
        m_AdFetchRetryCounter = 0;
        addNativeAd(ad);
        ++m_CurrentSequence;
        if (m_AdQueue.size() == 1)
        {
            if (const std::shared_ptr<MPNativeAdSourceQueueDelegate> told = delegate.lock())
                told->adSourceQueueAdIsAvailable(*this);
        }
    }
    else
    {
        requestDidFail(error);
    }
    // Lowered only after the delegate was told: if it dequeues the ad in its callback, the flag
    // turns away the refill inside dequeueAd, and the loadAds below starts it instead. After a
    // failure the counter is above zero, so that call does nothing.
    m_IsAdLoading = false;
    loadAds();
}

void MPNativeAdSourceQueue::requestDidFail(const std::optional<ErrorValue>& error)
{
    MPLogDebugFormat("%@", error ? MPErrorDescription(*error) : std::string("(null)"));
    // "No inventory" moves on to the next sequence number, as a success does; other failures ask
    // again with the same one.
    if (error && error->domain == kMPNativeAdErrorDomain && error->code == MPNativeAdErrorNoInventory)
        ++m_CurrentSequence;
    // The first failure finds 0, waits 1 second and leaves 1; the sixth finds 5, waits 300 and
    // leaves 6. A seventh in a row finds 6 and schedules nothing, and loadAds stays idle until the
    // counter is zeroed.
    if (m_AdFetchRetryCounter >= kMaximumRetries)
    {
        MPLogDebugFormat("Replenishing the cache has timed out.");
        return;
    }
    const double delay = kRetryDelays[m_AdFetchRetryCounter];
    ++m_AdFetchRetryCounter;
    const std::weak_ptr<MPNativeAdSourceQueue> weakSelf = weak_from_this();
    foundation::RunLoop::Main().PerformAfterDelay(this, delay,
                                                  [weakSelf]
                                                  {
                                                      if (const std::shared_ptr<MPNativeAdSourceQueue> self =
                                                              weakSelf.lock())
                                                          self->replenishCache();
                                                  });
    MPLogDebugFormat("Will re-attempt to replenish the ad cache in %.1f seconds.", delay);
}

std::shared_ptr<MPNativeAd> MPNativeAdSourceQueue::dequeueAd()
{
    std::shared_ptr<MPNativeAd> ad;
    if (!m_AdQueue.empty())
    {
        ad = m_AdQueue.front();
        m_AdQueue.pop_front();
    }
    loadAds();
    return ad;
}

std::shared_ptr<MPNativeAd> MPNativeAdSourceQueue::dequeueAdWithMaxAge(double age)
{
    std::shared_ptr<MPNativeAd> ad = dequeueAd();
    // Suppose the only ad is 1000 seconds old and the limit is 900. The first dequeueAd takes it
    // and asks for a refill, the age check drops it, and the second, with the request still
    // running, returns null.
    while (ad && !isAdAgeValidWithMaxAge(*ad, age))
        ad = dequeueAd();
    return ad;
}

void MPNativeAdSourceQueue::addNativeAd(const std::shared_ptr<MPNativeAd>& ad)
{
    m_AdQueue.push_back(ad);
}

void MPNativeAdSourceQueue::resetBackoff()
{
    // The pending retry goes together with the counter; left in place, it would still fire after
    // the reset. No load is started here.
    foundation::RunLoop::Main().CancelPerformRequests(this);
    m_AdFetchRetryCounter = 0;
}

bool MPNativeAdSourceQueue::isAdAgeValidWithMaxAge(const MPNativeAd& ad, double age)
{
    // Whole nanoseconds: an ad exactly `age` old is too old, whatever the
    // doubles' rounding.
    const long long waited = std::llabs(Nanoseconds(foundation::GetWallClockTime() - ad.creationDate()));
    // The absolute value covers a wall clock set back: an ad dated 1200 seconds in the future
    // counts as 1200 seconds old and fails a 900 second limit.
    return waited < Nanoseconds(age);
}
} // namespace adnexa
