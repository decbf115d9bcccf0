/*
 * Checks the facade through which the game reaches platform services such as push tokens, sharing,
 * the referral store and Game Centre. Each test sets up the state behind the facade (recorded
 * token, configuration keys, device profile, bridge rows), calls the facade and compares its
 * answer or the counted calls. Much of that state belongs to the process and not to the fixture,
 * so the setup, the teardown or the test itself has to put it back. The sharing tests add a reset
 * of the share sheet around the same fixture.
 */
#include "Runtime/Player/PlayerEntryPoints.h"
#include "game/data/GameConfig.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/sdkclients/platformservices/PlatformServicesNames.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/sdk/sharing/Sharing.h"
#include "tests/game/ScopedGameCentre.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/sdkclients/platformservices/CountedBridgeRows.h"
#include "tests/support/ProgramHome.h"

#include "scriptapi/SystemInfo.h"

#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::PlatformServices;

class PlatformServicesCallsTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        // The program's one home, found before any test looks up a folder.
        ProgramHome();
        GameFrameTest::SetUp();
    }
    void TearDown() override
    {
        // An empty value removes the token a test recorded, so the next test starts without one.
        RecordDeviceToken(foundation::Value());
        GameFrameTest::TearDown();
    }
    static Ref<brisol::Array> Bytes(const std::vector<uint8_t>& bytes)
    {
        Ref<brisol::Array> array = brisol::NewArray(brisol::ClassOf<uint8_t>(), bytes.size());
        // The array's data is addressed as char. The cast keeps the bits, so 0xFF is still 0xFF
        // when read as a byte.
        for (size_t i = 0; i < bytes.size(); ++i)
            array->GetData()[i] = static_cast<char>(bytes[i]);
        return array;
    }
    static std::string Mapped(const char* name)
    {
        // A null pointer is passed on as a null reference, and a null result becomes the text
        // "null", so the tests can compare both cases as strings.
        const Ref<brisol::String> mapped = PlatformServices::MapExternalDestination(name ? Text(name) : nullptr);
        return mapped ? mapped->ToUTF8() : "null";
    }

    // As a member it swaps the rows before SetUp and restores them after TearDown, so the frame
    // fixture's own start and end also run on the counted rows.
    CountedBridgeRows m_Rows;
};

TEST_F(PlatformServicesCallsTest, TheTokenIsUpperCaseHexOrTheFixedTextWithoutOne)
{
    EXPECT_EQ(PlatformServices::ToHexString(Bytes({})), "");
    EXPECT_EQ(PlatformServices::ToHexString(Bytes({0})), "00");
    // Two digits for each byte, with the leading zero kept: 0x0A gives "0A". An empty array and a
    // null one both give an empty text.
    EXPECT_EQ(PlatformServices::ToHexString(Bytes({0x0A, 0xFF, 0x10})), "0AFF10");
    EXPECT_EQ(PlatformServices::ToHexString(nullptr), "");

    EXPECT_EQ(PlatformServices::GetPushDeviceToken(), Game::PlatformServicesNames::kNoPushTokenText);
    RecordDeviceToken(foundation::Value(foundation::Data{0x0A, 0xFF}));
    EXPECT_EQ(PlatformServices::GetPushDeviceToken(), "0AFF");
    // A value of another type than data counts as having no token.
    RecordDeviceToken(foundation::Value(std::string("not data")));
    EXPECT_EQ(PlatformServices::GetPushDeviceToken(), Game::PlatformServicesNames::kNoPushTokenText);
}

TEST_F(PlatformServicesCallsTest, ExternalNamesMapExactlyAndNothingLaunchesTowardsOne)
{
    EXPECT_EQ(Mapped("store"), "Store");
    EXPECT_EQ(Mapped("packs"), "ContentPacks");
    EXPECT_EQ(Mapped("Store"), "null") << "matching is case-sensitive";
    EXPECT_EQ(Mapped(""), "null");
    EXPECT_EQ(Mapped(nullptr), "null");
    EXPECT_FALSE(PlatformServices::GetLaunchDestination());
}

// A configured prefix lets its placements show without asking the switch;
// the empty prefix shipped in the configuration lets none through.
TEST_F(PlatformServicesCallsTest, PlacementsFollowTheirPrefixThenTheFeatureSwitch)
{
    namespace Names = Game::PlatformServicesNames;
    EXPECT_TRUE(PlatformServices::IsFeatureSwitchOn()) << "on while the key is missing";
    // Refused although the switch is on: a placement without a name never shows.
    EXPECT_FALSE(PlatformServices::CanShowPlacement(nullptr));
    EXPECT_TRUE(PlatformServices::CanShowPlacement(Text("level_end")));

    // From here the switch is off for the rest of the test, so a placement can pass only through
    // its prefix.
    Game::GameConfig::SetBool(Names::kFeatureSwitchKey, false, 5);
    EXPECT_FALSE(PlatformServices::CanShowPlacement(Text("level_end")));
    EXPECT_FALSE(PlatformServices::CanShowPlacement(Text(""))) << "an empty prefix matches no name";

    Game::GameConfig::SetString(Names::kPlacementPrefixKey, "promo_", 5);
    // "promo_level" starts with "promo_" and passes with the switch off, while "promo" lacks the
    // underscore and falls back to the switch.
    EXPECT_TRUE(PlatformServices::CanShowPlacement(Text("promo_level")));
    // The secondary check does not use the prefix set above, so the same name is left to the
    // switch and refused.
    EXPECT_FALSE(PlatformServices::CanShowSecondaryPlacement(Text("promo_level")));
    EXPECT_FALSE(PlatformServices::CanShowPlacement(Text("promo")));
}

TEST_F(PlatformServicesCallsTest, TheReferralStoreAndIndicatorGoThroughTheirBridgeRows)
{
    PlatformServices::ShowReferralStore();
    EXPECT_EQ(CountedBridgeRows::State().referralStoreShows, 1);
    EXPECT_FALSE(PlatformServices::IsReferralStoreOpen());
    // The replaced row reads this field, so setting it changes what the facade reports without a
    // real store.
    CountedBridgeRows::State().referralStoreOpen = true;
    EXPECT_TRUE(PlatformServices::IsReferralStoreOpen());

    PlatformServices::ShowActivityIndicator("loading");
    EXPECT_TRUE(PlatformServices::IsActivityIndicatorShown());
    PlatformServices::HideActivityIndicator();
    EXPECT_FALSE(PlatformServices::IsActivityIndicatorShown());
    // One call each: showing and hiding reach their rows once, and asking whether the indicator is
    // shown adds none.
    EXPECT_EQ(CountedBridgeRows::State().indicatorShows, 1);
    EXPECT_EQ(CountedBridgeRows::State().indicatorHides, 1);
}

// Offline, the next return is not marked; online it is, once.
TEST_F(PlatformServicesCallsTest, AResumePauseIsSkippedOnlyWhenMarkedOnline)
{
    // The profile is shared by the whole process. It is saved here and put back in the last line.
    const foundation::DeviceProfile saved = foundation::GetDeviceProfile();
    foundation::DeviceProfile profile = saved;
    profile.network = foundation::NetworkConnection::Offline;
    foundation::SetDeviceProfile(profile);
    PlatformServices::SuppressNextResumePause();
    EXPECT_FALSE(PlatformServices::TakeReturnFlag());

    profile.network = foundation::NetworkConnection::LocalArea;
    foundation::SetDeviceProfile(profile);
    PlatformServices::SuppressNextResumePause();
    EXPECT_TRUE(PlatformServices::TakeReturnFlag());
    // Taking the flag also clears it, so one mark covers a single return.
    EXPECT_FALSE(PlatformServices::TakeReturnFlag());
    foundation::SetDeviceProfile(saved);
}

TEST_F(PlatformServicesCallsTest, GameCentreAuthenticationIsAskedOnlyWhenItIsThere)
{
    ScopedGameCentre gameCentre;
    gameCentre.SignIn();
    // The player stays signed in while Game Centre is away, so the false below can only come from
    // its absence.
    gameCentre.SetAvailable(false);
    EXPECT_FALSE(PlatformServices::IsGameCenterPlayerAuthenticated());
    gameCentre.SetAvailable(true);
    EXPECT_TRUE(PlatformServices::IsGameCenterPlayerAuthenticated());
    // There are two different empty states: no name at all before the reset, and an empty name
    // after it. The last comparison would fail for a missing value.
    EXPECT_FALSE(PlatformServices::GetPlatformUserName().has_value());
    PlatformServices::ResetPlatformUserName();
    EXPECT_EQ(PlatformServices::GetPlatformUserName(), std::string());
}
} // namespace

namespace
{
// The share sheet's state outlives a test, so it is reset on both sides; a sheet left open
// elsewhere would break the check that none is shown.
class PlatformServicesSharingTest : public PlatformServicesCallsTest
{
protected:
    void SetUp() override
    {
        PlatformServicesCallsTest::SetUp();
        sharing::Reset();
    }
    void TearDown() override
    {
        sharing::Reset();
        PlatformServicesCallsTest::TearDown();
    }
    static Ref<brisol::Version> VersionOf(const char* text)
    {
        Ref<brisol::Version> version;
        brisol::Version::TryParse(Text(text), version);
        return version;
    }
};

TEST_F(PlatformServicesSharingTest, TheSheetOpensFromSystemSixWithTheItemAndTheExclusions)
{
    // A version below 6 and an unknown one, passed as null, are treated alike: no sheet opens.
    PlatformServices::ShareItems(Text("Beat my score"), VersionOf("5.1"));
    PlatformServices::ShareItems(Text("Beat my score"), nullptr);
    EXPECT_FALSE(sharing::GetShownSheet().has_value());

    // 6.0 is the lowest version that opens the sheet, so this tests the limit itself.
    PlatformServices::ShareItems(Text("Beat my score"), VersionOf("6.0"));
    const std::optional<sharing::Sheet> sheet = sharing::GetShownSheet();
    ASSERT_TRUE(sheet.has_value());
    ASSERT_EQ(sheet->items.size(), 1u);
    EXPECT_EQ(sheet->items[0].value, "Beat my score");
    EXPECT_EQ(sheet->excludedActivityTypes.size(), Game::PlatformServicesNames::kExcludedActivityTypes.size());
}
} // namespace

namespace
{
TEST_F(PlatformServicesCallsTest, TheOperatingSystemTextKeepsLettersDigitsStopsAndSpaces)
{
    // The expected text is worked out from the running system's own name, so the test does not
    // depend on the machine.
    const std::string system = OrvexEngine::SystemInfo::get_operatingSystem()->ToUTF8();
    std::string kept;
    // The cast is needed because isalnum is undefined for negative values, which bytes outside
    // ASCII can be as plain char. A name like "Linux 5.4-a (b)" would be kept as "Linux 5.4a b".
    for (char c : system)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == ' ')
            kept += c;
    EXPECT_EQ(PlatformServices::GetOperatingSystemText()->ToUTF8(), kept);
}
} // namespace
