#pragma once
// How the device reaches an address now, from the platform's reachability
// flags: not reachable (0), by Wi-Fi (1) or by the cellular network (2). The
// local-Wi-Fi form watches the link-local network, so it reports Wi-Fi only
// when that network is reached directly. A started notifier posts
// "kMPReachabilityChangedNotification" (object: the reachability) on the
// run loop that started it.

#include "platform/foundation/NetworkReachability.h"

#include <memory>

struct sockaddr;

namespace adnexa
{
inline constexpr const char* kMPReachabilityChangedNotification = "kMPReachabilityChangedNotification";

enum MPNetworkStatus
{
    MPNotReachable = 0,
    MPReachableViaWiFi = 1,
    MPReachableViaWWAN = 2,
};

class MPReachability
{
public:
    // Null when the platform gives no handle for the address.
    static std::unique_ptr<MPReachability> reachabilityWithAddress(const sockaddr* address, size_t length);
    // Watches 0.0.0.0.
    static std::unique_ptr<MPReachability> reachabilityForInternetConnection();
    // Watches 169.254.0.0 and answers with the local Wi-Fi status.
    static std::unique_ptr<MPReachability> reachabilityForLocalWiFi();

    ~MPReachability();

    bool startNotifier();
    void stopNotifier();

    MPNetworkStatus currentReachabilityStatus() const;
    bool connectionRequired() const;
    bool hasWifi() const { return currentReachabilityStatus() == MPReachableViaWiFi; }
    bool hasCellular() const { return currentReachabilityStatus() == MPReachableViaWWAN; }

    static MPNetworkStatus localWiFiStatusForFlags(uint32_t flags);
    static MPNetworkStatus networkStatusForFlags(uint32_t flags);

private:
    explicit MPReachability(std::unique_ptr<foundation::NetworkReachability> reference)
        : m_ReachabilityRef(std::move(reference))
    {
    }
    static std::unique_ptr<MPReachability> ForIPv4(uint32_t address);

    std::unique_ptr<foundation::NetworkReachability> m_ReachabilityRef;
    bool m_AlwaysReturnLocalWiFiStatus = false;
};
} // namespace adnexa
