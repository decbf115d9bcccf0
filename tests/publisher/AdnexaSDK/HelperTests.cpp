/*
 * Checks the URL helpers, which read queries, escape text and recognise schemes and host commands,
 * and the response helpers, which choose a charset and parse JSON. All are free functions tested
 * by input and result, with no state between the tests.
 */
#include "platform/foundation/Json.h"
#include "publisher/AdnexaSDK/Internal/MPResponseHelpers.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using namespace adnexa;
using testing::ElementsAre;

TEST(MPURLAdditions, QueryParametersSkipEmptyValuesAndTheDictionaryKeepsThem)
{
    const std::string url = "https://h/p?a=1&b=&a=2&c=x%20y&d=e=f&bare#a=9";
    // A single lookup gives the first value of a repeated key, while the dictionary below keeps
    // the last. The a=9 behind the # belongs to the fragment and is not counted.
    EXPECT_EQ(mp_queryParameterForKey(url, "a"), "1");
    EXPECT_THAT(mp_queryParametersForKey(url, "a"), ElementsAre("1", "2"));
    EXPECT_EQ(mp_queryParameterForKey(url, "b"), std::nullopt);
    EXPECT_EQ(mp_queryParameterForKey(url, "c"), "x y");
    const std::map<std::string, std::string> pairs = mp_queryAsDictionary(url);
    EXPECT_EQ(pairs.at("a"), "2");
    EXPECT_EQ(pairs.at("b"), "");
    // Of "d=e=f" the part between the two equals signs is kept, and a bare name is left out.
    // MPParseQueryString differs in both: it keeps the last part and gives a bare name itself as
    // value.
    EXPECT_EQ(pairs.at("d"), "e");
    EXPECT_EQ(pairs.count("bare"), 0u);
    // Broken escapes and bytes that are no UTF-8 count as no value.
    EXPECT_EQ(mp_queryParameterForKey("http://h/?k=%zz", "k"), std::nullopt);
    // The escape itself is well formed here, but the byte FF never occurs in UTF-8.
    EXPECT_EQ(mp_queryParameterForKey("http://h/?k=%ff", "k"), std::nullopt);
}

TEST(MPURLAdditions, EncodingEscapesReservedAndNonAsciiCharacters)
{
    // A space becomes %20 and not a plus sign, and a real plus is escaped too, so decoding can
    // tell them apart.
    EXPECT_EQ(mp_URLEncodedString("a b&c=d/e?f%g#h[i]<j>!*'();:@+$,"),
              "a%20b%26c%3Dd%2Fe%3Ff%25g%23h%5Bi%5D%3Cj%3E%21%2A%27%28%29%3B%3A%40%2B%24%2C");
    // Each byte of a UTF-8 character is escaped on its own, so one accented letter gives two
    // escapes, while "-_.~" stay as they are.
    EXPECT_EQ(mp_URLEncodedString("caf\xc3\xa9-_.~"), "caf%C3%A9-_.~");
    EXPECT_EQ(mp_URLDecodedString(mp_URLEncodedString("x/y z\xc3\xa9")), "x/y z\xc3\xa9");
}

TEST(MPURLAdditions, SchemesAndHostCommands)
{
    EXPECT_EQ(mp_adnexaHostCommand("adnexa://close"), MPAdnexaHostCommandClose);
    // The library's own scheme is compared with its case, unlike the telephone and "about" schemes
    // below.
    EXPECT_EQ(mp_adnexaHostCommand("ADNEXA://close"), MPAdnexaHostCommandUnrecognized);
    EXPECT_EQ(mp_adnexaHostCommand("adnexa://failLoad?x=1"), MPAdnexaHostCommandFailLoad);
    EXPECT_EQ(mp_adnexaHostCommand("adnexa://rewardedVideoEnded"), MPAdnexaHostCommandRewardedVideoEnded);
    EXPECT_EQ(mp_adnexaHostCommand("adnexa://other"), MPAdnexaHostCommandUnrecognized);
    EXPECT_EQ(mp_adnexaHostCommand("http://close"), MPAdnexaHostCommandUnrecognized);
    EXPECT_TRUE(mp_hasTelephoneScheme("TeL:5551234"));
    EXPECT_TRUE(mp_hasTelephonePromptScheme("telPrompt:5551234"));
    // "telprompt" also begins with "tel", so the whole scheme has to match and not just its start.
    EXPECT_FALSE(mp_hasTelephoneScheme("telprompt:5551234"));
    EXPECT_TRUE(mp_isSafeForLoadingWithoutUserAction("About:blank"));
    EXPECT_FALSE(mp_isSafeForLoadingWithoutUserAction("itms-apps://x"));
    EXPECT_EQ(mp_AdnexaShareHostCommand("adnexashare://tweet?x"), 0);
    EXPECT_EQ(mp_AdnexaShareHostCommand("adnexashare://mail"), 1);
}

TEST(MPResponseHelpers, TheCharsetOfAContentType)
{
    EXPECT_EQ(stringEncodingFromContentType("text/html; charset=ISO-8859-1"), "ISO-8859-1");
    EXPECT_EQ(stringEncodingFromContentType("text/html;charset=Shift_JIS;q=1"), "Shift_JIS");
    EXPECT_EQ(stringEncodingFromContentType("text/html"), "UTF-8");
    // An unknown charset name is treated like a missing one, so the caller gets UTF-8 in both
    // cases.
    EXPECT_EQ(stringEncodingFromContentType("text/html; charset=no-such-set"), "UTF-8");
    EXPECT_EQ(stringEncodingFromContentType(""), "UTF-8");
}

TEST(MPResponseHelpers, ClearingRemovesNullsAtEveryDepth)
{
    const std::optional<foundation::Value> cleared =
        mp_JSONObjectWithData(R"({"gone": null, "list": [1, null, {"inner": null}]})", true);
    ASSERT_TRUE(cleared);
    // The null in the list is taken out and the list closes up, from three elements to two. An
    // object that loses its last member stays as {}.
    EXPECT_EQ(foundation::WriteJson(*cleared), R"({"list":[1,{}]})");
    const std::optional<foundation::Value> kept = mp_JSONObjectWithData(R"({"gone": null})", false);
    EXPECT_EQ(foundation::WriteJson(*kept), R"({"gone":null})");
    // Unfinished JSON gives no value at all, not an empty object.
    EXPECT_FALSE(mp_JSONObjectWithData("{", true));
}
} // namespace
