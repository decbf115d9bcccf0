/*
 * Drives the strict and the replacing conversions between UTF-8 and UTF-16 with tables of byte and
 * unit sequences. The strict ones refuse a whole text and leave an empty result, while the
 * replacing ones put U+FFFD in place of each ill-formed part and go on. One table of valid texts
 * serves both kinds, so they must agree wherever nothing is wrong. Most conversions write into
 * buffers that the tests size for the worst case beforehand.
 */
#include "Runtime/Strings/UnicodeConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One text in both encodings. The string types carry their own length, so a zero inside a text
// survives; the name only labels a failure.
struct Utf8Case
{
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// Valid texts: each converts one way and back to the same bytes.
const Utf8Case kValidTexts[] = {
    {"empty", "", u""},
    {"ASCII", "Bilm 1.0", u"Bilm 1.0"},
    {"two-byte", "caf\xC3\xA9", u"caf\u00E9"},
    {"three-byte", "\xE2\x82\xAC 5", u"\u20AC 5"},
    {"largest below the surrogates", "\xED\x9F\xBF", u"\uD7FF"},
    {"smallest above the surrogates", "\xEE\x80\x80", u"\uE000"},
    {"four-byte becomes a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"largest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    {"embedded zero", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
};

TEST(UnicodeConversion, ValidTextsConvertBothWays)
{
    for (const Utf8Case& c : kValidTexts)
    {
        SCOPED_TRACE(c.name);
        // UTF-16 never needs more units than UTF-8 has bytes: one unit for a sequence of one to
        // three bytes, two for four bytes. The extra element gives the empty text a real buffer as
        // well.
        std::vector<char16_t> units(c.utf8.size() + 1);
        // No case yields 99, so a conversion that leaves the count unwritten is noticed.
        size_t count = 99;
        ASSERT_TRUE(ConvertUtf8ToUtf16Buffer(c.utf8.data(), c.utf8.size(), units.data(), &count));
        EXPECT_EQ(std::u16string(units.data(), count), c.utf16);

        EngineString back;
        ASSERT_TRUE(ConvertUtf16ToUtf8(c.utf16.data(), c.utf16.size(), back));
        EXPECT_EQ(std::string(back.data(), back.size()), c.utf8);
    }
}

TEST(UnicodeConversion, IllegalUtf8IsRefusedWhole)
{
    // Several of these would decode to a number if only the bit patterns were checked: C0 AF to
    // U+002F in too many bytes, ED A0 80 to the surrogate U+D800, and F4 90 80 80 to 0x110000, one
    // past the last code point. The range of the second byte therefore depends on the lead byte.
    const std::pair<const char*, std::string> cases[] = {
        {"stray continuation byte", "ab\x80"},
        {"overlong two-byte", "\xC0\xAF"},
        {"overlong two-byte with C1", "\xC1\xBF"},
        {"overlong three-byte", "\xE0\x80\xAF"},
        {"overlong four-byte", "\xF0\x80\x80\xAF"},
        {"encoded high surrogate", "\xED\xA0\x80"},
        {"encoded low surrogate", "\xED\xBF\xBF"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"lead byte F5", "\xF5\x80\x80\x80"},
        {"five-byte lead", "\xF8\x88\x80\x80\x80"},
        {"byte FF", "\xFF"},
        {"truncated at the end", "ok\xE2\x82"},
        {"missing continuation", "\xC3"
                                 "A"},
        {"lead where a continuation belongs", "\xE2\xC3\xA9"},
    };
    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE(name);
        std::vector<char16_t> units(bytes.size());
        size_t count = 99;
        EXPECT_FALSE(ConvertUtf8ToUtf16Buffer(bytes.data(), bytes.size(), units.data(), &count));
        EXPECT_EQ(count, 0u);
    }
}

TEST(UnicodeConversion, ATruncatedSequenceIsNotReadPastTheGivenLength)
{
    // The byte after the given length would complete the sequence.
    const char bytes[] = "\xC3\xA9";
    char16_t units[2];
    size_t count = 99;
    EXPECT_FALSE(ConvertUtf8ToUtf16Buffer(bytes, 1, units, &count));
    EXPECT_EQ(count, 0u);
}

TEST(UnicodeConversion, UnpairedSurrogatesAreRefused)
{
    const std::pair<const char*, std::u16string> cases[] = {
        {"lone high at the end", std::u16string(u"a") + char16_t(0xD83D)},
        {"lone low", std::u16string(1, char16_t(0xDE00)) + u"a"},
        {"high followed by a letter", std::u16string(1, char16_t(0xD83D)) + u"a"},
        {"two highs", std::u16string{char16_t(0xD83D), char16_t(0xD83D)}},
    };
    for (const auto& [name, units] : cases)
    {
        SCOPED_TRACE(name);
        // Starts with a text, so the check below shows that a refusal also clears the output.
        EngineString out("previous");
        EXPECT_FALSE(ConvertUtf16ToUtf8(units.data(), units.size(), out));
        EXPECT_TRUE(out.empty());
    }
}
} // namespace

namespace
{
std::u16string Utf8ToUtf16Replacing(const std::string& utf8)
{
    // Each U+FFFD stands for at least one byte of input, so replacing never yields more units than
    // there were bytes.
    std::vector<char16_t> units(utf8.size() + 1);
    return std::u16string(units.data(), ConvertUtf8ToUtf16Replacing(utf8.data(), utf8.size(), units.data()));
}

std::string Utf16ToUtf8Replacing(const std::u16string& utf16)
{
    // Three bytes for each unit is the worst case: a unit from U+0800 up and a replacement both
    // take three, while a surrogate pair takes four bytes for two units.
    std::vector<char> bytes(3 * utf16.size() + 1);
    return std::string(bytes.data(), ConvertUtf16ToUtf8Replacing(utf16.data(), utf16.size(), bytes.data()));
}
} // namespace

TEST(UnicodeConversion, ReplacingConversionsAgreeWithTheStrictOnesOnValidText)
{
    for (const Utf8Case& c : kValidTexts)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToUtf16Replacing(c.utf8), c.utf16);
        EXPECT_EQ(Utf16ToUtf8Replacing(c.utf16), c.utf8);
    }
}

// ASCII is widened in blocks of sixteen and eight bytes: a non-ASCII
// character or an ill-formed byte at every place in and around those blocks,
// in texts of every length up to 40, converts as the character alone does.
TEST(UnicodeConversion, ASCIIBlocksEndAtTheFirstByteThatIsNotASCIIWhereverItIs)
{
    const struct
    {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } inserts[] = {
        {"two-byte", "\xC3\xA9", u"\u00E9"},
        {"four-byte", "\xF0\x9F\x8F\x83", u"\U0001F3C3"},
        {"stray continuation", "\x80", u"\uFFFD"},
        {"truncated three-byte", "\xE2\x82", u"\uFFFD"},
    };
    for (const auto& insert : inserts)
    {
        for (size_t length = 0; length <= 40; ++length)
        {
            // The insert goes before letter number "at", or after the last letter when both
            // numbers are equal. With "at" 15 its first byte is the last of the first sixteen;
            // with 16 a full block of letters comes before it. The loops make 861 texts for each
            // insert.
            for (size_t at = 0; at <= length; ++at)
            {
                SCOPED_TRACE(std::string(insert.name) + " at " + std::to_string(at) + " of " + std::to_string(length));
                std::string utf8;
                std::u16string expected;
                for (size_t i = 0; i < length; ++i)
                {
                    if (i == at)
                    {
                        utf8 += insert.utf8;
                        expected += insert.utf16;
                    }
                    // The letters change with the position, so a block written twice or to the
                    // wrong place does not pass unnoticed.
                    const char letter = static_cast<char>('a' + i % 26);
                    utf8 += letter;
                    expected += static_cast<char16_t>(letter);
                }
                if (at == length)
                {
                    utf8 += insert.utf8;
                    expected += insert.utf16;
                }
                ASSERT_EQ(Utf8ToUtf16Replacing(utf8), expected);
            }
        }
    }
}

TEST(UnicodeConversion, EachMaximalIllFormedUtf8SubpartBecomesOneReplacement)
{
    // A maximal subpart is the longest beginning that could still have become a character. E2 82
    // is such a beginning, so both bytes share one replacement. E0 80 is not, because E0 needs a
    // second byte of at least A0; so E0, 80 and AF give three.
    const struct
    {
        const char* name;
        std::string utf8;
        std::u16string expected;
    } cases[] = {
        {"stray continuation byte", "ab\x80" "c", u"ab\uFFFDc"},
        {"overlong two-byte: each byte alone", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte stops at its second byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"truncated three-byte then ASCII", "\xE2\x82" "A", u"\uFFFDA"},
        {"truncated last character", "ok\xF0\x9F\x98", u"ok\uFFFD"},
        {"lead byte FF", "\xFF" "x", u"\uFFFDx"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToUtf16Replacing(c.utf8), c.expected);
    }
}

TEST(UnicodeConversion, UnpairedSurrogatesBecomeReplacementsWhichReadBackAsTheSameText)
{
    const std::u16string lonely[] = {std::u16string(u"a") + char16_t(0xD800),
                                     std::u16string(1, char16_t(0xDC00)) + u"b",
                                     std::u16string(1, char16_t(0xD83D)) + u"x" + char16_t(0xDE00)};
    // In the third text a letter separates the high from the low surrogate, so neither finds its
    // partner and both are replaced. Each replacement is written as valid UTF-8, which is why
    // reading it back gives U+FFFD again.
    const std::u16string expected[] = {u"a\uFFFD", u"\uFFFDb", u"\uFFFDx\uFFFD"};
    for (size_t i = 0; i < std::size(lonely); ++i)
    {
        SCOPED_TRACE(i);
        const std::string utf8 = Utf16ToUtf8Replacing(lonely[i]);
        EXPECT_EQ(Utf8ToUtf16Replacing(utf8), expected[i]);
    }
}

// The sequence has to fill the given length exactly: "ab" fails although both bytes are well
// formed, and the empty text fails because it holds no sequence.
TEST(UnicodeConversion, OneWellFormedSequenceIsLegalAndNothingElseIs)
{
    EXPECT_TRUE(IsWellFormedUtf8Sequence("\xF0\x9F\x98\x80", 4));
    EXPECT_TRUE(IsWellFormedUtf8Sequence("a", 1));
    EXPECT_FALSE(IsWellFormedUtf8Sequence("ab", 2));          // two sequences
    EXPECT_FALSE(IsWellFormedUtf8Sequence("\xF0\x9F\x98", 3)); // truncated
    EXPECT_FALSE(IsWellFormedUtf8Sequence("\xC0\xAF", 2));     // overlong
    EXPECT_FALSE(IsWellFormedUtf8Sequence("", 0));
}
