/*
 * Checks how connection flags and the device's network setting turn into a reachability status,
 * and how keys and flag texts are written. The first test passes flag words straight to the
 * mapping, the second compares texts, and the last changes the device profile and reads the
 * current status. That profile is shared by the whole program, so the last test saves it first and
 * puts it back.
 */
#include "platform/foundation/DeviceProfile.h"
#include "publisher/referralstore/VKRReachability.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

namespace
{
using namespace foundation;
using namespace referralstore;

// The names match the letters flagText prints, and case matters: c and C are different flags. A
// loop variable named c would hide the flag, so the loops below use `test`.
constexpr uint32_t R = kReachabilityReachable;
constexpr uint32_t W = kReachabilityIsWWAN;
constexpr uint32_t c = kReachabilityConnectionRequired;
constexpr uint32_t t = kReachabilityTransientConnection;
constexpr uint32_t C = kReachabilityConnectionOnTraffic;
constexpr uint32_t l = kReachabilityIsLocalAddress;
constexpr uint32_t d = kReachabilityIsDirect;

TEST(StoreReachability, StatusOfTheFlagsForTheInternetAndTheLocalNetwork)
{
    const std::unique_ptr<VKRReachability> internet = VKRReachability::reachabilityForInternetConnection();
    const std::unique_ptr<VKRReachability> local = VKRReachability::reachabilityForLocalWiFi();
    ASSERT_TRUE(internet && local);
    // For the internet, R is required and W selects WWAN; c or t alone does no harm, but both
    // together mean not reachable. The local network needs R and d: R | W | d is Wi-Fi there and
    // WWAN for the internet, while W | d fails both for want of R.
    const struct
    {
        uint32_t flags;
        VKRNetworkStatus internet;
        VKRNetworkStatus local;
    } cases[] = {
        {R | W, VKRReachableViaWWAN, VKRNotReachable},
        {R, VKRReachableViaWiFi, VKRNotReachable},
        {R | l | d, VKRReachableViaWiFi, VKRReachableViaWiFi},
        {R | c, VKRReachableViaWiFi, VKRNotReachable},
        {R | t | c, VKRNotReachable, VKRNotReachable},
        {R | t, VKRReachableViaWiFi, VKRNotReachable},
        {W | d, VKRNotReachable, VKRNotReachable},
        {R | W | d, VKRReachableViaWWAN, VKRReachableViaWiFi},
        // Uncaught: logged and taken as not reachable.
        {R | C, VKRNotReachable, VKRNotReachable},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(internet->networkStatusForFlags(test.flags), test.internet) << VKRReachability::flagText(test.flags);
        EXPECT_EQ(local->networkStatusForFlags(test.flags), test.local) << VKRReachability::flagText(test.flags);
    }
    EXPECT_EQ(internet->key(), "VKRInternetConnection");
    EXPECT_EQ(local->key(), "VKRLocalWiFiConnection");
}

TEST(StoreReachability, KeysAndFlagTexts)
{
    EXPECT_EQ(VKRReachability::makeAddressKey(inet_addr("192.168.1.20")), "192.168.1.20");
    const std::unique_ptr<VKRReachability> address = VKRReachability::reachabilityWithAddress(inet_addr("10.0.0.7"));
    ASSERT_TRUE(address);
    EXPECT_EQ(address->key(), "10.0.0.7");
    EXPECT_FALSE(address->isEqual(*VKRReachability::reachabilityForInternetConnection()));
    // Flags that are not set print as a dash in their own place, so the text keeps its length.
    EXPECT_EQ(VKRReachability::flagText(R | W | c), "Reachability Flags: WR c------");
    // With all 32 bits set the text still has just its nine letters; bits without a letter leave
    // no trace.
    EXPECT_EQ(VKRReachability::flagText(0xFFFFFFFFu), "Reachability Flags: WR ctiCDld");
}

TEST(StoreReachability, TheDevicesConnectionDecidesTheStatusAndTheOneTimeLook)
{
    const DeviceProfile saved = GetDeviceProfile();
    const struct
    {
        NetworkConnection network;
        VKRNetworkStatus status;
        bool connectivity;
    } cases[] = {
        {NetworkConnection::LocalArea, VKRReachableViaWiFi, true},
        {NetworkConnection::Cellular, VKRReachableViaWWAN, true},
        {NetworkConnection::Offline, VKRNotReachable, false},
        {NetworkConnection::Unknown, VKRNotReachable, false},
    };
    // One object serves all the rounds, so the status has to be read afresh on each call and not
    // kept from the first.
    const std::unique_ptr<VKRReachability> internet = VKRReachability::reachabilityForInternetConnection();
    for (const auto& test : cases)
    {
        // Starts from the saved profile, so that rounds differ in the network alone.
        DeviceProfile profile = saved;
        profile.network = test.network;
        SetDeviceProfile(profile);
        EXPECT_EQ(internet->currentReachabilityStatus(), test.status) << static_cast<int>(test.network);
        EXPECT_EQ(internet->isReachable(), test.status != VKRNotReachable);
        EXPECT_EQ(NetworkAvailability::hasConnectivity(), test.connectivity) << static_cast<int>(test.network);
    }
    // The checks in the loop are EXPECTs, which do not leave the test, so this line is reached
    // even after a failure. An ASSERT there could leave later tests with the changed profile.
    SetDeviceProfile(saved);
}
} // namespace
