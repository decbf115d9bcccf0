/*
 * Maps each ad unit identifier to its own queue and forwards the queues' news to one delegate.
 * Loading replaces the queue, dequeuing asks it for an ad that is fresh enough, and deletion or
 * destruction detaches and cancels it.
 */
#include "publisher/AdnexaSDK/Internal/MPNativeAdSource.h"

namespace adnexa
{
std::shared_ptr<MPNativeAdSource> MPNativeAdSource::source()
{
    return std::shared_ptr<MPNativeAdSource>(new MPNativeAdSource());
}

MPNativeAdSource::~MPNativeAdSource()
{
    for (auto& [adUnitIdentifier, queue] : m_AdQueueDictionary)
    {
        // Detached before the cancel, so nothing it sets off can call back into this source.
        queue->delegate.reset();
        queue->cancelRequests();
    }
}

void MPNativeAdSource::loadAdsWithAdUnitIdentifierRendererConfigurationsAndTargeting(
    const std::string& adUnitIdentifier, std::vector<MPNativeAdRendererConfiguration> rendererConfigurations,
    std::shared_ptr<MPNativeAdRequestTargeting> targeting)
{
    deleteCacheForAdUnitIdentifier(adUnitIdentifier);
    const std::shared_ptr<MPNativeAdSourceQueue> queue =
        MPNativeAdSourceQueue::initWithAdUnitIdentifierRendererConfigurationsAndTargeting(
            adUnitIdentifier, std::move(rendererConfigurations), std::move(targeting));
    // The delegate and the map entry are set before the load starts, so a callback that came
    // during loadAds could already dequeue from this queue.
    queue->delegate = std::static_pointer_cast<MPNativeAdSourceQueueDelegate>(shared_from_this());
    m_AdQueueDictionary[adUnitIdentifier] = queue;
    queue->loadAds();
}

std::shared_ptr<MPNativeAd>
MPNativeAdSource::dequeueAdForAdUnitIdentifier(const std::string& adUnitIdentifier)
{
    const auto found = m_AdQueueDictionary.find(adUnitIdentifier);
    if (found == m_AdQueueDictionary.end())
        return nullptr;
    // The queue stays alive through the call even if a callback deletes it.
    const std::shared_ptr<MPNativeAdSourceQueue> queue = found->second;
    return queue->dequeueAdWithMaxAge(kMaximumAdAge);
}

void MPNativeAdSource::deleteCacheForAdUnitIdentifier(const std::string& adUnitIdentifier)
{
    const auto found = m_AdQueueDictionary.find(adUnitIdentifier);
    if (found == m_AdQueueDictionary.end())
        return;
    // This reference keeps the queue alive after the erase, which may drop the last other one, so
    // it can still be detached and cancelled.
    const std::shared_ptr<MPNativeAdSourceQueue> queue = found->second;
    m_AdQueueDictionary.erase(found);
    queue->delegate.reset();
    queue->cancelRequests();
}

void MPNativeAdSource::adSourceQueueAdIsAvailable(MPNativeAdSourceQueue& /*queue*/)
{
    if (const std::shared_ptr<MPNativeAdSourceDelegate> told = delegate.lock())
        told->adSourceDidFinishRequest(*this);
}
} // namespace adnexa
