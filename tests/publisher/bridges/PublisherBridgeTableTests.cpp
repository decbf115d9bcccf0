/*
 * Exercises the table of function pointers behind the bridge entry points: a test copies the
 * native rows, changes one, swaps the copy in and then calls the ordinary functions to see where
 * they lead. The table in force belongs to the whole process, so a swap has to be undone before
 * the next test. The remaining tests call the entry points to settle who owns a text: heap answers
 * pass to the caller, arguments stay the caller's, and null arguments count as empty.
 */
#include "publisher/bridges/BridgeText.h"
#include "publisher/bridges/PublisherBridges.h"
#include "publisher/bridges/ReferralStoreBridgeRows.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EngineHooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Puts a table in for one test and the rows it found back afterwards.
class TableSwap
{
public:
    // The swap happens in the initialiser and its result is kept, so the new rows are in force as
    // soon as the object exists. Nested swaps unwind in reverse order, each putting back what it
    // found.
    explicit TableSwap(const publisher::PublisherBridgeTable& table)
        : m_Replaced(publisher::SwapPublisherBridgeTable(table))
    {
    }
    ~TableSwap() { publisher::SwapPublisherBridgeTable(m_Replaced); }

private:
    publisher::PublisherBridgeTable m_Replaced;
};

std::vector<std::string> s_Requests;

// A row is a plain function pointer and cannot carry captured state, so the calls are gathered in
// a variable of the file. Both texts must be non-null, as they are turned into strings unchecked.
void RecordRequest(const char* adUnitId, const char* keywords)
{
    s_Requests.push_back(std::string(adUnitId) + "|" + keywords);
}

// A buffer of the caller's that is gone once the call returns.
char* CallerText(const char* text)
{
    char* copy = static_cast<char*>(std::malloc(std::strlen(text) + 1));
    std::strcpy(copy, text);
    return copy;
}
} // namespace

TEST(PublisherBridgeTable, ARefilledRowSeesExactlyItsCallsWhileTheOthersStayNative)
{
    // The list outlives a test, so calls recorded earlier would otherwise be counted here.
    s_Requests.clear();
    publisher::PublisherBridgeTable table = publisher::NativePublisherBridgeTable();
    table.AdBridgeRequestInterstitial = RecordRequest;
    {
        TableSwap swap(table);
        AdBridgeRequestInterstitial("unit-1", "age:9");
        // Neither this request nor the show below may be recorded: the expected list holds the two
        // interstitial requests, the second as "unit-3|" because its keywords are empty.
        AdBridgeRequestRewardedVideo("unit-2", "age:9");
        AdBridgeShowInterstitial("unit-1");
        AdBridgeRequestInterstitial("unit-3", "");

        EXPECT_EQ(s_Requests, (std::vector<std::string>{"unit-1|age:9", "unit-3|"}));
        EXPECT_EQ(AdBridgeIsInterstitialReady("unit-1"), 0);
        EXPECT_EQ(AdBridgeIsRewardedVideoReady("unit-2"), 0);
        EXPECT_STREQ(AdBridgeGetNativeAdTitle("unit-1"), "");
        EXPECT_STREQ(AdBridgeGetRavixSDKVersion(), "1.2.0");
        EXPECT_EQ(IsMusicPlayerPlaying(), 0);
        EXPECT_EQ(ReferralStoreBridgeIsOpen(), 0);
        // Going from closed to open and back proves that the native store rows still run beside
        // the replaced one, and leaves the store closed for later tests.
        ReferralStoreBridgeShow();
        EXPECT_EQ(ReferralStoreBridgeIsOpen(), 1);
        EXPECT_TRUE(foundation::DriveStandIn(publisher::kReferralStoreControlName, "close", ""));
        EXPECT_EQ(ReferralStoreBridgeIsOpen(), 0);
        EXPECT_EQ(publisher::TakeHeapText(K7PGetCountry()), foundation::GetDeviceProfile().region);
    }
    // The swap ended with the block, so this request goes to the native row and the count stays at
    // two.
    AdBridgeRequestInterstitial("after", "");
    EXPECT_EQ(s_Requests.size(), 2u);
}

TEST(PublisherBridgeTable, SwappingAnswersTheRowsItReplaced)
{
    publisher::PublisherBridgeTable table = publisher::NativePublisherBridgeTable();
    table.AdBridgeRequestInterstitial = RecordRequest;
    const publisher::PublisherBridgeTable before = publisher::SwapPublisherBridgeTable(table);
    // Puts the found rows back and returns the changed ones, so one call both checks the answer
    // and cleans up.
    const publisher::PublisherBridgeTable mine = publisher::SwapPublisherBridgeTable(before);
    EXPECT_EQ(mine.AdBridgeRequestInterstitial, &RecordRequest);
    EXPECT_EQ(before.AdBridgeRequestInterstitial,
              publisher::NativePublisherBridgeTable().AdBridgeRequestInterstitial);
}

TEST(PublisherBridgeTable, DeviceQueriesAnswerTheProfileAsBlocksTheCallerFrees)
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    EXPECT_EQ(publisher::TakeHeapText(GetHardwareMachineCopy()), profile.model);
    EXPECT_EQ(publisher::TakeHeapText(GetBundleIdentifierCopy()),
              std::string(foundation::GetMainBundleIdentifier()));
    EXPECT_EQ(publisher::TakeHeapText(SharingBridgeGetLocaleIdentifier()), profile.locale);
    // A plain comparison works because the starting profile has an identifier that is neither
    // empty, which would give null, nor changed by upper-casing.
    EXPECT_EQ(publisher::TakeHeapText(SharingBridgeGetVendorIdentifier()), profile.vendorIdentifier);
    EXPECT_EQ(publisher::TakeHeapText(GetAdvertisingIdentifierCopy()), profile.advertisingIdentifier);
    EXPECT_EQ(IsAdvertisingTrackingEnabled(), profile.advertisingTrackingEnabled ? 1 : 0);
}

// Under AddressSanitizer a row that kept a text it was given would read freed
// memory on the next call.
TEST(PublisherBridgeTable, NoEntryPointKeepsATextItWasGiven)
{
    // Keeps the buffers alive until all the calls are made, so that they can be spoiled and freed
    // together.
    std::vector<char*> given;
    auto text = [&given](const char* value) { return given.emplace_back(CallerText(value)); };
    AdBridgeCreateBanner(0, 7, text("banner"), text("k:v"), 220, 100, 57, 57);
    AdBridgeDestroyBanner(text("banner"));
    AdBridgeShowBanner(text("banner"), 1);
    AdBridgeSetAutoRefreshEnabled(text("banner"), 1);
    AdBridgeReadjustAdPosition(text("banner"));
    AdBridgeRequestInterstitial(text("unit"), text("k:v"));
    AdBridgeShowInterstitial(text("unit"));
    AdBridgeIsInterstitialReady(text("unit"));
    AdBridgeRequestNativeAd(text("native"), text("k:v"));
    AdBridgeGetNativeAdTitle(text("native"));
    AdBridgeGetNativeAdImageURL(text("native"));
    AdBridgeGetNativeAdClickURL(text("native"));
    AdBridgeTrackNativeImpression(text("native"));
    AdBridgeTrackNativeClick(text("native"));
    AdBridgeReportApplicationOpen(text("application"));
    AdBridgeRequestRewardedVideo(text("rewarded"), text("k:v"));
    AdBridgeShowRewardedVideo(text("rewarded"));
    AdBridgeIsRewardedVideoReady(text("rewarded"));
    AdBridgeCheckRewardedVideoParentalGateAnswer(text("7"));
    AdBridgeSetGuestPreferredLanguage(text("en"));
    AnalyticsBridgeInit(text("key"), text("secret"));
    AnalyticsBridgeLogEvent(text("event"));
    AnalyticsBridgeLogEventWithJSON(text("event"), text("{\"a\":1}"));
    GameAnalyticsLogEvent(text("event"));
    GameAnalyticsLogEventWithPairs(text("event"), text("a,1"));
    for (char* buffer : given)
    {
        // Overwriting up to the terminator keeps the length but destroys the content, so a kept
        // pointer would no longer match its unit even where the freed memory stays readable.
        std::memset(buffer, 'x', std::strlen(buffer));
        std::free(buffer);
    }

    // These calls take no text, so they would have to work from whatever the earlier ones stored.
    // The queries after them use fresh literals with the same units.
    AdBridgeRefreshAllBanners();
    AdBridgeInitializeRewardedVideo();
    AnalyticsBridgeFlushQueue();
    EXPECT_STREQ(AdBridgeGetNativeAdTitle("native"), "");
    EXPECT_EQ(AdBridgeIsInterstitialReady("unit"), 0);
    EXPECT_EQ(AdBridgeIsRewardedVideoReady("rewarded"), 0);
}

TEST(PublisherBridgeTable, NullTextsAreTakenAsEmpty)
{
    AdBridgeCreateBanner(0, 0, nullptr, nullptr, 0, 0, 0, 0);
    // Removes the banner created above: its null unit was taken as the empty one, which is named
    // here outright.
    AdBridgeDestroyBanner("");
    AdBridgeRequestInterstitial(nullptr, nullptr);
    GameAnalyticsLogEventWithPairs(nullptr, nullptr);
    EXPECT_STREQ(AdBridgeGetNativeAdTitle(nullptr), "");
    EXPECT_EQ(AdBridgeCheckRewardedVideoParentalGateAnswer(nullptr), 0);
    // The two helpers differ on null: a missing heap answer stays distinguishable as nullopt,
    // while a missing borrowed text becomes "".
    EXPECT_EQ(publisher::TakeHeapText(nullptr), std::nullopt);
    EXPECT_EQ(publisher::CopyBorrowedText(nullptr), "");
}
