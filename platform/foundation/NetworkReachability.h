#pragma once
// Stands in for SystemConfiguration's network reachability: a reference made
// for a socket address, whose flags tell whether and how that address can be
// reached now. How the device is connected is the device profile's "network"
// fact (DeviceProfile.h), so runs and tests choose it. The link-local network
// (169.254.0.0/16) is reached directly on Wi-Fi and not at all otherwise.
//
// A reference with a callback, scheduled on a run loop, calls it there with
// the new flags whenever they change (the loop looks every half second of its
// clock).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct sockaddr;

namespace foundation
{
class RunLoop;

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

    ~NetworkReachability();
    NetworkReachability(const NetworkReachability&) = delete;
    NetworkReachability& operator=(const NetworkReachability&) = delete;

    // False, leaving `flags` alone, when the system cannot tell.
    bool GetFlags(uint32_t& flags) const;

    void SetCallback(std::function<void(uint32_t flags)> callback) { m_Callback = std::move(callback); }
    // False when already scheduled.
    bool ScheduleWithRunLoop(RunLoop& loop);
    void UnscheduleFromRunLoop();

private:
    NetworkReachability() = default;
    void CheckForChange();

    std::optional<uint32_t> m_IPv4Address; // host order
    std::function<void(uint32_t)> m_Callback;
    RunLoop* m_Loop = nullptr;
    uint64_t m_Timer = 0;
    std::optional<uint32_t> m_LastFlags;
};
} // namespace foundation
