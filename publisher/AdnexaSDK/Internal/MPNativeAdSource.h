#pragma once
// Keeps a native ad ready for each ad unit it was asked to load, one queue
// per ad unit, and tells its delegate whenever an ad becomes available. Ads
// older than fifteen minutes are never handed out. Main thread only.

#include "publisher/AdnexaSDK/Internal/MPNativeAdSourceQueue.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace adnexa
{
class MPNativeAdSource;

class MPNativeAdSourceDelegate
{
public:
    virtual ~MPNativeAdSourceDelegate() = default;
    virtual void adSourceDidFinishRequest(MPNativeAdSource& source) = 0;
};

class MPNativeAdSource : public MPNativeAdSourceQueueDelegate,
                         public std::enable_shared_from_this<MPNativeAdSource>
{
public:
    static constexpr double kMaximumAdAge = 900.0;

    static std::shared_ptr<MPNativeAdSource> source();
    ~MPNativeAdSource() override;
    MPNativeAdSource(const MPNativeAdSource&) = delete;
    MPNativeAdSource& operator=(const MPNativeAdSource&) = delete;

    // Starts the ad unit over with a new queue, dropping any it had.
    void loadAdsWithAdUnitIdentifierRendererConfigurationsAndTargeting(
        const std::string& adUnitIdentifier,
        std::vector<MPNativeAdRendererConfiguration> rendererConfigurations,
        std::shared_ptr<MPNativeAdRequestTargeting> targeting);
    std::shared_ptr<MPNativeAd> dequeueAdForAdUnitIdentifier(const std::string& adUnitIdentifier);
    // Drops the ad unit's queue with its ready ad and its pending retry.
    void deleteCacheForAdUnitIdentifier(const std::string& adUnitIdentifier);

    void adSourceQueueAdIsAvailable(MPNativeAdSourceQueue& queue) override;

    std::weak_ptr<MPNativeAdSourceDelegate> delegate;

private:
    MPNativeAdSource() = default;

    std::map<std::string, std::shared_ptr<MPNativeAdSourceQueue>> m_AdQueueDictionary;
};
} // namespace adnexa
