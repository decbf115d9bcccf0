/*
 * Converts text between UTF-8 and UTF-16 in both directions and compares the results with literal
 * strings, first for well-formed text and then for malformed input, which must still succeed and
 * yield replacement characters.
 */
#include "Runtime/PlatformEntry/UTFConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(UTFConversionTest, SupplementaryCharactersRoundTripAsSurrogatePairs)
{
    const std::string text = "Bilm \xF0\x9F\x8F\x83 \xE2\x82\xAC\xC3\xA9";
    // One unit per input byte is enough: even a four-byte sequence becomes only two units.
    std::vector<char16_t> units(text.size());
    size_t unitCount = 0;
    ASSERT_TRUE(UTF8ToUTF16(text.data(), text.size(), units.data(), &unitCount));
    EXPECT_EQ(std::u16string(units.data(), unitCount), u"Bilm \U0001F3C3 \u20AC\u00E9");

    std::vector<char> bytes(4 * unitCount);
    size_t byteCount = 0;
    ASSERT_TRUE(UTF16ToUTF8(units.data(), unitCount, bytes.data(), &byteCount));
    EXPECT_EQ(std::string(bytes.data(), byteCount), text);
}

TEST(UTFConversionTest, BadInputIsReplacedNotRefused)
{
    // C0 and AF are replaced one by one, the cut-off E2 82 as a whole: six bytes give five units.
    // The literal is split so that "b" isn't read as a hex digit.
    const std::string overlong = "a\xC0\xAF" "b\xE2\x82";
    std::vector<char16_t> units(overlong.size());
    size_t unitCount = 0;
    ASSERT_TRUE(UTF8ToUTF16(overlong.data(), overlong.size(), units.data(), &unitCount));
    EXPECT_EQ(std::u16string(units.data(), unitCount), u"a\uFFFD\uFFFDb\uFFFD");

    const char16_t loneHigh[] = {u'z', 0xD800};
    char bytes[8];
    size_t byteCount = 0;
    ASSERT_TRUE(UTF16ToUTF8(loneHigh, 2, bytes, &byteCount));
    EXPECT_EQ(std::string(bytes, byteCount), "z\xEF\xBF\xBD");
    EXPECT_TRUE(IsLegalUTF8Sequence("\xEF\xBF\xBD", 3));
    // ED A0 80 would decode to the surrogate D800.
    EXPECT_FALSE(IsLegalUTF8Sequence("\xED\xA0\x80", 3));
}
