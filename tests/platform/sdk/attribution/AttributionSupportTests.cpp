#include "platform/sdk/attribution/AttributionSupport.h"

#include "platform/foundation/Json.h"
#include "tests/platform/sdk/StandInHooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

class AttributionSupportTest : public StandInHooksTest
{
protected:
    void SetUp() override
    {
        StandInHooksTest::SetUp();
        attribution::Reset();
    }
    void TearDown() override
    {
        attribution::Reset();
        StandInHooksTest::TearDown();
    }

    static foundation::Dictionary Read(const std::string& json)
    {
        const std::optional<foundation::Value> value = foundation::ReadJson(json);
        const foundation::Dictionary* object = value ? value->As<foundation::Dictionary>() : nullptr;
        return object ? *object : foundation::Dictionary();
    }
    static std::string Text(const foundation::Dictionary& object, const char* key)
    {
        const auto found = object.find(key);
        const std::string* text = found == object.end() ? nullptr : found->second.As<std::string>();
        return text ? *text : "<none>";
    }
    static std::vector<std::string> Keys(const foundation::Dictionary& object)
    {
        std::vector<std::string> keys;
        for (const auto& [key, value] : object)
            keys.push_back(key);
        return keys;
    }
    static std::string Identifiers(bool incognito)
    {
        char* copy = AttrivaReturnDeviceIdentifiers(incognito);
        std::string text = copy;
        std::free(copy);
        return text;
    }
    static bool Drive(const char* verb, const char* arguments)
    {
        return foundation::DriveStandIn(attribution::kControlName, verb, arguments);
    }
};

TEST_F(AttributionSupportTest, IdentifiersCarryTheVendorIdOnlyOutsideIncognito)
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    const foundation::Dictionary open = Read(Identifiers(false));
    EXPECT_THAT(Keys(open),
                ElementsAre("IDFA", "IDFV", "attriva_device_id", "orvex_shim_version", "user_agent"));
    EXPECT_EQ(Text(open, "IDFV"), profile.vendorIdentifier);
    EXPECT_EQ(Text(open, "IDFA"), profile.advertisingIdentifier);
    EXPECT_EQ(Text(open, "user_agent"), profile.userAgent);
    EXPECT_EQ(Text(open, "orvex_shim_version"), "20150123");
    // From system 7 on the shim has no device id of its own.
    EXPECT_EQ(Text(open, "attriva_device_id"), "");
    const foundation::Dictionary incognito = Read(Identifiers(true));
    EXPECT_THAT(Keys(incognito),
                ElementsAre("IDFA", "attriva_device_id", "orvex_shim_version", "user_agent"));
}

TEST_F(AttributionSupportTest, OlderSystemsGiveTheHardwareIdAndNoAdvertisingIds)
{
    struct Case
    {
        const char* version;
        std::string deviceId;
        std::string advertisingId;
        bool hasMac;
    };
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    const Case cases[] = {
        {"5.1", "02005e102030", "", true},
        {"6.1", "02005e102030", profile.advertisingIdentifier, true},
        {"7.0", "", profile.advertisingIdentifier, false},
    };
    for (const Case& c : cases)
    {
        UseSystemVersion(c.version);
        EXPECT_EQ(Text(Read(Identifiers(false)), "attriva_device_id"), c.deviceId) << c.version;
        EXPECT_EQ(Text(Read(Identifiers(false)), "IDFA"), c.advertisingId) << c.version;
        const foundation::Dictionary device = Read(attribution::DeviceInformationJson(false));
        EXPECT_EQ(device.count("mac") == 1, c.hasMac) << c.version;
        if (c.hasMac)
            EXPECT_EQ(Text(device, "mac"), "02:00:5e:10:20:30");
    }
}

TEST_F(AttributionSupportTest, DeviceInformationArrivesAsAMessageWithoutRunningAppsOrPasteboard)
{
    foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    profile.advertisingTrackingEnabled = false;
    profile.languages = {"de", "en"};
    foundation::SetDeviceProfile(profile);
    AttrivaReturnInfo(true);
    ASSERT_EQ(Events().size(), 1u);
    const std::string prefix = "_Attriva Analytics.DeviceInformationCallback(";
    ASSERT_EQ(Events()[0].rfind(prefix, 0), 0u) << Events()[0];
    const foundation::Dictionary device =
        Read(Events()[0].substr(prefix.size(), Events()[0].size() - prefix.size() - 1));
    EXPECT_EQ(Text(device, "device_limit_tracking"), "1");
    EXPECT_EQ(Text(device, "language"), "de");
    EXPECT_EQ(Text(device, "orvexShimVersion"), "20150123");
    EXPECT_NE(Text(device, "package_name"), "<none>");
    for (const char* absent : {"IDFV", "affinity_group", "fb_attribution_id", "iad_attribution"})
        EXPECT_EQ(device.count(absent), 0u) << absent;
}

TEST_F(AttributionSupportTest, LocationsAndCrossingsAreInjectedOnlyWhileMonitoring)
{
    EXPECT_FALSE(Drive("locate", "52.5 13.4"));
    AttrivaStartBeaconMonitoring(true);
    AttrivaMonitorBeacons(R"([{"uuid":"U-1","major":"7","minor":3,"name":"door"},"stray",{"uuid":"U-2"}])");
    AttrivaMonitorBeacons(nullptr);
    AttrivaMonitorBeacons("[unclosed");
    const attribution::MonitoringState state = attribution::GetMonitoringState();
    EXPECT_TRUE(state.started);
    EXPECT_TRUE(state.verbose);
    ASSERT_EQ(state.beacons.size(), 2u);
    EXPECT_EQ(state.beacons[0].minor, "3");

    struct Case
    {
        const char* verb;
        const char* arguments;
        bool taken;
    };
    const Case cases[] = {
        {"locate", "52.5 13.4", true},
        {"locate", "-33.8688 151.2093", true},
        {"locate", "91 0", false},
        {"locate", "nan 0", false},
        {"locate", "1", false},
        {"locate", "1 2 3", false},
        {"cross", "U-1 7 3 entry", true},
        {"cross", "U-1 7 3 exit", true},
        {"cross", "U-1 7 3 inside", false},
        {"cross", "U-9 7 3 entry", false},
        {"cross", "U-1 7", false},
        {"wave", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Drive(c.verb, c.arguments), c.taken) << c.verb << " " << c.arguments;
    EXPECT_THAT(
        Events(),
        ElementsAre(
            R"(_Attriva Analytics.iBeaconDeviceLocationCallback({"latitude":"52.500000","longitude":"13.400000"}))",
            R"(_Attriva Analytics.iBeaconDeviceLocationCallback({"latitude":"-33.868800","longitude":"151.209300"}))",
            R"(_Attriva Analytics.iBeaconBarrierCrossedCallback({"beaconMajor":"7","beaconMinor":"3","beaconName":"door","beaconUUID":"U-1","boundaryAction":"entry"}))",
            R"(_Attriva Analytics.iBeaconBarrierCrossedCallback({"beaconMajor":"7","beaconMinor":"3","beaconName":"door","beaconUUID":"U-1","boundaryAction":"exit"}))"));
    attribution::Reset();
    EXPECT_FALSE(Drive("cross", "U-1 7 3 entry"));
    EXPECT_THAT(attribution::GetMonitoringState().beacons, IsEmpty());
}
// A beacon list comes from the service's answer, so its numbers may be any
// JSON number: one past what a whole number holds names no field (nor does
// it turn into the most negative number, which a crossing could then name).
TEST_F(AttributionSupportTest, ABeaconNumberNoWholeNumberHoldsLeavesItsFieldEmpty)
{
    AttrivaStartBeaconMonitoring(false);
    AttrivaMonitorBeacons(
        R"([{"uuid":"U-1","major":1e300,"minor":-1e300,"name":"far"},{"uuid":"U-2","major":4.0,"minor":-9e18}])");
    const attribution::MonitoringState state = attribution::GetMonitoringState();
    ASSERT_EQ(state.beacons.size(), 2u);
    EXPECT_EQ(state.beacons[0].major, "");
    EXPECT_EQ(state.beacons[0].minor, "");
    EXPECT_EQ(state.beacons[1].major, "4");
    EXPECT_EQ(state.beacons[1].minor, "-9000000000000000000");
    EXPECT_FALSE(Drive("cross", "U-1 -9223372036854775808 -9223372036854775808 entry"));
}
} // namespace
