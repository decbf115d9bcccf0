/*
 * Checks the ad request URL, as a whole and piece by piece, while the device profile, bundle,
 * carrier, pasteboard and guest data are set to known values. The URL builder reads that state
 * when it is called, so a test changes one source and looks for the piece that follows from it.
 * These sources are shared by the process: the fixture's constructor brings them to a fixed start,
 * and its destructor restores the device profile and clears the carrier and the pasteboard entry.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Adnexa.h"
#include "publisher/AdnexaSDK/Internal/MPAdServerURLBuilder.h"
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/MPAdLibrary.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"

#include <gtest/gtest.h>

namespace
{
using adnexa::MPAdServerURLBuilder;

constexpr const char* kAdUnit = "agltb3B1Yi1pbmNyDQsSBFNpdGUY8fgRDA";
// The pairs the facade adds under the fixture's guest settings, in order of their keys; a guest
// age of -1 goes out as 0. The device name has an underscore because a comma separates the pairs
// here, while the dn piece keeps the comma as %2C.
constexpr const char* kFacadePairs = "QLB_rp_age:0,QLB_rp_dev:iPhone7_2,QLB_rp_lang:en,QLB_rp_mon:0,QLB_rp_rvs:1";

class AdServerURLTest : public ::testing::Test
{
protected:
    AdServerURLTest()
        : m_Bundle("AdnexaAdServerHost = 127.0.0.1:8443\nAdnexaTestingHost = localhost:9443\nCFBundleIdentifier = com.example.runner\n"
                   "CFBundleShortVersionString = 1.4\n"),
          m_Saved(foundation::GetDeviceProfile())
    {
        foundation::SetDeviceProfile(foundation::DeviceProfile());
        foundation::SetStatusBarOrientation(1);
        adnexa::Adnexa& facade = adnexa::Adnexa::sharedInstance();
        facade.setGuestAge(-1);
        facade.setGuestIsPayer(false);
        facade.setGuestPreferredLanguage("en");
        // The shared provider's own carrier lookup has answered before the
        // test sets the carrier it wants.
        adnexa::MPCoreInstanceProvider::sharedProvider();
        foundation::RunLoop::Main().AddTimer(0.05, 0.0, [] {});
        foundation::RunLoop::Main().RunTurn();
        adnexa::MPCoreInstanceProvider::sharedProvider().updateCarrierInfoForCTCarrier({});
        // Run for each test, which also brings back the keyword provider that one of the tests
        // unregisters.
        adnexa::MPStartAdLibrary();
        // An attribution left on the pasteboard would add an FBATTRID pair to the keywords.
        foundation::Pasteboard::Remove("fb_app_attribution");
    }
    ~AdServerURLTest() override
    {
        adnexa::MPCoreInstanceProvider::sharedProvider().updateCarrierInfoForCTCarrier({});
        foundation::Pasteboard::Remove("fb_app_attribution");
        foundation::SetDeviceProfile(m_Saved);
    }

    static std::string Banner(const std::string& keywords = "",
                              const std::optional<foundation::Location>& location = std::nullopt)
    {
        // The last argument chooses the host: false takes the bundle's ad server host, while the
        // native request below passes true and gets the testing host.
        return MPAdServerURLBuilder::URLWithAdUnitID(kAdUnit, keywords, location, false);
    }

private:
    LibraryTestBundle m_Bundle;
    // The device profile in force before the test, copied before the constructor's body replaces
    // it.
    foundation::DeviceProfile m_Saved;
};

// The library's start registers its own MRAID custom events, so the request
// says MRAID works ("mr=1") with no stand-in registered.
TEST_F(AdServerURLTest, ABannerRequestWithoutKeywordsLocationOrCarrierIsTheGoldenURL)
{
    // Comparing the whole string also fixes the order of the pieces, and shows that a piece
    // without a value is left out, not sent empty: there is no ll, dnt, cn or mcc.
    EXPECT_EQ(Banner(), std::string("https://127.0.0.1:8443/m/ad?v=8&udid=ifa:A1B2C3D4-E5F6-4789-8ABC-DEF012345678"
                                    "&id=") +
                            kAdUnit + "&nv=4.6.0&q=" + kFacadePairs +
                            "&o=p&sc=2.0&z=+0000&mr=1&ct=2&av=1.4&dn=iPhone7%2C2&w=750&h=1334"
                            "&bundle=com.example.runner&sor_nv=4.6.3");
}

TEST_F(AdServerURLTest, DeviceStateChangesItsPieces)
{
    foundation::DeviceProfile profile;
    profile.advertisingTrackingEnabled = false;
    profile.network = foundation::NetworkConnection::Cellular;
    // 330 minutes are 5 hours and 30 minutes, so the offset is written as -0530.
    profile.timeZoneOffsetMinutes = -330;
    foundation::SetDeviceProfile(profile);
    foundation::SetStatusBarOrientation(0);
    // The ampersand in the name would end the value early if it were sent as it is; the piece
    // becomes T%20%26%20Mobile. The last field is unset, so there must be no mnc piece.
    adnexa::MPCoreInstanceProvider::sharedProvider().updateCarrierInfoForCTCarrier(
        {"T & Mobile", "de", "262", std::nullopt});

    const std::string url = Banner();
    EXPECT_NE(url.find("udid=ifa:A1B2C3D4-E5F6-4789-8ABC-DEF012345678&"), std::string::npos) << url;
    EXPECT_NE(url.find("&o=l&sc=2.0&z=-0530&mr=1&dnt=1&ct=3&av=1.4&cn=T%20%26%20Mobile&iso=de&mcc=262&dn="),
              std::string::npos)
        << url;
    EXPECT_EQ(url.find("&mnc="), std::string::npos);
}

TEST_F(AdServerURLTest, KeywordsMergeTheCallersTheProvidersAndTheFacadesUnusedPairs)
{
    struct Case
    {
        const char* keywords;
        std::optional<std::string> attribution;
        std::string piece;
    };
    // The caller's text comes first, trimmed at both ends, then the attribution pair, then the
    // facade's pairs whose keys the caller did not use. In the third case the caller's
    // QLB_rp_mon:1 stays in front and the facade's QLB_rp_mon:0 is dropped.
    const Case cases[] = {
        {" \t ", std::nullopt, std::string("&q=") + kFacadePairs},
        {"QLB_rp_age:3", std::nullopt,
         "&q=QLB_rp_age:3,QLB_rp_dev:iPhone7_2,QLB_rp_lang:en,QLB_rp_mon:0,QLB_rp_rvs:1"},
        {"\tm_gender:f,QLB_rp_mon:1 ", std::nullopt,
         "&q=m_gender:f,QLB_rp_mon:1,QLB_rp_age:0,QLB_rp_dev:iPhone7_2,QLB_rp_lang:en,QLB_rp_rvs:1"},
        // Keys are compared untrimmed: " QLB_rp_lang" does not use "QLB_rp_lang".
        {"a b, QLB_rp_lang:de", "ATTR",
         "&q=a%20b,%20QLB_rp_lang:de,FBATTRID:ATTR,QLB_rp_age:0,QLB_rp_dev:iPhone7_2,QLB_rp_lang:en,QLB_rp_mon:0,"
         "QLB_rp_rvs:1"},
    };
    for (const Case& c : cases)
    {
        foundation::Pasteboard::Remove("fb_app_attribution");
        if (c.attribution)
            foundation::Pasteboard::WithName("fb_app_attribution", true)->SetString(*c.attribution);
        EXPECT_EQ(MPAdServerURLBuilder::queryParameterForKeywords(c.keywords), c.piece) << c.keywords;
    }
}

TEST_F(AdServerURLTest, WithoutTheStartUpCallNoKeywordProviderIsFound)
{
    // The provider is looked up in the registry by its name, so without the entry the attribution
    // on the pasteboard has no effect.
    adnexa::MPClassRegistry::shared().unregisterClass("MPFacebookKeywordProvider");
    foundation::Pasteboard::WithName("fb_app_attribution", true)->SetString("ATTR");
    EXPECT_EQ(MPAdServerURLBuilder::queryParameterForKeywords(""), std::string("&q=") + kFacadePairs);
}

TEST_F(AdServerURLTest, TheCallersLocationGivesItsPiecesAndAnInvalidOneNone)
{
    const double now = foundation::GetWallClockTime();
    foundation::Location fix;
    fix.latitude = 52.52;
    fix.longitude = -13.405;
    fix.horizontalAccuracy = 65;
    // An age of 2.5 seconds is 2500 milliseconds in the llf piece. Only the leading 25 is
    // compared, because the clock moves on before the builder reads it: 2503 passes as well.
    fix.timestampSince1970 = now - 2.5;
    const std::string piece = MPAdServerURLBuilder::queryParameterForLocation(fix);
    EXPECT_EQ(piece.rfind("&ll=52.52,-13.405&lla=65&llf=25", 0), 0u) << piece;

    // An accuracy of 0 keeps the position and just loses the lla piece; a negative one makes the
    // whole location invalid.
    fix.horizontalAccuracy = 0;
    EXPECT_EQ(MPAdServerURLBuilder::queryParameterForLocation(fix).rfind("&ll=52.52,-13.405&llf=", 0), 0u);
    fix.horizontalAccuracy = -1;
    EXPECT_EQ(MPAdServerURLBuilder::queryParameterForLocation(fix), "");
    EXPECT_EQ(MPAdServerURLBuilder::queryParameterForLocation(std::nullopt), "");
}

TEST_F(AdServerURLTest, NativeRequestsCarryAssetsAndASequenceFromZero)
{
    const std::vector<std::string> assets = {"title", "mainimage"};
    const std::string url = MPAdServerURLBuilder::URLWithAdUnitID("unit id", "", std::nullopt, "nsv", "4.6.0", true,
                                                                  assets, 0);
    EXPECT_EQ(url.rfind("https://localhost:9443/m/ad?v=8&udid=", 0), 0u) << url;
    EXPECT_NE(url.find("&id=unit%20id&nsv=4.6.0&"), std::string::npos) << url;
    EXPECT_NE(url.find("&assets=title,mainimage&seq=0&w="), std::string::npos) << url;
    // Sequence 0 is a real value and is sent, as above; -1 means that there is none. A list with
    // nothing but an empty name counts as no assets.
    EXPECT_EQ(MPAdServerURLBuilder::queryParameterForAdSequence(-1), "");
    EXPECT_EQ(MPAdServerURLBuilder::queryParameterForDesiredAdAssets(std::vector<std::string>{""}), "");
}
} // namespace
