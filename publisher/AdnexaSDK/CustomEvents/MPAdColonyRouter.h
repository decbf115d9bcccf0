#pragma once
// The one receiver of the zone-based video network's SDK
// (platform/sdk/zonevideoads), which reports availability and rewards per
// zone: the router keeps the custom event of each zone and turns those
// reports into calls on it. A later event for a zone takes the zone over.
// Main thread only.

#include "platform/sdk/zonevideoads/ZoneVideoAds.h"
#include "publisher/AdnexaSDK/Internal/MPRewardedVideoReward.h"

#include <map>
#include <memory>
#include <string>

namespace adnexa
{
class MPAdColonyRouterDelegate
{
public:
    virtual ~MPAdColonyRouterDelegate() = default;
    virtual bool zoneAvailable() const = 0;
    virtual void zoneDidLoad() = 0;
    virtual void zoneDidExpire() = 0;
    // Optional: rewards reach only events that take them.
    virtual bool takesRewards() const { return false; }
    virtual void shouldRewardUserWithReward(const MPRewardedVideoReward& /*reward*/) {}
};

class MPAdColonyRouter : public zonevideoads::Delegate
{
public:
    // The instance provider's.
    static std::shared_ptr<MPAdColonyRouter> sharedRouter();

    void setCustomEventForZoneId(const std::shared_ptr<MPAdColonyRouterDelegate>& event,
                                 const std::string& zoneId);
    // Only when `event` is the zone's.
    void removeCustomEventForZoneId(const MPAdColonyRouterDelegate* event, const std::string& zoneId);
    std::shared_ptr<MPAdColonyRouterDelegate> customEventForZoneId(const std::string& zoneId) const;

    // zonevideoads::Delegate
    void ZoneAvailabilityChanged(bool available, const std::string& zoneId) override;
    void VirtualCurrencyReward(bool success, const std::string& currencyName, int amount,
                               const std::string& zoneId) override;

private:
    std::map<std::string, std::shared_ptr<MPAdColonyRouterDelegate>> m_Events;
};
} // namespace adnexa
