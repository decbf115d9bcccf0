// The facade's versions, read through the networks' version sources, and
// its global mediation settings.

#include "platform/sdk/versions/SDKVersions.h"
#include "publisher/AdnexaSDK/Adnexa.h"
#include "publisher/AdnexaSDK/CustomEvents/MPMediationSettings.h"
#include "publisher/AdnexaSDK/Internal/MPGeolocationProvider.h"

#include <gtest/gtest.h>

namespace
{
using adnexa::Adnexa;

// The lambda holds its own copy of the optional, so a source may outlive the loop variable it was
// made from. A nullopt stands for a network that reports no version.
sdkversions::VersionSource Giving(std::optional<std::string> version)
{
    return [version] { return version; };
}

TEST(Facade, TheLibrarysOwnVersionsAreFixed)
{
    EXPECT_EQ(Adnexa::version(), "4.6.0");
    EXPECT_EQ(Adnexa::sorvelVersion(), "4.6.3");
    EXPECT_EQ(Adnexa::ravixSDKVersion(), "1.2.0");
    EXPECT_EQ(Adnexa::kitDisplayVersion(), "4.6.0");
    EXPECT_EQ(Adnexa::bundleIdentifier(), "com.adnexa.adnexa");
}

// Expects exactly the four characters "ios_" to go: "ios_5.0.1" gives "5.0.1" and "ios_" alone
// gives "". A text shorter than the prefix, such as "ios", gives "" rather than itself.
TEST(Facade, TheKidSafeNetworksVersionLosesItsPlatformPrefixAndAShortOneGivesNone)
{
    EXPECT_EQ(Adnexa::superAwesomeSDKVersion(), "3.9.2") << "the stand-in's own";
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {"ios_5.0.1", "5.0.1"}, {"ios_7", "7"}, {"ios_", ""}, {"ios", ""}, {"", ""}, {std::nullopt, ""},
    };
    for (const auto& [given, expected] : cases)
    {
        sdkversions::SetKidSafeAdsVersionSource(Giving(given));
        EXPECT_EQ(Adnexa::superAwesomeSDKVersion(), expected) << given.value_or("(none)");
    }
    // A null source brings the built-in one back. The source is shared by the whole process, so
    // one left in place would reach later tests.
    sdkversions::SetKidSafeAdsVersionSource(nullptr);
    EXPECT_EQ(Adnexa::superAwesomeSDKVersion(), "3.9.2");
}

TEST(Facade, TheEngineNetworksDigitsReadAsMajorMinorAndTheRest)
{
    EXPECT_EQ(Adnexa::orvexAdsSDKVersion(), "1.5.6") << "the stand-in's \"1506\"";
    // The first digit is the major number, the second the minor, and the rest is read as one
    // number without leading zeros: "21012" is 2, 1 and "012", so "2.1.12". Fewer than three
    // digits, a character that is no digit, or a number past the 32-bit range gives "".
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {"1506", "1.5.6"}, {"150", "1.5.0"}, {"21012", "2.1.12"},   {"15", ""},         {"1", ""}, {"", ""},
        {"1a06", ""},      {"1.5.6", ""},    {"1599999999999", ""}, {std::nullopt, ""},
    };
    for (const auto& [given, expected] : cases)
    {
        sdkversions::SetEngineAdsVersionSource(Giving(given));
        EXPECT_EQ(Adnexa::orvexAdsSDKVersion(), expected) << given.value_or("(none)");
    }
    sdkversions::SetEngineAdsVersionSource(nullptr);
    EXPECT_EQ(Adnexa::orvexAdsSDKVersion(), "1.5.6");
}

TEST(Facade, GlobalMediationSettingsAnswerTheFirstRecordOfAClass)
{
    Adnexa& facade = Adnexa::sharedInstance();
    // The shared instance outlives each test, so this empties whatever settings an earlier one
    // left before the lookup below expects none.
    facade.initializeRewardedVideoWithDelegate(nullptr);
    EXPECT_EQ(facade.globalMediationSettingsForClass<adnexa::AdColonyGlobalMediationSettings>(), nullptr);
    auto first = std::make_shared<adnexa::AdColonyGlobalMediationSettings>();
    auto second = std::make_shared<adnexa::AdColonyGlobalMediationSettings>();
    // A record of another class stands in front, so the lookup has to go by type and not by
    // position. The two records of the same class differ only by pointer, which is what shows that
    // the first one wins.
    facade.initializeRewardedVideoWithGlobalMediationSettings(
        {std::make_shared<adnexa::OfferjetGlobalMediationSettings>(), first, second}, nullptr);
    EXPECT_EQ(facade.globalMediationSettingsForClass<adnexa::AdColonyGlobalMediationSettings>(), first);
    EXPECT_EQ(facade.globalMediationSettingsForClass<adnexa::OrvexAdsInstanceMediationSettings>(), nullptr);
    facade.initializeRewardedVideoWithDelegate(nullptr);
    EXPECT_TRUE(facade.globalMediationSettings().empty());
}
TEST(Facade, LocationUseIsKeptAndPassedToTheSharedProvider)
{
    Adnexa& facade = Adnexa::sharedInstance();
    const bool before = adnexa::MPGeolocationProvider::sharedProvider()->locationUpdatesEnabled();
    // The opposite value comes first, so that a real change is seen, and the second pass puts the
    // original setting back.
    for (const bool enabled : {!before, before})
    {
        facade.setLocationUpdatesEnabled(enabled);
        EXPECT_EQ(facade.locationUpdatesEnabled(), enabled);
        EXPECT_EQ(adnexa::MPGeolocationProvider::sharedProvider()->locationUpdatesEnabled(), enabled);
    }
}
} // namespace
