/*
 * Checks how colour markup is stripped, parsed and encoded. A sequence is either a bracketed group
 * of six colour digits, which pushes a colour, or "[-]", which pops one. ParseSymbol returns the
 * number of characters a sequence takes, or 0 if there is none.
 */
#include "toolkit/UITools.h"

#include "platform/brisol/New.h"

#include <gtest/gtest.h>

#include <string>

namespace Toolkit
{
namespace
{

using OrvexEngine::Color;

brisol::Ref<brisol::String> S(const char* utf8)
{
    return brisol::NewStringFromUTF8(utf8);
}

TEST(UIToolsMarkup, StripSymbolsRemovesEverySequenceAndUnescapesLineBreaks)
{
    struct Case
    {
        const char* text;
        const char* stripped;
    };
    // Stripping does not check the digits, so "[gg0000]" goes too. In "[[-]-]" the inner "[-]" is
    // removed and the remaining "[" and "-]" form a new "[-]", which stays because the result is
    // not scanned again.
    for (const Case& c : {Case{"a[ff0000]b[-]c", "abc"}, Case{"a[gg0000]b", "ab"}, Case{"[x]", "[x]"},
                          Case{"[-", "[-"}, Case{"[-x]", "[-x]"}, Case{"[[-]-]", "[-]"},
                          Case{"one\\ntwo", "one\ntwo"}, Case{"[FF00", "[FF00"}, Case{"", ""}})
        EXPECT_EQ(UITools::StripSymbols(S(c.text).Get())->ToUTF8(), c.stripped) << c.text;
    EXPECT_TRUE(UITools::StripSymbols(nullptr).IsNull());
}

// A long text of brackets and sequences is stripped in one pass: copying the
// text at every bracket would take minutes here.
TEST(UIToolsMarkup, StripSymbolsOfALongMarkedTextKeepsEveryPlainBracket)
{
    std::string text;
    std::string expected;
    for (int index = 0; index < 100000; ++index)
    {
        // In each round the first bracket starts no sequence and is kept, the colour and the pop
        // are removed, and 13 characters become "[x".
        text += "[[ff0000]x[-]";
        expected += "[x";
    }
    EXPECT_EQ(UITools::StripSymbols(S(text.c_str()).Get())->ToUTF8(), expected);
}

TEST(UIToolsMarkup, WithAStackColoursAreCheckedAndPushedWithTheStacksAlpha)
{
    brisol::Ref<GrowableList<Color>> colors = brisol::New<GrowableList<Color>>();
    colors->Add(Color(1.0f, 1.0f, 1.0f, 0.5f));

    const brisol::Ref<brisol::String> pushed = S("[ff8000]");
    EXPECT_EQ(UITools::ParseSymbol(pushed.Get(), 0, colors.Get()), 8);
    ASSERT_EQ(colors->count, 2);
    const Color orange = colors->get_Item(1);
    EXPECT_FLOAT_EQ(orange.r, 1.0f);
    EXPECT_FLOAT_EQ(orange.g, 128.0f / 255.0f);
    EXPECT_EQ(orange.b, 0.0f);
    EXPECT_EQ(orange.a, 0.5f) << "the alpha of the colour below";

    EXPECT_EQ(UITools::ParseSymbol(S("[GG0000]").Get(), 0, colors.Get()), 0) << "not hexadecimal";
    EXPECT_EQ(UITools::ParseSymbol(S("[GG0000]").Get(), 0, nullptr), 8) << "unchecked without a stack";
    EXPECT_EQ(colors->count, 2);

    const brisol::Ref<brisol::String> pop = S("[-]");
    EXPECT_EQ(UITools::ParseSymbol(pop.Get(), 0, colors.Get()), 3);
    // At one colour the pop still reports its 3 characters, so the caller skips the markup
    // although the stack stays as it is.
    EXPECT_EQ(UITools::ParseSymbol(pop.Get(), 0, colors.Get()), 3);
    EXPECT_EQ(colors->count, 1) << "the first colour is never popped";
}

TEST(UIToolsMarkup, ColoursEncodeAsSixUpperCaseDigits)
{
    // The alpha of 0.25 does not appear in the result.
    EXPECT_EQ(UITools::EncodeColor(Color(1.0f, 128.0f / 255.0f, 0.0f, 0.25f))->ToUTF8(), "FF8000");
    EXPECT_EQ(UITools::EncodeColor(Color(0.0f, 0.0f, 1.0f / 255.0f, 1.0f))->ToUTF8(), "000001");
    // Parsing starts at offset 1, past the "x", and accepts both cases: 0a, 0B and 0c give 10, 11
    // and 12.
    const Color parsed = UITools::ParseColor(S("x0a0B0c").Get(), 1);
    EXPECT_FLOAT_EQ(parsed.r, 10.0f / 255.0f);
    EXPECT_FLOAT_EQ(parsed.g, 11.0f / 255.0f);
    EXPECT_FLOAT_EQ(parsed.b, 12.0f / 255.0f);
    EXPECT_EQ(parsed.a, 1.0f);
}

} // namespace
} // namespace Toolkit
