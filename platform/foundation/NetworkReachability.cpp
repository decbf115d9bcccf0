#include "platform/foundation/NetworkReachability.h"

#include "platform/foundation/DeviceProfile.h"

#include <netinet/in.h>
#include <sys/socket.h>

namespace foundation
{
std::unique_ptr<NetworkReachability> NetworkReachability::CreateWithAddress(const sockaddr* address,
                                                                            size_t length)
{
    if (address == nullptr)
        return nullptr;
    const bool sized = (address->sa_family == AF_INET && length == sizeof(sockaddr_in)) ||
                       (address->sa_family == AF_INET6 && length == sizeof(sockaddr_in6));
    if (!sized)
        return nullptr;
    return std::unique_ptr<NetworkReachability>(new NetworkReachability());
}

bool NetworkReachability::GetFlags(uint32_t& flags) const
{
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
