#pragma once
// Whether the internet (or the local Wi-Fi network, or one IPv4 address) can
// be reached now and how, from the platform's reachability flags. A started
// notifier posts VKRNetworkReachabilityChangedNotification (object: this
// reachability) on the run loop that started it whenever the flags change;
// listeners read the new state from the object.

#include "platform/foundation/NetworkReachability.h"

#include <cstdint>
#include <memory>
#include <string>

namespace referralstore
{
inline constexpr const char* kVKRNetworkReachabilityChangedNotification = "VKRNetworkReachabilityChangedNotification";

enum VKRNetworkStatus : uint32_t
{
    VKRNotReachable = 0,
    VKRReachableViaWWAN = 1,
    VKRReachableViaWiFi = 2,
};

class VKRReachability
{
public:
    // Null when the platform gives no handle. The address is in network byte order.
    static std::unique_ptr<VKRReachability> reachabilityWithAddress(uint32_t address);
    // 0.0.0.0, keyed "VKRInternetConnection".
    static std::unique_ptr<VKRReachability> reachabilityForInternetConnection();
    // 169.254.0.0, keyed "VKRLocalWiFiConnection".
    static std::unique_ptr<VKRReachability> reachabilityForLocalWiFi();

    // The four bytes in the order they are stored, joined by dots.
    static std::string makeAddressKey(uint32_t address);
    // "Reachability Flags: WR ctiCDld", each clear flag a "-".
    static std::string flagText(uint32_t flags);

    ~VKRReachability();
    VKRReachability(const VKRReachability&) = delete;
    VKRReachability& operator=(const VKRReachability&) = delete;

    bool startNotifier();
    void stopNotifier();

    VKRNetworkStatus networkStatusForFlags(uint32_t flags) const;
    VKRNetworkStatus currentReachabilityStatus() const;
    bool isReachable() const { return currentReachabilityStatus() != VKRNotReachable; }
    bool isReachableViaWWAN() const { return currentReachabilityStatus() == VKRReachableViaWWAN; }
    bool isReachableViaWiFi() const { return currentReachabilityStatus() == VKRReachableViaWiFi; }
    bool connectionRequired() const;
    // The current flags, 0 when they cannot be read.
    uint32_t reachabilityFlags() const;

    const std::string& key() const { return m_Key; }
    bool isEqual(const VKRReachability& other) const { return m_Key == other.m_Key; }
    // The key, a line break, a tab and the flag text.
    std::string description() const;

private:
    VKRReachability(std::unique_ptr<foundation::NetworkReachability> reference, std::string key)
        : m_Key(std::move(key)), m_ReachabilityRef(std::move(reference))
    {
    }

    std::string m_Key;
    std::unique_ptr<foundation::NetworkReachability> m_ReachabilityRef;
};

// A one-time look at whether the internet can be reached now.
class NetworkAvailability
{
public:
    static bool hasConnectivity();
};
} // namespace referralstore
