/*
 * Checks the conversions between UTF-8 and a string's UTF-16 units in both directions, and how
 * null and empty texts are told apart. The malformed inputs in both tables expect U+FFFD in the
 * result, not an error.
 */
#include "platform/brisol/String.h"

#include <gtest/gtest.h>

namespace brisol
{
namespace
{

TEST(StringTest, Utf8BecomesUtf16WithReplacementForInvalidInput)
{
    struct Case
    {
        const char* name;
        std::string utf8;
        std::u16string expected;
    };
    // A sequence that begins well and breaks off gives one U+FFFD for all its bytes: E2 82 before
    // "z" gives one, and the "z" is kept. Where the second byte is already ruled out, each byte
    // gives its own, so E0 80 AF gives three.
    const Case cases[] = {
        {"ascii", "Bilm", u"Bilm"},
        {"two-byte", "\xC3\xA9", u"\u00E9"},
        {"four-byte becomes a pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"embedded zero", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"truncated at end", "a\xE2\x82", u"a\uFFFD"},
        {"truncated before ascii", "\xE2\x82z", u"\uFFFDz"},
        {"overlong two-byte", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead byte", "\xFF", u"\uFFFD"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The size goes along because a read up to the first zero would cut the embedded zero case
        // down to "a".
        Ref<String> string = NewStringFromUTF8(test.utf8.data(), test.utf8.size());
        ASSERT_FALSE(string.IsNull());
        EXPECT_EQ(std::u16string(string->GetChars(), static_cast<size_t>(string->GetLength())),
                  test.expected);
        // The unit just past the length must be a terminating zero, which the length does not
        // count.
        EXPECT_EQ(string->GetChars()[string->GetLength()], u'\0');
    }
}

TEST(StringTest, Utf16BecomesUtf8WithLoneSurrogatesReplaced)
{
    struct Case
    {
        const char* name;
        std::u16string utf16;
        std::string expected;
    };
    // EF BF BD is U+FFFD in UTF-8. A reversed pair is two lone halves, so it appears twice.
    const Case cases[] = {
        {"pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"lone high at end", std::u16string(1, char16_t(0xD83D)), "\xEF\xBF\xBD"},
        {"lone low", std::u16string{u'a', char16_t(0xDE00), u'b'},
         "a\xEF\xBF\xBD"
         "b"},
        {"reversed pair", std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"three-byte", u"\u20AC", "\xE2\x82\xAC"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Ref<String> string = NewString(test.utf16);
        EXPECT_EQ(string->ToUTF8(), test.expected);
        // The length counts units, so the pair counts as 2 although it is one character.
        EXPECT_EQ(string->GetLength(), static_cast<int32_t>(test.utf16.size()));
    }
}

// Null text stays null as a string, while "" gives a real string of length 0. Going back to UTF-8,
// null becomes empty too.
TEST(StringTest, NullTextGivesNullStringAndEmptyUtf8)
{
    EXPECT_TRUE(NewStringFromUTF8(nullptr).IsNull());
    EXPECT_EQ(StringToUTF8(nullptr), "");
    EXPECT_EQ(NewStringFromUTF8("")->GetLength(), 0);
    EXPECT_TRUE(StringEquals(NewStringFromUTF8("x").Get(), NewString(u"x").Get()));
    EXPECT_FALSE(StringEquals(NewStringFromUTF8("x").Get(), nullptr));
}

} // namespace
} // namespace brisol
