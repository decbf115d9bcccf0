/*
 * Keeps one custom event per zone and forwards the SDK's availability and reward reports to it.
 * Events join when they request an ad and leave when invalidated; in between the map's shared
 * pointers keep them alive. The event's own zoneAvailable flag filters repeated reports.
 */
#include "publisher/AdnexaSDK/CustomEvents/MPAdColonyRouter.h"

#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
namespace
{
constexpr const char* kNoCurrency = "None";
} // namespace

std::shared_ptr<MPAdColonyRouter> MPAdColonyRouter::sharedRouter()
{
    return MPInstanceProvider::sharedProvider().sharedMPAdColonyRouter();
}

void MPAdColonyRouter::setCustomEventForZoneId(const std::shared_ptr<MPAdColonyRouterDelegate>& event,
                                               const std::string& zoneId)
{
    // Replaces an earlier event's entry without telling that event.
    m_Events[zoneId] = event;
}

void MPAdColonyRouter::removeCustomEventForZoneId(const MPAdColonyRouterDelegate* event,
                                                  const std::string& zoneId)
{
    const auto entry = m_Events.find(zoneId);
    // The identity check protects a successor: if A and then B register for "z1", A's later
    // removal leaves B in place.
    if (entry != m_Events.end() && entry->second.get() == event)
        m_Events.erase(entry);
}

std::shared_ptr<MPAdColonyRouterDelegate>
MPAdColonyRouter::customEventForZoneId(const std::string& zoneId) const
{
    const auto entry = m_Events.find(zoneId);
    return entry == m_Events.end() ? nullptr : entry->second;
}

void MPAdColonyRouter::ZoneAvailabilityChanged(bool available, const std::string& zoneId)
{
    // Kept alive through the call: the event may leave the zone inside it.
    const std::shared_ptr<MPAdColonyRouterDelegate> event = customEventForZoneId(zoneId);
    if (available)
    {
        MPLogInfoFormat("AdColony zone %@ just became available", zoneId);
        // Two "available" reports in a row lead to one zoneDidLoad, since the event raises its
        // flag in the first.
        if (event && !event->zoneAvailable())
            event->zoneDidLoad();
        return;
    }
    MPLogInfoFormat("AdColony zone %@ just became unavailable", zoneId);
    if (event && event->zoneAvailable())
        event->zoneDidExpire();
}

void MPAdColonyRouter::VirtualCurrencyReward(bool success, const std::string& currencyName, int amount,
                                             const std::string& zoneId)
{
    const std::shared_ptr<MPAdColonyRouterDelegate> event = customEventForZoneId(zoneId);
    if (!event || !event->takesRewards())
        return;
    // An unsuccessful reward is passed on as "None" with an unspecified amount, not dropped: the
    // rewarded event holds its disappear reports back until some reward arrives.
    event->shouldRewardUserWithReward(
        success ? MPRewardedVideoReward::initWithCurrencyType(currencyName, amount)
                : MPRewardedVideoReward::initWithCurrencyType(
                      kNoCurrency, kMPRewardedVideoRewardCurrencyAmountUnspecified));
}
} // namespace adnexa
