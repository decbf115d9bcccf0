#pragma once
// The network status that fills an event's "onlineflag": 0 not reachable,
// 1 through the cellular network, 2 through Wi-Fi or another link, decided
// from the platform's reachability flags (NetworkReachability.h). Every
// decision logs the flags as one line.

#include "platform/foundation/NetworkReachability.h"

#include <cstdint>
#include <memory>

namespace analytics
{
enum class NetworkStatus : int
{
    NotReachable = 0,
    ReachableViaCellular = 1,
    ReachableViaWiFi = 2,
};

class VKAReachabilityHandler
{
public:
    // A handler for the zero IPv4 address: the internet route.
    static std::unique_ptr<VKAReachabilityHandler> reachabilityForInternetConnection();

    NetworkStatus currentReachabilityStatus() const;
    bool connectionRequired() const;
    static NetworkStatus networkStatusForFlags(uint32_t flags);

private:
    explicit VKAReachabilityHandler(std::unique_ptr<foundation::NetworkReachability> reference)
        : m_Reference(std::move(reference))
    {
    }
    std::unique_ptr<foundation::NetworkReachability> m_Reference;
};
} // namespace analytics
