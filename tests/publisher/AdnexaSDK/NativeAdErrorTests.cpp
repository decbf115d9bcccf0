/*
 * Checks the error values that native ad code reports and the filter that admits texts as URLs.
 * The first test goes through the fixed message of each listed code, the second through messages
 * the caller supplies, which all share code -1001. The last hands texts by pointer to a helper
 * that appends to the caller's vector and tells by its result whether it did.
 */
#include "publisher/AdnexaSDK/Internal/MPNativeAdError.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using namespace adnexa;
using testing::ElementsAre;

TEST(MPNativeAdError, EveryCodeCarriesTheNativeDomainAndItsMessage)
{
    const struct
    {
        MPNativeAdErrorCode code;
        // Written as a literal beside the enumerator, so that renumbering the enum fails the test
        // instead of passing along with it.
        long number;
        const char* message;
    } cases[] = {
        {MPNativeAdErrorConnection, -1000, "Connection error"},
        {MPNativeAdErrorInvalidServerResponse, -1001, "Invalid ad server response"},
        {MPNativeAdErrorNoInventory, -1002, "Ad server returned no inventory"},
        {MPNativeAdErrorImageDownload, -1003, "Failed to download images"},
        {MPNativeAdErrorWarmingUp, -1004, "Ad unit is warming up"},
        {MPNativeAdErrorVASTParse, -1005, "Failed to parse VAST tag"},
        {MPNativeAdErrorVideoConfiguration, -1006,
         "Native Video Config Values in Adserver response are invalid"},
        {MPNativeAdErrorNoAdapter, -1200, "Native ad property was an incorrect data type"},
    };
    for (const auto& c : cases)
    {
        const ErrorValue error = MPNativeAdError(c.code);
        EXPECT_EQ(error.domain, "com.adnexa.nativeads");
        EXPECT_EQ(error.code, c.number);
        EXPECT_EQ(error.description, c.message);
        EXPECT_EQ(error.underlyingError, nullptr);
    }
}

TEST(MPNativeAdError, AnInvalidResponseKeepsTheCallersMessageAndFallsBackWhenEmpty)
{
    const ErrorValue trackers = MPNativeAdInvalidResponseError("Invalid ad trackers");
    EXPECT_EQ(trackers.domain, "com.adnexa.nativeads");
    EXPECT_EQ(trackers.code, -1001);
    EXPECT_EQ(trackers.description, "Invalid ad trackers");
    EXPECT_EQ(MPNativeAdInvalidResponseError("").description, "Invalid ad server response");
    EXPECT_EQ(MPErrorDescription(MPNativeAdInvalidResponseError("Invalid image URL")),
              "Error Domain=com.adnexa.nativeads Code=-1001 \"Invalid image URL\"");
}

TEST(MPNativeAdUtils, OnlyTextsThatFormAURLAreAppended)
{
    std::vector<std::string> urls = {"http://first"};
    // The escape %20 is plain ASCII and passes, while the raw space and the raw UTF-8 bytes below
    // are refused.
    const std::string good = "https://ads.example/imp?id=1&x=%20";
    const std::string empty;
    const std::string spaced = "http://ads.example/a b";
    const std::string nonAscii = "http://ads.example/\xc3\xa9";

    EXPECT_TRUE(MPNativeAdUtils::addURLStringToURLArray(&good, urls));
    // The cast gives the braced list a single element type; a bare nullptr beside the string
    // addresses would not deduce.
    for (const std::string* rejected : {static_cast<const std::string*>(nullptr), &empty, &spaced, &nonAscii})
        EXPECT_FALSE(MPNativeAdUtils::addURLStringToURLArray(rejected, urls));
    // The entry that was there stays first, and the four refusals left nothing behind.
    EXPECT_THAT(urls, ElementsAre("http://first", good));
}
} // namespace
