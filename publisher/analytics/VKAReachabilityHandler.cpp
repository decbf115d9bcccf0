#include "publisher/analytics/VKAReachabilityHandler.h"

#include "platform/foundation/SystemLog.h"

#include <netinet/in.h>

namespace analytics
{
std::unique_ptr<VKAReachabilityHandler> VKAReachabilityHandler::reachabilityForInternetConnection()
{
    sockaddr_in zero{};
    zero.sin_family = AF_INET;
    std::unique_ptr<foundation::NetworkReachability> reference =
        foundation::NetworkReachability::CreateWithAddress(reinterpret_cast<const sockaddr*>(&zero), sizeof(zero));
    if (!reference)
        return nullptr;
    return std::unique_ptr<VKAReachabilityHandler>(new VKAReachabilityHandler(std::move(reference)));
}

NetworkStatus VKAReachabilityHandler::currentReachabilityStatus() const
{
    uint32_t flags = 0;
    if (!m_Reference->GetFlags(flags))
        return NetworkStatus::NotReachable;
    return networkStatusForFlags(flags);
}

bool VKAReachabilityHandler::connectionRequired() const
{
    uint32_t flags = 0;
    return m_Reference->GetFlags(flags) && (flags & foundation::kReachabilityConnectionRequired) != 0;
}

NetworkStatus VKAReachabilityHandler::networkStatusForFlags(uint32_t flags)
{
    using namespace foundation;
    const auto mark = [flags](uint32_t bit, char letter) { return (flags & bit) != 0 ? letter : '-'; };
    SystemLog("Reachability Flag Status: %c%c %c%c%c%c%c%c%c %s\n", mark(kReachabilityIsWWAN, 'W'),
              mark(kReachabilityReachable, 'R'), mark(kReachabilityTransientConnection, 't'),
              mark(kReachabilityConnectionRequired, 'c'), mark(kReachabilityConnectionOnTraffic, 'C'),
              mark(kReachabilityInterventionRequired, 'i'), mark(kReachabilityConnectionOnDemand, 'D'),
              mark(kReachabilityIsLocalAddress, 'l'), mark(kReachabilityIsDirect, 'd'), "networkStatusForFlags");
    if ((flags & kReachabilityReachable) == 0)
        return NetworkStatus::NotReachable;
    if ((flags & kReachabilityIsWWAN) != 0)
        return NetworkStatus::ReachableViaCellular;
    const bool onTrafficOrDemand = (flags & (kReachabilityConnectionOnTraffic | kReachabilityConnectionOnDemand)) != 0;
    if (!onTrafficOrDemand || (flags & kReachabilityInterventionRequired) != 0)
        return (flags & kReachabilityConnectionRequired) == 0 ? NetworkStatus::ReachableViaWiFi
                                                                : NetworkStatus::NotReachable;
    return NetworkStatus::ReachableViaWiFi;
}
} // namespace analytics
