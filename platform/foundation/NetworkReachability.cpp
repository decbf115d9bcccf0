/*
 * Turns the device profile's network fact into reachability flags and reports when they change.
 * GetFlags works the flags out afresh on each call; the stored IPv4 address matters only for
 * link-local targets. Scheduling records the current answer and starts a repeating timer, and
 * CheckForChange runs the callback when a new answer differs from the recorded one. The timer and
 * the object hold raw pointers to each other's side, so the loop has to outlive the schedule.
 */
#include "platform/foundation/NetworkReachability.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/RunLoop.h"

#include <arpa/inet.h>

#include <netinet/in.h>
#include <sys/socket.h>

namespace foundation
{
namespace
{
constexpr double kChangeCheckInterval = 0.5;

bool IsLinkLocal(uint32_t address)
{
    return (address & 0xFFFF0000u) == 0xA9FE0000u;
}
} // namespace

std::unique_ptr<NetworkReachability> NetworkReachability::CreateWithAddress(const sockaddr* address,
                                                                            size_t length)
{
    if (address == nullptr)
        return nullptr;
    const bool sized = (address->sa_family == AF_INET && length == sizeof(sockaddr_in)) ||
                       (address->sa_family == AF_INET6 && length == sizeof(sockaddr_in6));
    if (!sized)
        return nullptr;
    std::unique_ptr<NetworkReachability> reachability(new NetworkReachability());
    // An IPv6 address leaves m_IPv4Address empty, so the link-local rule in GetFlags never applies
    // to it.
    if (address->sa_family == AF_INET)
        reachability->m_IPv4Address = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
    return reachability;
}

NetworkReachability::~NetworkReachability()
{
    // Cancels the timer, whose lambda would otherwise call into the destroyed object.
    UnscheduleFromRunLoop();
}

bool NetworkReachability::ScheduleWithRunLoop(RunLoop& loop)
{
    if (m_Loop != nullptr)
        return false;
    m_Loop = &loop;
    uint32_t flags = 0;
    // Takes the baseline before the timer starts, so the state at scheduling time is not reported
    // as a change.
    m_LastFlags = GetFlags(flags) ? std::optional<uint32_t>(flags) : std::nullopt;
    m_Timer = loop.AddTimer(kChangeCheckInterval, kChangeCheckInterval, [this] { CheckForChange(); });
    return true;
}

void NetworkReachability::UnscheduleFromRunLoop()
{
    if (m_Loop != nullptr)
        m_Loop->CancelTimer(m_Timer);
    m_Loop = nullptr;
    m_Timer = 0;
}

void NetworkReachability::CheckForChange()
{
    uint32_t flags = 0;
    const std::optional<uint32_t> now = GetFlags(flags) ? std::optional<uint32_t>(flags) : std::nullopt;
    if (now == m_LastFlags)
        return;
    m_LastFlags = now;
    // An unknown state is passed on as 0. An empty optional differs from one holding 0, so going
    // from Offline to Unknown still runs the callback, with 0 again.
    if (m_Callback)
        m_Callback(now.value_or(0));
}

bool NetworkReachability::GetFlags(uint32_t& flags) const
{
    const NetworkConnection network = GetDeviceProfile().network;
    if (m_IPv4Address && IsLinkLocal(*m_IPv4Address) && network != NetworkConnection::Unknown)
    {
        flags = network == NetworkConnection::LocalArea ? kReachabilityReachable | kReachabilityIsDirect : 0;
        return true;
    }
    switch (GetDeviceProfile().network)
    {
    case NetworkConnection::Unknown:
        return false;
    case NetworkConnection::Offline:
        flags = 0;
        return true;
    case NetworkConnection::ConnectionRequired:
        flags = kReachabilityReachable | kReachabilityConnectionRequired;
        return true;
    case NetworkConnection::Cellular:
        flags = kReachabilityReachable | kReachabilityIsWWAN;
        return true;
    case NetworkConnection::LocalArea:
        flags = kReachabilityReachable;
        return true;
    }
    return false;
}
} // namespace foundation
