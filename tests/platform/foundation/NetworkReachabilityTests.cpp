/*
 * Checks the reachability flags of two addresses under different networks in the device profile,
 * first by asking directly and then through a callback that a run loop delivers. Both tests swap
 * the shared profile through a scope object that puts the old one back. The callback test turns a
 * stepped loop until the foundation clock has moved far enough, so its seconds are clock seconds
 * and not real waiting.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NetworkReachability.h"
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <vector>

namespace
{
using foundation::NetworkConnection;
using foundation::NetworkReachability;

std::unique_ptr<NetworkReachability> ForAddress(const char* dotted)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, dotted, &address.sin_addr);
    return NetworkReachability::CreateWithAddress(reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

class NetworkScope
{
public:
    NetworkScope() : m_Saved(foundation::GetDeviceProfile()) {}
    // Runs even when an ASSERT leaves the test early, so a failure cannot leak its network into
    // later tests.
    ~NetworkScope() { foundation::SetDeviceProfile(m_Saved); }
    void Set(NetworkConnection network)
    {
        // Each call starts from the saved profile, so only the network differs from what the test
        // found.
        foundation::DeviceProfile profile = m_Saved;
        profile.network = network;
        foundation::SetDeviceProfile(profile);
    }

private:
    foundation::DeviceProfile m_Saved;
};

TEST(NetworkReachability, TheLinkLocalNetworkIsReachedDirectlyOnlyOnWifi)
{
    NetworkScope network;
    const auto localWifi = ForAddress("169.254.0.0");
    const auto internet = ForAddress("0.0.0.0");
    uint32_t flags = 0;
    network.Set(NetworkConnection::LocalArea);
    ASSERT_TRUE(localWifi->GetFlags(flags));
    EXPECT_EQ(flags, foundation::kReachabilityReachable | foundation::kReachabilityIsDirect);
    ASSERT_TRUE(internet->GetFlags(flags));
    EXPECT_EQ(flags, foundation::kReachabilityReachable);
    network.Set(NetworkConnection::Cellular);
    ASSERT_TRUE(localWifi->GetFlags(flags));
    // Being unreachable is still an answer: the query succeeds with no flags. Only the unknown
    // network below makes the query itself fail.
    EXPECT_EQ(flags, 0u);
    ASSERT_TRUE(internet->GetFlags(flags));
    EXPECT_EQ(flags, foundation::kReachabilityReachable | foundation::kReachabilityIsWWAN);
    network.Set(NetworkConnection::Unknown);
    EXPECT_FALSE(localWifi->GetFlags(flags));
}

TEST(NetworkReachability, AScheduledReferenceReportsEachChangeOnItsLoop)
{
    NetworkScope network;
    network.Set(NetworkConnection::LocalArea);
    foundation::RunLoop loop;
    loop.SetStepped(true);
    const auto reachability = ForAddress("0.0.0.0");
    std::vector<uint32_t> reported;
    reachability->SetCallback([&](uint32_t flags) { reported.push_back(flags); });
    ASSERT_TRUE(reachability->ScheduleWithRunLoop(loop));
    // A reference already on a loop refuses to be scheduled again.
    EXPECT_FALSE(reachability->ScheduleWithRunLoop(loop));
    const auto turnFor = [&](double seconds)
    {
        const double end = foundation::GetClockTime() + seconds;
        while (foundation::GetClockTime() < end)
            loop.RunTurn();
    };
    turnFor(2.0);
    // Scheduling alone reports nothing; the state at that moment is only the baseline for later
    // changes.
    EXPECT_TRUE(reported.empty());
    network.Set(NetworkConnection::Offline);
    turnFor(1.0);
    network.Set(NetworkConnection::Cellular);
    turnFor(1.0);
    EXPECT_EQ(reported, (std::vector<uint32_t>{0, foundation::kReachabilityReachable | foundation::kReachabilityIsWWAN}));
    reachability->UnscheduleFromRunLoop();
    network.Set(NetworkConnection::LocalArea);
    turnFor(1.0);
    EXPECT_EQ(reported.size(), 2u);
    // The stepped loop leaves the clock virtual for the whole process, so real time is switched
    // back on here.
    foundation::SetClockVirtual(false);
}
} // namespace
