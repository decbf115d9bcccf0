/*
 * Pins down the string functions with literal cases for searching, slicing, replacing, splitting,
 * joining, trimming, case mapping and ordering. S builds script strings from UTF-8 literals, and U
 * and Pieces turn results back, so expectations are plain std::string values while positions and
 * lengths count UTF-16 units. For refused arguments, ClassOfRaised gives the class of the
 * exception, which is compared by pointer.
 */
#include "platform/brisol/Exception.h"
#include "platform/brisol/StringFunctions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brisol::testing
{
namespace
{

Ref<String> S(const char* utf8)
{
    return NewStringFromUTF8(utf8);
}

// Null gets a text of its own, so that an expectation cannot confuse it with an empty string.
std::string U(const Ref<String>& text)
{
    return text.IsNull() ? "<null>" : text->ToUTF8();
}

// Gives null when nothing was raised, so a call that wrongly succeeds fails the comparison as
// well.
const Class* ClassOfRaised(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const ScriptException& raised)
    {
        return raised.GetException()->GetClass();
    }
    return nullptr;
}

// The elements are cast without a check, so the array must hold strings.
std::vector<std::string> Pieces(const Ref<Array>& array)
{
    std::vector<std::string> pieces;
    for (size_t index = 0; index < array->GetLength(); ++index)
        pieces.push_back(U(Ref<String>(static_cast<String*>(array->GetObject(index).Get()))));
    return pieces;
}

TEST(StringFunctionsTest, SearchesAndSlicesCountUtf16Units)
{
    // "€" is one UTF-16 unit and three UTF-8 bytes; "𝄞" is two units.
    Ref<String> text = S("a\xE2\x82\xAC\xF0\x9D\x84\x9E"
                         "bcb");
    // The units are a at 0, the euro sign at 1, the clef at 2 and 3, then b, c, b at 4, 5 and 6,
    // seven in all. Counted in bytes, the first b would be at 8.
    EXPECT_EQ(IndexOf(text.Get(), S("b").Get()), 4);
    EXPECT_EQ(IndexOf(text.Get(), S("b").Get(), 5), 6);
    // An empty search text is found right at the start index.
    EXPECT_EQ(IndexOf(text.Get(), S("").Get(), 3), 3);
    EXPECT_EQ(IndexOf(text.Get(), u'c'), 5);
    EXPECT_EQ(LastIndexOf(text.Get(), S("b").Get()), 6);
    EXPECT_EQ(IndexOf(text.Get(), S("z").Get()), -1);
    EXPECT_EQ(U(Substring(text.Get(), 1, 3)), "\xE2\x82\xAC\xF0\x9D\x84\x9E");
    // A start equal to the length is still in range and gives an empty string; 8 is the first one
    // refused.
    EXPECT_EQ(U(Substring(text.Get(), 7)), "");
    EXPECT_TRUE(StartsWith(text.Get(), S("a\xE2\x82\xAC").Get()));
    EXPECT_TRUE(EndsWith(text.Get(), S("cb").Get()));
    EXPECT_FALSE(EndsWith(S("b").Get(), S("cb").Get()));
    EXPECT_TRUE(Contains(text.Get(), S("bc").Get()));

    const Class* outOfRange = ArgumentOutOfRangeException::StaticClass();
    EXPECT_EQ(ClassOfRaised([&] { Substring(text.Get(), 8); }), outOfRange);
    EXPECT_EQ(ClassOfRaised([&] { Substring(text.Get(), -1); }), outOfRange);
    // Start and length are each within range here, but 2 + 6 reaches past the 7 units.
    EXPECT_EQ(ClassOfRaised([&] { Substring(text.Get(), 2, 6); }), outOfRange);
    EXPECT_EQ(ClassOfRaised([&] { IndexOf(text.Get(), S("a").Get(), 8); }), outOfRange);
    EXPECT_EQ(ClassOfRaised([&] { IndexOf(text.Get(), nullptr); }), ArgumentNullException::StaticClass());
    EXPECT_EQ(ClassOfRaised([&] { Substring(nullptr, 0); }), ArgumentNullException::StaticClass());
}

TEST(StringFunctionsTest, ReplaceSplitJoinAndTrim)
{
    // Matches are taken from the left without overlap: the first two letters become "b" and the
    // third stays.
    EXPECT_EQ(U(Replace(S("aaa").Get(), S("aa").Get(), S("b").Get())), "ba");
    // A null replacement removes the matches, whereas an empty search text is refused.
    EXPECT_EQ(U(Replace(S("a-b-c").Get(), S("-").Get(), nullptr)), "abc");
    EXPECT_EQ(U(Replace(S("a\\b\\c").Get(), u'\\', u'/')), "a/b/c");
    EXPECT_EQ(ClassOfRaised([] { Replace(S("a").Get(), S("").Get(), S("b").Get()); }),
              ArgumentException::StaticClass());

    // Four commas give five pieces, so leading, trailing and doubled separators leave empty ones.
    EXPECT_EQ(Pieces(Split(S(",a,,b,").Get(), {u','})), (std::vector<std::string>{"", "a", "", "b", ""}));
    EXPECT_EQ(Pieces(Split(S("a;b,c").Get(), {u',', u';'})), (std::vector<std::string>{"a", "b", "c"}));
    // With no separators given, the text splits at white space, here a space and a tab.
    EXPECT_EQ(Pieces(Split(S("a b\tc").Get(), {})), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Pieces(Split(S("").Get(), {u','})), std::vector<std::string>{""});

    Ref<String> a = S("a");
    Ref<String> b = S("b");
    // A null item counts as empty but keeps its separators.
    EXPECT_EQ(U(Join(S(", ").Get(), {a.Get(), nullptr, b.Get()})), "a, , b");
    EXPECT_EQ(U(Concat(nullptr, b.Get())), "b");
    EXPECT_TRUE(IsNullOrEmpty(nullptr));
    EXPECT_TRUE(IsNullOrEmpty(S("").Get()));

    // The no-break space U+00A0 and the ideographic space U+3000 are trimmed like ASCII white
    // space; the space inside stays.
    EXPECT_EQ(U(Trim(S("\t \xC2\xA0x y\xE3\x80\x80\n").Get())), "x y");
    EXPECT_EQ(U(TrimStart(S("  x ").Get())), "x ");
    EXPECT_EQ(U(TrimEnd(S("  x ").Get())), "  x");
}

TEST(StringFunctionsTest, InvariantCaseMappingAndOrdinalOrder)
{
    struct Case
    {
        const char* text;
        const char* lower;
        const char* upper;
    };
    // Sharp s stays as it is in upper case. The multiplication and division signs must not change
    // either, although they lie 0x20 apart among the Latin-1 letters, just like a pair of cases.
    for (const Case& c :
         {Case{"Hello, World 42", "hello, world 42", "HELLO, WORLD 42"},
          Case{"\xC3\x84\xC3\xB6\xC3\x9F", "\xC3\xA4\xC3\xB6\xC3\x9F", "\xC3\x84\xC3\x96\xC3\x9F"},
          Case{"\xC3\x97\xC3\xB7", "\xC3\x97\xC3\xB7", "\xC3\x97\xC3\xB7"},
          Case{"\xC5\x81\xC3\xB3"
               "d\xC5\xBA",
               "\xC5\x82\xC3\xB3"
               "d\xC5\xBA",
               "\xC5\x81\xC3\x93"
               "D\xC5\xB9"},
          Case{"\xCE\xA9\xCF\x89", "\xCF\x89\xCF\x89", "\xCE\xA9\xCE\xA9"},
          Case{"\xD0\x81\xD0\xB6", "\xD1\x91\xD0\xB6", "\xD0\x81\xD0\x96"}})
    {
        EXPECT_EQ(U(ToLowerInvariant(S(c.text).Get())), c.lower) << c.text;
        EXPECT_EQ(U(ToUpperInvariant(S(c.text).Get())), c.upper) << c.text;
    }
    // Plain unit order puts "B" (0x42) before "a" (0x61), where Compare would put it after.
    EXPECT_LT(CompareOrdinal(S("B").Get(), S("a").Get()), 0);
    EXPECT_GT(CompareOrdinal(S("ab").Get(), S("a").Get()), 0);
    EXPECT_EQ(CompareOrdinal(S("x").Get(), S("x").Get()), 0);
    EXPECT_LT(CompareOrdinal(nullptr, S("").Get()), 0);
    EXPECT_EQ(CompareOrdinal(nullptr, nullptr), 0);
}

TEST(StringFunctionsTest, DefaultOrderFoldsCaseThenPutsLowerCaseFirst)
{
    struct Case
    {
        const char* a;
        const char* b;
        int32_t expected;
    };
    // Case decides only between texts that are equal once folded. "Ab" and "aB" fold alike, so the
    // first differing letter settles it and lower case wins, giving 1. In the last row the letters
    // a and b decide, although the upper-case text comes first.
    for (const Case& c : {Case{"apple", "Banana", -1}, Case{"Zebra", "apple", 1}, Case{"a", "A", -1},
                          Case{"Ab", "aB", 1}, Case{"frame", "Frame2", -1}, Case{"icon", "icon", 0},
                          Case{"\xC3\xA4", "\xC3\x84", -1}, Case{"\xD0\x96" "a", "\xD0\xB6" "b", -1}})
    {
        EXPECT_EQ(Compare(S(c.a).Get(), S(c.b).Get()), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must negate the result, which is exactly -1, 0 or 1 and not just
        // a sign.
        EXPECT_EQ(Compare(S(c.b).Get(), S(c.a).Get()), -c.expected) << c.b << " vs " << c.a;
    }
    EXPECT_LT(Compare(nullptr, S("").Get()), 0);
    EXPECT_EQ(Compare(nullptr, nullptr), 0);
}

} // namespace
} // namespace brisol::testing
