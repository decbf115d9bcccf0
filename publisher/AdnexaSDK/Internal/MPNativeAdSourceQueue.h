#pragma once
// Keeps one native ad of one ad unit ready to be taken without waiting. It
// asks for the next ad whenever it runs empty, backs off after failures
// (1, 3, 5, 25, 60 and 300 seconds, then it stops), numbers its requests with
// an ad sequence that advances with every ad and every "no inventory"
// answer, and throws away ads that waited too long. Main thread only.

#include "publisher/AdnexaSDK/MPNativeAd.h"
#include "publisher/AdnexaSDK/MPNativeAdRenderer.h"
#include "publisher/AdnexaSDK/MPNativeAdRequest.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
class MPNativeAdSourceQueue;

class MPNativeAdSourceQueueDelegate
{
public:
    virtual ~MPNativeAdSourceQueueDelegate() = default;
    // The queue went from empty to holding an ad.
    virtual void adSourceQueueAdIsAvailable(MPNativeAdSourceQueue& queue) = 0;
};

class MPNativeAdSourceQueue : public std::enable_shared_from_this<MPNativeAdSourceQueue>
{
public:
    static std::shared_ptr<MPNativeAdSourceQueue> initWithAdUnitIdentifierRendererConfigurationsAndTargeting(
        const std::string& adUnitIdentifier,
        std::vector<MPNativeAdRendererConfiguration> rendererConfigurations,
        std::shared_ptr<MPNativeAdRequestTargeting> targeting);
    ~MPNativeAdSourceQueue();
    MPNativeAdSourceQueue(const MPNativeAdSourceQueue&) = delete;
    MPNativeAdSourceQueue& operator=(const MPNativeAdSourceQueue&) = delete;

    // Fetches an ad unless one is held, one is loading, or a back-off is
    // pending (or fetching has stopped).
    void loadAds();
    // The oldest ready ad, or null; taking it starts fetching the next.
    std::shared_ptr<MPNativeAd> dequeueAd();
    // The oldest ready ad created less than `age` seconds ago; older ones are
    // thrown away on the way.
    std::shared_ptr<MPNativeAd> dequeueAdWithMaxAge(double age);
    void addNativeAd(const std::shared_ptr<MPNativeAd>& ad);
    unsigned count() const { return static_cast<unsigned>(m_AdQueue.size()); }
    // Cancels a pending retry and forgets the failures; a request already
    // running still reports to the queue.
    void cancelRequests() { resetBackoff(); }

    std::weak_ptr<MPNativeAdSourceQueueDelegate> delegate;

private:
    MPNativeAdSourceQueue(std::string adUnitIdentifier,
                          std::vector<MPNativeAdRendererConfiguration> configurations,
                          std::shared_ptr<MPNativeAdRequestTargeting> targeting);

    void replenishCache();
    void requestDidFinish(const std::shared_ptr<MPNativeAd>& ad, const std::optional<ErrorValue>& error);
    void requestDidFail(const std::optional<ErrorValue>& error);
    void resetBackoff();
    static bool isAdAgeValidWithMaxAge(const MPNativeAd& ad, double age);

    bool m_IsAdLoading = false;
    std::deque<std::shared_ptr<MPNativeAd>> m_AdQueue;
    uint32_t m_AdFetchRetryCounter = 0;
    uint32_t m_CurrentSequence = 0;
    std::string m_AdUnitIdentifier;
    std::shared_ptr<MPNativeAdRequestTargeting> m_Targeting;
    std::vector<MPNativeAdRendererConfiguration> m_RendererConfigurations;
};
} // namespace adnexa
