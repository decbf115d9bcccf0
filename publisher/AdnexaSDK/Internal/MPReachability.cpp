/*
 * Turns the flag word of a platform handle into one of three network statuses. The factories build
 * an address, wrap the handle made for it and pass a null on to their caller. Status queries read
 * the flags afresh, so nothing is cached between calls, while the notifier only tells listeners
 * that they should ask again.
 */
#include "publisher/AdnexaSDK/Internal/MPReachability.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace adnexa
{
using namespace foundation;

std::unique_ptr<MPReachability> MPReachability::reachabilityWithAddress(const sockaddr* address, size_t length)
{
    std::unique_ptr<NetworkReachability> reference = NetworkReachability::CreateWithAddress(address, length);
    if (!reference)
        return nullptr;
    return std::unique_ptr<MPReachability>(new MPReachability(std::move(reference)));
}

std::unique_ptr<MPReachability> MPReachability::ForIPv4(uint32_t address)
{
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    // The address comes in host order and is stored in network order: 0xA9FE0000 becomes the bytes
    // 169, 254, 0, 0.
    socketAddress.sin_addr.s_addr = htonl(address);
    return reachabilityWithAddress(reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress);
}

std::unique_ptr<MPReachability> MPReachability::reachabilityForInternetConnection()
{
    return ForIPv4(INADDR_ANY);
}

std::unique_ptr<MPReachability> MPReachability::reachabilityForLocalWiFi()
{
    std::unique_ptr<MPReachability> reachability = ForIPv4(0xA9FE0000u); // 169.254.0.0
    if (reachability)
        reachability->m_AlwaysReturnLocalWiFiStatus = true;
    return reachability;
}

MPReachability::~MPReachability()
{
    // The callback captures a raw this, so it must be unscheduled before the object goes.
    stopNotifier();
}

bool MPReachability::startNotifier()
{
    m_ReachabilityRef->SetCallback([this](uint32_t)
                                   { NotificationCenter::Default().Post(kMPReachabilityChangedNotification, this); });
    return m_ReachabilityRef->ScheduleWithRunLoop(RunLoop::Current());
}

void MPReachability::stopNotifier()
{
    m_ReachabilityRef->UnscheduleFromRunLoop();
}

MPNetworkStatus MPReachability::localWiFiStatusForFlags(uint32_t flags)
{
    const bool direct = (flags & kReachabilityReachable) != 0 && (flags & kReachabilityIsDirect) != 0;
    return direct ? MPReachableViaWiFi : MPNotReachable;
}

MPNetworkStatus MPReachability::networkStatusForFlags(uint32_t flags)
{
    if ((flags & kReachabilityReachable) == 0)
        return MPNotReachable;
    // Tested before the connection-required flag, so a cellular link that has yet to connect still
    // counts as cellular.
    if ((flags & kReachabilityIsWWAN) != 0)
        return MPReachableViaWWAN;
    if ((flags & kReachabilityConnectionRequired) == 0)
        return MPReachableViaWiFi;
    // A connection that comes up by itself counts as reachable: required plus on-demand gives
    // Wi-Fi, but with intervention required added the answer is not reachable.
    const bool automatic = (flags & (kReachabilityConnectionOnDemand | kReachabilityConnectionOnTraffic)) != 0;
    if (automatic && (flags & kReachabilityInterventionRequired) == 0)
        return MPReachableViaWiFi;
    return MPNotReachable;
}

MPNetworkStatus MPReachability::currentReachabilityStatus() const
{
    uint32_t flags = 0;
    if (!m_ReachabilityRef->GetFlags(flags))
        return MPNotReachable;
    return m_AlwaysReturnLocalWiFiStatus ? localWiFiStatusForFlags(flags) : networkStatusForFlags(flags);
}

bool MPReachability::connectionRequired() const
{
    uint32_t flags = 0;
    // Flags that cannot be read give false, not an error.
    return m_ReachabilityRef->GetFlags(flags) && (flags & kReachabilityConnectionRequired) != 0;
}
} // namespace adnexa
