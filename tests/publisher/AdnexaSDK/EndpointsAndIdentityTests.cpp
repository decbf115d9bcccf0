/*
 * Checks how ad server URLs are built from bundle settings and which advertising identifier the
 * library reports. Both depend on process-wide state, namely the bundle, the device profile, the
 * user defaults, the HTTPS switch and the random source. Scope objects or explicit calls set that
 * state up for a test, and the profile, the switch and the random source are put back afterwards.
 */
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/UserDefaults.h"
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPIdentityProvider.h"
#include "publisher/AdnexaSDK/Internal/MPRandom.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
using adnexa::MPAPIEndpoints;
using adnexa::MPIdentityProvider;

// Sets the device facts for one test and puts the old ones back.
class ProfileScope
{
public:
    explicit ProfileScope(bool advertisingService, bool trackingEnabled = true,
                          const std::string& identifier = "a1b2c3d4-0000-4000-8000-00000000abcd")
        : m_Saved(foundation::GetDeviceProfile())
    {
        // Starts from the saved profile, so facts other than the three advertising ones stay as
        // they were.
        foundation::DeviceProfile profile = m_Saved;
        profile.advertisingService = advertisingService;
        profile.advertisingTrackingEnabled = trackingEnabled;
        profile.advertisingIdentifier = identifier;
        foundation::SetDeviceProfile(profile);
    }
    ~ProfileScope() { foundation::SetDeviceProfile(m_Saved); }

private:
    foundation::DeviceProfile m_Saved;
};

TEST(MPAPIEndpoints, HostsComeFromTheBundleSettingsAndOnlyTheBaseURLIgnoresTheScheme)
{
    LibraryTestBundle bundle("AdnexaAdServerHost = 127.0.0.1:8443\nAdnexaTestingHost = localhost:9443\n");
    EXPECT_EQ(MPAPIEndpoints::baseURLStringWithPath("/m/ad", false), "https://127.0.0.1:8443/m/ad");
    EXPECT_EQ(MPAPIEndpoints::baseURLStringWithPath("/m/ad", true), "https://localhost:9443/m/ad");
    EXPECT_EQ(MPAPIEndpoints::baseURL(), "http://127.0.0.1:8443");
    MPAPIEndpoints::setUsesHTTPS(false);
    EXPECT_EQ(MPAPIEndpoints::baseURLStringWithPath("/m/open", false), "http://127.0.0.1:8443/m/open");
    // The switch is static and outlives the test, so later tests would build http URLs without
    // this.
    MPAPIEndpoints::setUsesHTTPS(true);
}

TEST(MPAPIEndpoints, WithoutSettingsTheHostIsEmpty)
{
    LibraryTestBundle bundle;
    EXPECT_EQ(MPAPIEndpoints::baseURLStringWithPath("/m/ad", false), "https:///m/ad");
}

TEST(MPIdentityProvider, ThePlatformIdentifierIsUpperCasedAndKeptWhenTrackingIsLimited)
{
    // The identifier passed by default is lower case, which is what makes the upper-casing
    // visible.
    ProfileScope profile(true, false);
    EXPECT_TRUE(MPIdentityProvider::deviceHasASIdentifierManager());
    EXPECT_EQ(MPIdentityProvider::identifier(), "ifa:A1B2C3D4-0000-4000-8000-00000000ABCD");
    EXPECT_EQ(MPIdentityProvider::obfuscatedIdentifier(), "ifa:XXXX");
    EXPECT_FALSE(MPIdentityProvider::advertisingTrackingEnabled());
}

TEST(MPIdentityProvider, WithoutThePlatformServiceOneStoredRandomIdentifierServesEveryCall)
{
    ProfileScope profile(false, false);
    // An identifier left in the defaults by an earlier test would be returned instead of a new
    // one.
    LibraryTestBundle::ClearUserDefaults();
    uint32_t next = 0x01020304;
    // The source adds before it returns, so the first draw is 0x12131415 and successive draws
    // differ. It holds a reference to a local and must be taken out before the test ends.
    adnexa::MPSetRandomSource([&next] { return next += 0x11111111; });
    const std::string first = MPIdentityProvider::identifier();
    adnexa::MPSetRandomSource(nullptr);
    // The pattern is a version 4 UUID: the third group starts with 4 and the fourth with 8, 9, A
    // or B.
    EXPECT_TRUE(std::regex_match(first, std::regex("adnexa:[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << first;
    EXPECT_EQ(MPIdentityProvider::identifier(), first);
    // Also after the defaults are read again, as at the next launch.
    foundation::UserDefaults::Standard().Reload();
    EXPECT_EQ(foundation::UserDefaults::Standard().GetString("com.adnexa.identifier", ""), first);
    EXPECT_EQ(MPIdentityProvider::identifier(), first);
    EXPECT_EQ(MPIdentityProvider::obfuscatedIdentifier(), "adnexa:XXXX");
    // The profile says tracking is off, yet without the platform service the answer is true.
    EXPECT_TRUE(MPIdentityProvider::advertisingTrackingEnabled());
}
} // namespace
