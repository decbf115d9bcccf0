#pragma once
// Stands in for SystemConfiguration's network reachability: a reference made
// for a socket address, whose flags tell whether and how that address can be
// reached now. How the device is connected is the device profile's "network"
// fact (DeviceProfile.h), so runs and tests choose it.

#include <cstddef>
#include <cstdint>
#include <memory>

struct sockaddr;

namespace foundation
{
// The platform's reachability flag bits.
enum ReachabilityFlags : uint32_t
{
    kReachabilityTransientConnection = 1u << 0,
    kReachabilityReachable = 1u << 1,
    kReachabilityConnectionRequired = 1u << 2,
    kReachabilityConnectionOnTraffic = 1u << 3,
    kReachabilityInterventionRequired = 1u << 4,
    kReachabilityConnectionOnDemand = 1u << 5,
    kReachabilityIsLocalAddress = 1u << 16,
    kReachabilityIsDirect = 1u << 17,
    kReachabilityIsWWAN = 1u << 18,
};

class NetworkReachability
{
public:
    // Null when the address is missing or `length` is not the size of its
    // family's address structure (IPv4 and IPv6 only).
    static std::unique_ptr<NetworkReachability> CreateWithAddress(const sockaddr* address, size_t length);

    // False, leaving `flags` alone, when the system cannot tell.
    bool GetFlags(uint32_t& flags) const;

private:
    NetworkReachability() = default;
};
} // namespace foundation
