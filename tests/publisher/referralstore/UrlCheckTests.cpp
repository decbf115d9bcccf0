/*
 * The tests hold validateUrl to the answers of a regular expression that PCRE2 runs over the whole
 * text. For the case table and for malformed UTF-8, both the function and the pattern are asked,
 * so a change to either one shows up as a disagreement. The length limit and the long failing
 * texts are put to the function alone, since the pattern knows no limit and could backtrack for
 * very long.
 */
#include "publisher/referralstore/VKRReferralStoreUtility.h"

// pcre2.h needs this width defined before it is included, because it maps the unsuffixed names
// used below to the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <gtest/gtest.h>

namespace
{
using referralstore::VKRReferralStoreUtility;

const char kPattern[] = R"(https?:\/\/([a-zA-Z0-9-]+\.)*[a-zA-Z0-9-]+\.([a-zA-Z])*(\/[a-zA-Z0-9-]+)*(:*[0-9]*)(\/?.*)*)";

// The pattern's answer for the whole text, as PCRE2 gives it (UTF, any
// newline); none when PCRE2 gives up or refuses the text.
std::optional<bool> PatternMatches(const std::string& text)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    // With any newline recognised, "." stops at carriage return, vertical tab, form feed, U+0085,
    // U+2028 and U+2029 as well as at line feed. The table rows with those characters depend on
    // this, and it must be set before the pattern is compiled.
    pcre2_set_newline(context, PCRE2_NEWLINE_ANY);
    // Both anchors force the match to span the whole text; without them a valid start or middle
    // would be enough. The UTF flag makes the match call report malformed text as an error of its
    // own.
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern), PCRE2_ZERO_TERMINATED,
                                     PCRE2_UTF | PCRE2_ANCHORED | PCRE2_ENDANCHORED, &error, &offset, context);
    pcre2_compile_context_free(context);
    if (code == nullptr)
        return std::nullopt;
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    // The length is passed explicitly, so a zero byte counts as part of the text instead of ending
    // it.
    const int result = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data, nullptr);
    pcre2_match_data_free(data);
    pcre2_code_free(code);
    if (result >= 0)
        return true;
    if (result == PCRE2_ERROR_NOMATCH)
        return false;
    return std::nullopt;
}

TEST(WebAddressCheck, AgreesWithThePatternOverTheCaseTable)
{
    // The last row needs its length of 14: twelve characters up to the slash, then the zero byte
    // and "x". U+2027 passes while its neighbours U+2028 and U+2029 fail, which marks the edge of
    // the newline set.
    const struct
    {
        std::string text;
        bool valid;
    } cases[] = {
        {"https://games.example.com/app/id123", true},
        {"http://a.b", true},
        {"http://a.", true},
        {"https://x-y.z:8080/path?q=1#f", true},
        {"https://a.b/\xc3\xa9t\xc3\xa9", true},
        {"http://a.b c d", true},
        {"https://1.2.3.4", true},
        {"ftp://a.b", false},
        {"HTTPS://a.b", false},
        {"Http://a.b", false},
        {"https://localhost", false},
        {"https://.b", false},
        {"https://a_b.c", false},
        {"https://a..b", true},
        {"https://", false},
        {"", false},
        {"https:/a.b", false},
        {" https://a.b", false},
        {"https://a.b\n", false},
        {"https://a.b\r", false},
        {"https://a.b/x\x0by", false},
        {"https://a.b/x\x0cy", false},
        {"https://a.b/\xc2\x85", false},
        {"https://a.b/\xe2\x80\xa8", false},
        {"https://a.b/\xe2\x80\xa9", false},
        {"https://a.b/\t", true},
        {"https://a.b/\xe2\x80\xa7", true},
        {"https://a\n.b", false},
        {std::string("https://a.b/\0x", 14), true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(VKRReferralStoreUtility::validateUrl(c.text), c.valid) << c.text;
        // An empty optional equals neither true nor false, so a row also fails when PCRE2 gives
        // up.
        EXPECT_EQ(PatternMatches(c.text), c.valid) << c.text;
    }
}

TEST(WebAddressCheck, TextThatIsNotUtf8IsRefusedAsThePatternRefusesIt)
{
    // In order: a byte that never occurs in UTF-8, a sequence cut short, a surrogate, an overlong
    // slash and a code point above U+10FFFF.
    for (const std::string text : {"https://a.b/\xff", "https://a.b/\xc3", "https://a.b/\xed\xa0\x80",
                                   "https://a.b/\xc0\xaf", "https://a.b/\xf4\x90\x80\x80"})
    {
        EXPECT_FALSE(VKRReferralStoreUtility::validateUrl(text)) << text;
        // PCRE2 answers malformed text with an error, which arrives here as an empty optional, so
        // the test asks only that the answer is not true.
        EXPECT_NE(PatternMatches(text), std::optional<bool>(true)) << text;
    }
}

TEST(WebAddressCheck, AtMost4096CharactersCountedAsCharactersNotBytes)
{
    const std::string head = "https://a.b/";
    EXPECT_TRUE(VKRReferralStoreUtility::validateUrl(head + std::string(4096 - head.size(), 'x')));
    EXPECT_FALSE(VKRReferralStoreUtility::validateUrl(head + std::string(4097 - head.size(), 'x')));
    std::string accented = head;
    // The head is 12 ASCII characters, so 4084 two-byte letters follow. The text is then 8180
    // bytes but exactly 4096 characters, and one more letter goes over the limit.
    while (accented.size() < head.size() + 2 * (4096 - head.size()))
        accented += "\xc3\xa9";
    EXPECT_TRUE(VKRReferralStoreUtility::validateUrl(accented));
    EXPECT_FALSE(VKRReferralStoreUtility::validateUrl(accented + "\xc3\xa9"));
}

TEST(WebAddressCheck, ATextThatFailsAtItsEndTakesOneLinearPass)
{
    // A backtracking engine takes longer than the test's life on this; the
    // hand-written check walks it once per call.
    std::string failing = "https://" + std::string(9990, 'a') + ".b";
    failing += '\n';
    std::string labels = "https://";
    // This text ends at 4001 characters with its newline, below the 4096 limit, while the one
    // above has 10001 and exceeds it.
    while (labels.size() < 4000)
        labels += "a.";
    labels += '\n';
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_FALSE(VKRReferralStoreUtility::validateUrl(failing));
        ASSERT_FALSE(VKRReferralStoreUtility::validateUrl(labels));
    }
}
} // namespace
