/*
 * Checks how an ad response's header fields become the typed values of MPAdConfiguration. Tests
 * build a configuration from a short list of name and value pairs and read its fields back, with
 * absent, malformed and out-of-range text among the inputs. Numbers and booleans run through
 * tables, while ad types, custom event classes and JSON fields are checked in combinations,
 * because there one header decides how another is used. The class lookup also depends on the
 * process-wide class registry and log provider, so that test registers what it needs first and
 * takes it out at the end.
 */
#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPLogProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

#include <gtest/gtest.h>

#include <mutex>

namespace
{
using adnexa::MPAdConfiguration;

net::HeaderFields Headers(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    net::HeaderFields headers;
    for (const auto& [name, value] : fields)
        headers.Set(name, value);
    return headers;
}

// The second constructor argument stays empty, so what the checks see comes from the headers
// alone. An empty list gives the configuration's defaults.
MPAdConfiguration Configuration(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    return MPAdConfiguration(Headers(fields), {});
}

TEST(MPAdConfiguration, NumericHeadersFallBackToTheirDefaults)
{
    struct Case
    {
        const char* header;
        // No value means the header is not sent at all, which can differ from text that is no
        // number: an absent refresh time gives -1, while "abc" gives 10.
        std::optional<const char*> value;
        // A plain function pointer is enough because the readers below capture nothing. They
        // return double so that integer fields fit the same table.
        double (*read)(const MPAdConfiguration&);
        double expected;
    };
    const auto refresh = [](const MPAdConfiguration& c) { return c.refreshInterval; };
    const auto timeout = [](const MPAdConfiguration& c) { return c.adTimeoutInterval; };
    const auto play = [](const MPAdConfiguration& c) { return static_cast<double>(c.nativeVideoPlayVisiblePercent); };
    const auto visible = [](const MPAdConfiguration& c) { return c.nativeVideoImpressionVisible; };
    const auto amount = [](const MPAdConfiguration& c) { return static_cast<double>(c.rewardedVideoReward.amount); };
    const auto width = [](const MPAdConfiguration& c) { return static_cast<double>(c.preferredSize.width); };
    // Readable numbers are still held to a range: a refresh time of 5 is raised to 10, and 101
    // percent is refused as -1. Leading spaces and trailing text are tolerated, so " 12s" reads as
    // 12. Milliseconds become seconds, 1500 giving 1.5. A timeout of 0 is a real value, distinct
    // from the -1 of a missing one.
    const Case cases[] = {
        {"X-Refreshtime", "5", refresh, 10},
        {"X-Refreshtime", std::nullopt, refresh, -1},
        {"X-Refreshtime", "abc", refresh, 10},
        {"X-Refreshtime", "45.5", refresh, 45.5},
        {"X-Refreshtime", "nan", refresh, 10},
        {"X-AdTimeout", "0", timeout, 0},
        {"X-AdTimeout", "abc", timeout, -1},
        {"X-AdTimeout", "-4", timeout, -1},
        {"X-AdTimeout", " 12s", timeout, 12},
        {"X-Play-Visible-Percent", "101", play, -1},
        {"X-Play-Visible-Percent", "50%", play, 50},
        {"X-Play-Visible-Percent", std::nullopt, play, -1},
        {"X-Impression-Visible-Ms", "1500", visible, 1.5},
        {"X-Impression-Visible-Ms", "-1", visible, -1},
        {"X-Rewarded-Video-Currency-Amount", "-3", amount, 0},
        {"X-Rewarded-Video-Currency-Amount", "7", amount, 7},
        {"X-Rewarded-Video-Currency-Amount", "x", amount, 0},
        {"X-Width", "320.5px", width, 320.5},
        {"X-Width", "wide", width, 0},
    };
    for (const Case& c : cases)
    {
        const MPAdConfiguration configuration = c.value ? Configuration({{c.header, *c.value}}) : Configuration({});
        // A NaN that slipped through would fail here, since it equals nothing, not even itself.
        EXPECT_DOUBLE_EQ(c.read(configuration), c.expected) << c.header << " " << c.value.value_or("(absent)");
    }
}

TEST(MPAdConfiguration, AdTypeAndNetworkTypeFollowTheAdTypeAndOrientationHeaders)
{
    const MPAdConfiguration banner = Configuration({{"X-Adtype", "html"}});
    EXPECT_EQ(banner.adType, adnexa::MPAdTypeBanner);
    EXPECT_EQ(banner.networkType, "html");
    EXPECT_EQ(banner.orientationType, adnexa::MPInterstitialOrientationTypeAll);

    // The same "html" type as above becomes an interstitial merely because an orientation is
    // present.
    const MPAdConfiguration oriented = Configuration({{"X-Adtype", "html"}, {"X-Orientation", "p"}});
    EXPECT_EQ(oriented.adType, adnexa::MPAdTypeInterstitial);
    EXPECT_EQ(oriented.orientationType, adnexa::MPInterstitialOrientationTypePortrait);

    // For "interstitial" the network type is taken from the full ad type header instead of the ad
    // type itself.
    const MPAdConfiguration full = Configuration({{"X-Adtype", "interstitial"}, {"X-Fulladtype", "mraid"}});
    EXPECT_EQ(full.adType, adnexa::MPAdTypeInterstitial);
    EXPECT_EQ(full.networkType, "mraid");

    const MPAdConfiguration none = Configuration({});
    EXPECT_EQ(none.adType, adnexa::MPAdTypeUnknown);
    EXPECT_EQ(none.networkType, "");
    // Link interception is on unless a header turns it off, so a missing header must not be read
    // as a false boolean.
    EXPECT_TRUE(none.shouldInterceptLinks);
    EXPECT_EQ(none.rewardedVideoReward.currencyType, adnexa::kMPRewardedVideoRewardCurrencyTypeUnspecified);
}

TEST(MPAdConfiguration, BooleansReadAsThePlatformReadsText)
{
    struct Case
    {
        const char* text;
        bool expected;
    };
    // Spaces, one sign and leading zeros are skipped, then the next character decides: a digit
    // from 1 to 9, or Y or T in either case, means true. So " +007" gets to 7 and is true, "-0"
    // and "00" run out and are false, and "Tea" is true by its first letter.
    const Case cases[] = {{"1", true},   {"YES", true}, {"true", true}, {" +007", true}, {"0", false},
                          {"no", false}, {"-0", false}, {"", false},    {"Tea", true},   {"00", false}};
    for (const Case& c : cases)
        EXPECT_EQ(Configuration({{"X-Scrollable", c.text}}).scrollable, c.expected) << c.text;
    EXPECT_FALSE(Configuration({{"X-Interceptlinks", "0"}}).shouldInterceptLinks);
}

class WarnLines : public adnexa::MPLogger
{
public:
    int logLevel() override { return adnexa::MPLogLevelWarn; }
    void logMessage(const std::string& message) override
    {
        // Keeps the list whole if messages arrive from several threads at once.
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(message);
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST(MPAdConfiguration, TheBuiltInTableNamesTheClassWhateverTheHeaderSays)
{
    adnexa::MPClassRegistry& registry = adnexa::MPClassRegistry::shared();
    // Both classes are registered, so either name could be resolved and the result shows which
    // header wins. For a full-screen "mraid" ad the built-in name is used, while the "custom" type
    // takes the name from its header.
    registry.registerClass<adnexa::MPRuntimeObject>("MPMRAIDInterstitialCustomEvent");
    registry.registerClass<adnexa::MPRuntimeObject>("OtherNetworkCustomEvent");
    const auto lines = std::make_shared<WarnLines>();
    adnexa::MPLogProvider::sharedLogProvider().addLogger(lines);

    const MPAdConfiguration mraid = Configuration({{"X-Adtype", "interstitial"},
                                                   {"X-Fulladtype", "mraid"},
                                                   {"X-Custom-Event-Class-Name", "OtherNetworkCustomEvent"}});
    ASSERT_TRUE(mraid.customEventClass);
    EXPECT_EQ(mraid.customEventClass->name, "MPMRAIDInterstitialCustomEvent");

    const MPAdConfiguration custom =
        Configuration({{"X-Adtype", "custom"}, {"X-Custom-Event-Class-Name", "OtherNetworkCustomEvent"}});
    ASSERT_TRUE(custom.customEventClass);
    EXPECT_EQ(custom.customEventClass->name, "OtherNetworkCustomEvent");
    EXPECT_TRUE(lines->lines.empty());

    // This type maps to a built-in class that is not registered here, so the configuration has no
    // class and exactly one warning names it.
    const MPAdConfiguration admob = Configuration({{"X-Adtype", "admob_native"}});
    EXPECT_FALSE(admob.customEventClass);
    EXPECT_EQ(lines->lines, std::vector<std::string>{
                                "ADNEXA: Could not find custom event class named MPGoogleAdMobBannerCustomEvent"});

    adnexa::MPLogProvider::sharedLogProvider().removeLogger(lines);
    registry.unregisterClass("MPMRAIDInterstitialCustomEvent");
    registry.unregisterClass("OtherNetworkCustomEvent");
}

TEST(MPAdConfiguration, JSONHeadersGiveDictionariesAndTheClassDataFallsBackToTheNativeParameters)
{
    // With both headers readable, the class data wins over the native parameters. Its null entry
    // is dropped, leaving "appId" alone.
    const MPAdConfiguration both = Configuration(
        {{"X-Custom-Event-Class-Data", R"({"appId":"a1","zone":null})"}, {"X-Nativeparams", R"({"n":1})"}});
    ASSERT_TRUE(both.customEventClassData);
    EXPECT_EQ(*both.customEventClassData, (foundation::Dictionary{{"appId", foundation::Value("a1")}}));

    // Unparsable class data counts as missing, so the native parameters take its place.
    const MPAdConfiguration broken =
        Configuration({{"X-Custom-Event-Class-Data", "{not json"}, {"X-Nativeparams", R"({"n":"1"})"}});
    ASSERT_TRUE(broken.customEventClassData);
    EXPECT_EQ(*broken.customEventClassData, (foundation::Dictionary{{"n", foundation::Value("1")}}));
    // Valid JSON is not enough: an array at the top level is no dictionary and gives no
    // parameters.
    EXPECT_FALSE(Configuration({{"X-Nativeparams", "[1]"}}).nativeSDKParameters);
}
} // namespace
