/*
 * Checks how network state becomes a reachability status, by changing the simulated device's
 * network and by passing flag combinations straight to the status functions. The last test follows
 * a change through the run loop to the notification centre. Device profile, run loop and
 * notification centre are shared by the program, so each test puts back what it changed.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "publisher/AdnexaSDK/Internal/MPReachability.h"

#include <gtest/gtest.h>

namespace
{
using namespace adnexa;
using foundation::NetworkConnection;

// Restores the device profile on leaving the scope, also when a failed assertion returns early
// from a test.
class NetworkScope
{
public:
    NetworkScope() : m_Saved(foundation::GetDeviceProfile()) {}
    ~NetworkScope() { foundation::SetDeviceProfile(m_Saved); }
    void Set(NetworkConnection network)
    {
        // Starts from the saved profile and not the current one, so repeated calls change nothing
        // but the network.
        foundation::DeviceProfile profile = m_Saved;
        profile.network = network;
        foundation::SetDeviceProfile(profile);
    }

private:
    foundation::DeviceProfile m_Saved;
};

TEST(MPReachability, TheLocalWifiObjectHasWifiOnlyWhenReachedDirectly)
{
    NetworkScope network;
    // Both objects are made before the first network is set and kept through all three, so the
    // answers must follow the current network and not the one at creation.
    const auto wifi = MPReachability::reachabilityForLocalWiFi();
    const auto internet = MPReachability::reachabilityForInternetConnection();
    network.Set(NetworkConnection::LocalArea);
    EXPECT_TRUE(wifi->hasWifi());
    EXPECT_TRUE(internet->hasWifi());
    network.Set(NetworkConnection::Cellular);
    EXPECT_FALSE(wifi->hasWifi());
    EXPECT_TRUE(internet->hasCellular());
    network.Set(NetworkConnection::Unknown);
    EXPECT_EQ(internet->currentReachabilityStatus(), MPNotReachable);
    EXPECT_FALSE(internet->connectionRequired());
}

TEST(MPReachability, StatusFromFlags)
{
    using namespace foundation;
    // A required connection makes a reachable network count as not reachable, unless it comes up
    // on traffic. On demand does not help when intervention is needed, and the WWAN flag wins even
    // with a connection required.
    const std::pair<uint32_t, MPNetworkStatus> cases[] = {
        {0, MPNotReachable},
        {kReachabilityReachable, MPReachableViaWiFi},
        {kReachabilityReachable | kReachabilityIsWWAN | kReachabilityConnectionRequired, MPReachableViaWWAN},
        {kReachabilityReachable | kReachabilityConnectionRequired, MPNotReachable},
        {kReachabilityReachable | kReachabilityConnectionRequired | kReachabilityConnectionOnTraffic, MPReachableViaWiFi},
        {kReachabilityReachable | kReachabilityConnectionRequired | kReachabilityConnectionOnDemand |
             kReachabilityInterventionRequired,
         MPNotReachable},
    };
    for (const auto& [flags, status] : cases)
        EXPECT_EQ(MPReachability::networkStatusForFlags(flags), status) << flags;
    // The same lone flag counts as WiFi in the table above; the local WiFi reading also wants the
    // direct flag.
    EXPECT_EQ(MPReachability::localWiFiStatusForFlags(kReachabilityReachable), MPNotReachable);
    EXPECT_EQ(MPReachability::localWiFiStatusForFlags(kReachabilityReachable | kReachabilityIsDirect), MPReachableViaWiFi);
}

TEST(MPReachability, TheNotifierPostsEachChangeWithTheObject)
{
    NetworkScope network;
    network.Set(NetworkConnection::LocalArea);
    foundation::RunLoop::Main().SetStepped(true);
    const auto wifi = MPReachability::reachabilityForLocalWiFi();
    int posts = 0;
    // The address of `posts` serves as the observer's key, used again for removal. The handler
    // refers to locals, so it must be removed before they go.
    foundation::NotificationCenter::Default().AddObserver(&posts, kMPReachabilityChangedNotification,
                                                          [&](const foundation::Notification& notification)
                                                          {
                                                              EXPECT_EQ(notification.object, wifi.get());
                                                              ++posts;
                                                          });
    ASSERT_TRUE(wifi->startNotifier());
    network.Set(NetworkConnection::Cellular);
    // Turns the stepped loop by hand, often enough for a repeated post of the same change to show
    // up in the count.
    for (int turn = 0; turn < 60; ++turn)
        foundation::RunLoop::Main().RunTurn();
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(wifi->hasWifi());
    wifi->stopNotifier();
    foundation::NotificationCenter::Default().RemoveObserver(&posts);
    foundation::RunLoop::Main().SetStepped(false);
}
} // namespace
