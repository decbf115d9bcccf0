// The table the bridges start with, row by row: every row set, borrowed
// answers never null, heap answers the caller's to free and null only where
// there is no value, device facts from the device profile.

#include "platform/foundation/Application.h"
#include "platform/foundation/DeviceProfile.h"
#include "publisher/bridges/BridgeText.h"
#include "publisher/bridges/PublisherBridges.h"
#include "publisher/bridges/SorvelSharingManager.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace
{
// Runs each test against a device profile of its own choosing and puts the found one back
// afterwards. The saved profile is read while the fixture is constructed, before a test body can
// change anything.
class NativeBridgeRowsTest : public testing::Test
{
protected:
    ~NativeBridgeRowsTest() override { foundation::SetDeviceProfile(m_Saved); }

    void UseProfile(const std::function<void(foundation::DeviceProfile&)>& change)
    {
        // Starts from the saved profile, not the current one, so changes do not add up: a second
        // call in the same test drops what the first one set.
        foundation::DeviceProfile profile = m_Saved;
        change(profile);
        foundation::SetDeviceProfile(profile);
    }

    // Declared before the saved profile, so it is built first and still stands when the destructor
    // restores the device. Its version and identifier are the ones the heap rows are expected to
    // answer.
    LibraryTestBundle bundle{"CFBundleIdentifier = com.orvex.bridges\nCFBundleVersion = 7.1.2\n"};

private:
    foundation::DeviceProfile m_Saved = foundation::GetDeviceProfile();
};

// The table is a record of function pointers and nothing else: walked as
// such, no row may be left empty.
TEST_F(NativeBridgeRowsTest, EveryRowIsSetAndTheEntryPointsStartWithThem)
{
    using Row = void (*)();
    // A size that is no multiple of a function pointer's would mean the table holds something
    // else, and the row count below would be wrong.
    static_assert(sizeof(publisher::PublisherBridgeTable) % sizeof(Row) == 0);
    const publisher::PublisherBridgeTable& native = publisher::NativePublisherBridgeTable();
    Row rows[sizeof(native) / sizeof(Row)];
    // The bytes are copied out because reading the table through a pointer to another type would
    // be undefined; all rows are viewed as one pointer type just to compare them with null.
    std::memcpy(rows, &native, sizeof(native));
    for (size_t row = 0; row < std::size(rows); ++row)
        EXPECT_NE(rows[row], nullptr) << "row " << row;

    // The swap returns the rows that were in force, which is the way to see them from here. It
    // puts the native rows in at the same time, so the table is native afterwards whatever the
    // comparison says.
    const publisher::PublisherBridgeTable current = publisher::SwapPublisherBridgeTable(native);
    EXPECT_EQ(std::memcmp(&current, &native, sizeof(native)), 0) << "a test left its rows in";
}

TEST_F(NativeBridgeRowsTest, BorrowedAnswersAreNeverNullAndComeFromTheLibraryAndTheDevice)
{
    // The identifier is given in lower case and expected in upper case; of the two languages the
    // first counts, cut from "pt-BR" to "pt".
    UseProfile(
        [](foundation::DeviceProfile& p)
        {
            p.advertisingIdentifier = "5f1c2b8e-aaaa-4bbb-8ccc-1d2e3f4a5b6c";
            p.languages = {"pt-BR", "en"};
        });
    // Lambdas without captures convert to plain function pointers, which lets the getters that
    // take a unit share the table with those that take nothing. A null unit and an unknown one
    // both answer "".
    const struct
    {
        const char* row;
        const char* (*call)();
        const char* expected;
    } cases[] = {
        {"AdBridgeGetAdnexaSDKVersion", AdBridgeGetAdnexaSDKVersion, "4.6.3"},
        {"AdBridgeGetAdnexaDirectSDKVersion", AdBridgeGetAdnexaDirectSDKVersion, "4.6.0"},
        {"AdBridgeGetRavixSDKVersion", AdBridgeGetRavixSDKVersion, "1.2.0"},
        {"AdBridgeGetSuperAwesomeSDKVersion", AdBridgeGetSuperAwesomeSDKVersion, "3.9.2"},
        {"AdBridgeGetOrvexAdsSDKVersion", AdBridgeGetOrvexAdsSDKVersion, "1.5.6"},
        {"AdBridgeGetIDFA", AdBridgeGetIDFA, "5F1C2B8E-AAAA-4BBB-8CCC-1D2E3F4A5B6C"},
        {"AdBridgeGetDeviceType", AdBridgeGetDeviceType, "iPhone"},
        {"AdBridgeGetLanguageCode", AdBridgeGetLanguageCode, "pt"},
        {"AdBridgeGetNativeAdTitle", [] { return AdBridgeGetNativeAdTitle(nullptr); }, ""},
        {"AdBridgeGetNativeAdImageURL", [] { return AdBridgeGetNativeAdImageURL("no-such-unit"); }, ""},
        {"AdBridgeGetNativeAdClickURL", [] { return AdBridgeGetNativeAdClickURL("no-such-unit"); }, ""},
    };
    for (const auto& c : cases)
    {
        const char* answer = c.call();
        ASSERT_NE(answer, nullptr) << c.row;
        EXPECT_STREQ(answer, c.expected) << c.row;
    }

    AdBridgeSetGuestAge(30);
    // 0x101 is neither 0 nor 1, and its low byte is 1: it counts as true whether it is tested as a
    // whole or narrowed to a byte.
    AdBridgeSetGuestIsPayer(0x101);
    // The null call has to be survived, and the language set after it is the one the keywords must
    // carry.
    AdBridgeSetGuestPreferredLanguage(nullptr);
    AdBridgeSetGuestPreferredLanguage("de");
    const std::string keywords = AdBridgeGetAutomaticSegmentationKeywords();
    // The age passed in was 30, yet the keywords carry 8: the number is not handed on as given.
    EXPECT_NE(keywords.find("QLB_rp_age:8"), std::string::npos) << keywords;
    EXPECT_NE(keywords.find("QLB_rp_lang:de"), std::string::npos) << keywords;
    EXPECT_NE(keywords.find("QLB_rp_mon:1"), std::string::npos) << keywords;

    // The same rows without values: switched-off advertising and an empty language list still give
    // "", where the heap copy of the advertising identifier gives null.
    UseProfile(
        [](foundation::DeviceProfile& p)
        {
            p.advertisingService = false;
            p.languages = {};
            p.idiom = foundation::DeviceIdiom::Pad;
        });
    EXPECT_STREQ(AdBridgeGetIDFA(), "");
    EXPECT_STREQ(AdBridgeGetLanguageCode(), "");
    EXPECT_STREQ(AdBridgeGetDeviceType(), "iPad");
    EXPECT_EQ(AdBridgeIsTablet(), 1);
}

TEST_F(NativeBridgeRowsTest, HeapAnswersAreTheCallersAndNullOnlyWhereThereIsNoValue)
{
    using Answer = std::optional<std::string>;
    const struct
    {
        const char* row;
        char* (*call)();
        // Two expectations for the two profiles below. A nullopt stands for a null pointer, while
        // "" stands for a block that holds an empty text, so the two kinds of missing value cannot
        // be confused.
        Answer full;
        Answer empty;
    } cases[] = {
        {"SharingBridgeGetLocaleIdentifier", SharingBridgeGetLocaleIdentifier, "fr_CA", "fr_CA"},
        {"SharingBridgeGetBundleVersion", SharingBridgeGetBundleVersion, "7.1.2", "7.1.2"},
        {"SharingBridgeGetVendorIdentifier", SharingBridgeGetVendorIdentifier, "AB12-CD", std::nullopt},
        {"GetBundleIdentifierCopy", GetBundleIdentifierCopy, "com.orvex.bridges", "com.orvex.bridges"},
        {"GetHardwareMachineCopy", GetHardwareMachineCopy, "iPhone8,1", ""},
        // Always a block, "" without a country.
        {"K7PGetCountry", K7PGetCountry, "CA", ""},
        {"GetAdvertisingIdentifierCopy", GetAdvertisingIdentifierCopy, "AD-ID", std::nullopt},
    };
    UseProfile(
        [](foundation::DeviceProfile& p)
        {
            p.locale = "fr_CA";
            p.vendorIdentifier = "ab12-cd";
            p.model = "iPhone8,1";
            p.region = "CA";
            p.advertisingIdentifier = "ad-id";
        });
    // Both identifiers come back in upper case: "ab12-cd" as "AB12-CD" and "ad-id" as "AD-ID".
    for (const auto& c : cases)
        EXPECT_EQ(publisher::TakeHeapText(c.call()), c.full) << c.row;
    UseProfile(
        [](foundation::DeviceProfile& p)
        {
            // The locale stays set, as its row expects the same answer in both rounds; the bundle
            // rows do not depend on the profile changes at all.
            p.locale = "fr_CA";
            p.vendorIdentifier = "";
            p.model = "";
            p.region = "";
            p.advertisingService = false;
        });
    for (const auto& c : cases)
        EXPECT_EQ(publisher::TakeHeapText(c.call()), c.empty) << c.row;
}

TEST_F(NativeBridgeRowsTest, OnlyAPlayingMusicPlayerCountsAsPlaying)
{
    using State = foundation::MusicPlaybackState;
    // Has to come before the loop, which replaces the playback state the fixture started with.
    EXPECT_EQ(IsMusicPlayerPlaying(), 0) << "no music by default";
    for (const State state : {State::Stopped, State::Playing, State::Paused, State::Interrupted, State::SeekingForward,
                              State::SeekingBackward})
    {
        UseProfile([state](foundation::DeviceProfile& p) { p.musicPlaybackState = state; });
        EXPECT_EQ(IsMusicPlayerPlaying(), state == State::Playing ? 1 : 0) << static_cast<int>(state);
    }
    // Both settings are forced in turn, so the result does not hang on what the saved profile
    // says.
    UseProfile([](foundation::DeviceProfile& p) { p.advertisingTrackingEnabled = false; });
    EXPECT_EQ(IsAdvertisingTrackingEnabled(), 0);
    UseProfile([](foundation::DeviceProfile& p) { p.advertisingTrackingEnabled = true; });
    EXPECT_EQ(IsAdvertisingTrackingEnabled(), 1);
}

// Each show replaces the spinning indicator; a hide takes it away, so any
// number of waits leaves the root view as it was.
TEST_F(NativeBridgeRowsTest, TheActivityIndicatorSpinsAloneAtTheRootViewsCentreUntilHidden)
{
    // A hide with nothing shown must be harmless, and the show after it must not create an
    // indicator while there is no view to hold it.
    SharingBridgeHideActivityIndicator();
    SharingBridgeShowActivityIndicator();
    EXPECT_EQ(publisher::SorvelSharingManager::sharedManager().activityIndicatorView(), nullptr)
        << "no root view controller, nothing to show in";

    auto window = std::make_shared<foundation::Window>(foundation::Rect{0, 0, 320, 480});
    auto root = std::make_shared<foundation::ViewController>();
    root->view = std::make_shared<foundation::View>(foundation::Rect{0, 0, 320, 480});
    window->SetRootViewController(root);
    foundation::Application::Shared().SetKeyWindow(window);
    SharingBridgeShowActivityIndicator();
    // The second show must not stack: one subview is expected below, not two.
    SharingBridgeShowActivityIndicator();
    ASSERT_EQ(root->view->GetSubviews().size(), 1u);
    const auto* indicator = dynamic_cast<const publisher::ActivityIndicatorView*>(root->view->GetSubviews()[0].get());
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->IsAnimating());
    EXPECT_FALSE(indicator->hidden);
    EXPECT_EQ(indicator->GetStyle(), publisher::ActivityIndicatorStyle::WhiteLarge);
    const foundation::Rect frame = indicator->GetFrame();
    // The centre is worked out from origin plus half the size, so the check holds for an indicator
    // of any size: half of 320 is 160, half of 480 is 240.
    EXPECT_FLOAT_EQ(frame.x + frame.width / 2, 160.0f);
    EXPECT_FLOAT_EQ(frame.y + frame.height / 2, 240.0f);

    // The first round begins with the indicator from above still in place; from then on each show
    // starts from an empty root view. An indicator left behind by any round would still be among
    // the subviews at the end.
    for (int wait = 0; wait < 10000; ++wait)
    {
        SharingBridgeShowActivityIndicator();
        SharingBridgeHideActivityIndicator();
    }
    // One hide more than there are shows to undo, which must change nothing.
    SharingBridgeHideActivityIndicator();
    EXPECT_TRUE(root->view->GetSubviews().empty());
    // The application object is shared by the whole process, so the window is taken out again
    // before the next test.
    foundation::Application::Shared().SetKeyWindow(nullptr);
}
} // namespace
