/*
 * The tests pin the exact URL text that the referral store utility builds and the key and value
 * pairs that the link parser reads. Escaping and link parsing depend on their input strings alone,
 * so they run as plain tests. The configuration query and the device facts come from a
 * process-wide device profile, so those tests run in a fixture that installs known values first
 * and puts the earlier profile back afterwards. Expected strings are compared whole, which makes
 * the order of the query pairs part of the contract.
 */
#include "platform/foundation/DeviceProfile.h"
#include "publisher/referralstore/VKRReferralStoreDeviceInfo.h"
#include "publisher/referralstore/VKRReferralStoreRequestParser.h"
#include "publisher/referralstore/VKRReferralStoreUtility.h"

#include <gtest/gtest.h>

namespace
{
using referralstore::VKRReferralStoreDeviceInfo;
using referralstore::VKRReferralStoreRequestParser;
using referralstore::VKRReferralStoreUtility;

// The profile is global state, so a test that changes it without this fixture would leak its
// values into tests that run later in the same process.
class ProfileFixture : public ::testing::Test
{
protected:
    ProfileFixture()
    {
        // Starting from a copy of the saved profile keeps real values in the fields not set below,
        // such as the idiom.
        foundation::DeviceProfile profile = m_Saved;
        profile.screenWidth = 320;
        profile.screenHeight = 568;
        profile.screenScale = 2.0f;
        profile.languages = {"en", "fr"};
        profile.region = "US";
        foundation::SetDeviceProfile(profile);
    }
    // The destructor runs even when an assertion ends the test body early, so the earlier profile
    // always comes back.
    ~ProfileFixture() override { foundation::SetDeviceProfile(m_Saved); }

    // Reads the current profile, lets the caller edit a copy and installs the result. Fields the
    // caller leaves alone keep their last installed values, so successive calls add up.
    void Change(const std::function<void(foundation::DeviceProfile&)>& change)
    {
        foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        change(profile);
        foundation::SetDeviceProfile(profile);
    }

private:
    // This initializer runs before the constructor body, so it captures the profile as it was
    // before the fixture replaces it.
    foundation::DeviceProfile m_Saved = foundation::GetDeviceProfile();
};

using UrlBuilding = ProfileFixture;

TEST(UrlEscaping, EscapesWhatCannotStandInAUrlAndKeepsUrlSyntax)
{
    EXPECT_EQ(VKRReferralStoreUtility::urlEscapeString("a b\"<>\x01\x7f"), "a%20b%22%3C%3E%01%7F");
    // Escaping works on bytes: the two UTF-8 bytes C3 and A9 of one accented letter become two
    // escapes.
    EXPECT_EQ(VKRReferralStoreUtility::urlEscapeString("caf\xc3\xa9"), "caf%C3%A9");
    // The percent sign is itself escaped, so text that is already escaped changes again: "%41"
    // becomes "%2541". Separators such as "&", "=" and "#" pass through as they are.
    EXPECT_EQ(VKRReferralStoreUtility::urlEscapeString("https://h/p?a=1&b=2#f;x,y+z~_.-!$'()*@[]%41"),
              "https://h/p?a=1&b=2#f;x,y+z~_.-!$'()*@[]%2541");
    // The explicit length of 3 keeps the zero byte in the string; built from the literal alone it
    // would end after "a".
    EXPECT_EQ(VKRReferralStoreUtility::urlEscapeString(std::string("a\0b", 3)), "a%00b");
}

TEST(UrlEscaping, PairsWithAnEmptySideAreLeftOutAndAnEmptyUrlGivesNone)
{
    // Each kept pair is written with a leading "&", even right after the "?". Of the four pairs
    // here two are dropped, one for its empty key and one for its empty value, and both sides of
    // "d e" and "f g" are escaped.
    EXPECT_EQ(VKRReferralStoreUtility::appendQueryToURL("u?", {{"a", "1"}, {"", "2"}, {"c", ""}, {"d e", "f g"}}),
              "u?&a=1&d%20e=f%20g");
    EXPECT_EQ(VKRReferralStoreUtility::appendQueryToURL("", {{"a", "1"}}), std::nullopt);
}

TEST_F(UrlBuilding, TheConfigurationQueryHoldsTheSixPairsOfTheDeviceAndTheUserWhenThereIsOne)
{
    // An empty user id leaves out sorvel_id, and an empty product id yields com.orvex.bilm. The
    // locale joins the first language "en" and the region "US" from the fixture, and the ratio and
    // view size come from there too.
    EXPECT_EQ(VKRReferralStoreUtility::generateUrlForZphUrl("https://api.test/c", "", ""),
              "https://api.test/c?&referralstore_version=01.02.03&product_id=com.orvex.bilm&locale=en-US"
              "&device_pixel_ratio=2&view_height=568&view_width=320");
    EXPECT_EQ(VKRReferralStoreUtility::generateUrlForZphUrl("https://api.test/c", "abc", "my app"),
              "https://api.test/c?&referralstore_version=01.02.03&product_id=my%20app&locale=en-US"
              "&device_pixel_ratio=2&view_height=568&view_width=320&sorvel_id=abc");
}

TEST_F(UrlBuilding, DeviceFactsFollowTheProfile)
{
    // The first language is used whole, so "pt-BR" with region "BR" gives "pt-BR-BR". An empty
    // list gives "en_US" with an underscore, and an empty region leaves the language alone. Of the
    // scales listed only 2.0 gives ratio 2; 1.0, 2.5 and 3.0 give 1.
    const struct
    {
        std::vector<std::string> languages;
        std::string region;
        float scale;
        std::string language;
        int ratio;
    } cases[] = {
        {{"en", "fr"}, "US", 2.0f, "en-US", 2},
        {{"pt-BR"}, "BR", 3.0f, "pt-BR-BR", 1},
        {{}, "US", 1.0f, "en_US", 1},
        {{"de"}, "", 2.5f, "de", 1},
    };
    for (const auto& c : cases)
    {
        Change([&](foundation::DeviceProfile& profile)
               {
                   profile.languages = c.languages;
                   profile.region = c.region;
                   profile.screenScale = c.scale;
                   profile.idiom = foundation::DeviceIdiom::Pad;
               });
        // The info object is fetched again for every row, after the profile has changed. The width
        // is still 320 because no row touches it.
        const VKRReferralStoreDeviceInfo info = VKRReferralStoreDeviceInfo::deviceInfo();
        EXPECT_EQ(info.language(), c.language);
        EXPECT_EQ(info.pixelDensityRatio(), c.ratio) << c.scale;
        EXPECT_EQ(info.deviceType(), "iPad");
        EXPECT_EQ(info.viewDimension().width, 320);
    }
}

TEST(BridgeLinkParsing, TheLinkTable)
{
    using Pairs = std::map<std::string, std::string>;
    // Keys come out in lower case and a later duplicate wins, so "Creative=A&CREATIVE=B" leaves
    // only B. Values read as if decoded and then escaped again: "%20" comes back as "%20", "%26"
    // becomes a plain "&", and the broken "%zz%4" turns into "%25zz%254". In "a=1=2&b&=3&c=" the
    // second "=" ends the value "1", "b" without "=" gives no pair, and "=3" is stored under the
    // empty key.
    const struct
    {
        std::string link;
        Pairs pairs;
    } cases[] = {
        {"vkaanalytics://store?creative=Game1&placement=Row2&type=Install&url=https://apps.test/game1",
         {{"creative", "Game1"}, {"placement", "Row2"}, {"type", "Install"}, {"url", "https://apps.test/game1"}}},
        // Split first, then decode: an encoded "&" or "=" stays in its value.
        {"vkaanalytics://x?offer=x%26y&message=a%3Db", {{"offer", "x&y"}, {"message", "a=b"}}},
        {"vkaanalytics://x?message=two%20words", {{"message", "two%20words"}}},
        {"vkaanalytics://x?message=two+words", {{"message", "two+words"}}},
        {"vkaanalytics://x?Creative=A&CREATIVE=B", {{"creative", "B"}}},
        {"vkaanalytics://x?a=1=2&b&=3&c=", {{"a", "1"}, {"", "3"}, {"c", ""}}},
        {"vkaanalytics://x?creative=A#fragment", {{"creative", "A"}}},
        {"vkaanalytics://x?creative=%zz%4", {{"creative", "%25zz%254"}}},
        // A url that is no web address drops the link, whatever the key's case.
        {"vkaanalytics://x?creative=A&url=notaweb", {}},
        {"vkaanalytics://x?creative=A&URL=ftp://x.y", {}},
        {"vkaanalytics://x?creative=A&Url=", {}},
        // The whole query a web address: the link is refused.
        {"vkaanalytics://x?https://a.b/c=1", {}},
        {"vkaanalytics://x?https%3A%2F%2Fa.b", {}},
        {"vkaanalytics://x", {}},
        {"vkaanalytics://x?", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VKRReferralStoreRequestParser::analyticsDataDict(c.link), c.pairs) << c.link;
}

TEST(BridgeLinkParsing, HugeAndHostileQueriesStayBounded)
{
    std::string many = "vkaanalytics://x?";
    for (int i = 0; i < 100000; ++i)
        many += "k" + std::to_string(i % 7) + "=%41&";
    // The index modulo 7 yields only the keys k0 to k6, so 100000 pairs collapse to seven entries.
    // The trailing "&" adds none.
    const auto pairs = VKRReferralStoreRequestParser::analyticsDataDict(many);
    EXPECT_EQ(pairs.size(), 7u);
    EXPECT_EQ(pairs.at("k3"), "A");
    // The whole run of "=" follows the last "&" and forms a single piece with an empty key, so the
    // map holds that key once.
    const std::string separators = "vkaanalytics://x?" + std::string(100000, '&') + std::string(100000, '=');
    EXPECT_TRUE(VKRReferralStoreRequestParser::analyticsDataDict(separators).count("") == 1);
}
} // namespace
