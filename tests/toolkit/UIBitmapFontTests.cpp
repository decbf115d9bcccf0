/*
 * Checks how a bitmap font measures, wraps, trims and prints text, and where it takes its data
 * from when it has a replacement font or sits in an atlas. The fixture's font has size 10 and its
 * usual glyphs advance 10 pixels, so most letters are 1.0 wide in the results. Printing fills
 * parallel vertex, UV and colour lists, four entries per glyph, which the tests read back by quad.
 * The replacement tests cover both links made through the setter, which looks for cycles, and
 * links written straight into the fields, which are only checked when followed.
 */
#include "tests/toolkit/FontFrameFixture.h"

#include "tests/support/LogCapture.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIAtlas.h"

#include <gmock/gmock.h>

namespace
{

using brisol::Ref;
using OrvexEngine::Color32;
using OrvexEngine::Rect;
using OrvexEngine::Vector2;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::HasSubstr;
using Toolkit::SymbolStyle;
using Toolkit::TextAlignment;
using Toolkit::UIBitmapFont;

class BitmapFonts : public FontFrameFixture
{
protected:
    // Shorthand for the common case: white text, left aligned, in a line width of 0.
    Printed Print(const char* text, bool encoding, TextAlignment alignment = TextAlignment::Left,
                  int32_t lineWidth = 0, Color32 color = Color32(255, 255, 255, 255))
    {
        return PrintText(S(text), encoding, alignment, lineWidth, color);
    }
    // Prints into new lists on every call, so quad 0 is the first glyph of this text. Symbols are
    // enabled, but they count only together with encoding.
    Printed PrintText(const Ref<brisol::String>& text, bool encoding, TextAlignment alignment, int32_t lineWidth,
                      Color32 color)
    {
        Printed printed;
        font->Print(text, color, *printed.vertices, *printed.uvs, *printed.colors, encoding,
                    SymbolStyle::Uncolored, alignment, lineWidth);
        return printed;
    }
    // Wraps with symbols off, so only colour markup and line breaks can be special. A line count
    // of 0 means no limit.
    std::string Wrap(const char* text, float width, int32_t lines, bool encoding)
    {
        return Text(font->WrapText(S(text), width, lines, encoding, SymbolStyle::None));
    }
};

TEST_F(BitmapFonts, MeasuresInFontUnitsWithLinesKerningAndOnlyRealMarkupLeftOut)
{
    struct Case
    {
        const char* text;
        bool encoding;
        float width;
        float height;
    };
    // The width is that of the widest line and the height is the number of lines, so a lone line
    // feed already makes two. "AV" is 1.8 rather than 2.0 because kerning pulls the pair together
    // by 2 pixels. With encoding on, a backslash followed by n also breaks the line: "a" over "bc"
    // gives 2 by 2.
    for (const Case& c : {Case{"", true, 0.0f, 0.0f}, Case{"\n", false, 0.0f, 2.0f}, Case{"ab", false, 2.0f, 1.0f},
                          Case{"AV", false, 1.8f, 1.0f}, Case{"abc\ni", true, 3.0f, 2.0f},
                          Case{"a\\nbc", true, 2.0f, 2.0f}, Case{"[FF0000]a[-]", true, 1.0f, 1.0f},
                          Case{"[FF0000]a[-]", false, 12.0f, 1.0f}, Case{"[GG0000]", true, 8.0f, 1.0f}})
    {
        const Vector2 size = font->MeasureText(S(c.text), c.encoding, SymbolStyle::None);
        EXPECT_FLOAT_EQ(size.x, c.width) << c.text << " encoding " << c.encoding;
        EXPECT_FLOAT_EQ(size.y, c.height) << c.text << " encoding " << c.encoding;
    }
}

TEST_F(BitmapFonts, WrappingBreaksAtSpacesSplitsLongWordsAndStopsAtTheLineLimit)
{
    struct Case
    {
        const char* text;
        float width;
        int32_t lines;
        bool encoding;
        const char* wrapped;
    };
    // Widths are in font units: 3.0 is 30 pixels, or three usual glyphs, and 0.04 is 0.4 of a
    // pixel.
    for (const Case& c : {
             Case{"abcdef", 3.0f, 0, false, "abc\ndef"},     // a word alone is split where it overflows
             Case{"ab cd", 3.5f, 0, false, "ab\ncd"},        // the space before a moved word breaks the line
             Case{"abc\ndef", 2.0f, 1, false, "ab"},         // one line: the first line cut, no ellipsis
             Case{"abcdefgh", 3.0f, 2, false, "abc\ndef"},   // the rest past the last line is dropped
             Case{"ab\ncd", 5.0f, 0, false, "ab\ncd"},       // line feeds are kept
             Case{"abcdef", 0.04f, 0, false, "abcdef"},      // under one pixel: unchanged
             Case{"[FF0000]abc[-]", 3.0f, 0, true, "[FF0000]abc[-]"},  // markup takes no room, and stays
             Case{"[-]ab", 3.0f, 0, false, "[-]\nab"},                 // without encoding it is text
             Case{"[GG0000]", 3.0f, 0, true, "[GG\n000\n0]"},          // not hexadecimal: text
         })
        EXPECT_EQ(Wrap(c.text, c.width, c.lines, c.encoding), c.wrapped) << c.text << " at " << c.width;
}

TEST_F(BitmapFonts, FitTailKeepsTheLongestEndThatFits)
{
    struct Case
    {
        float width;
        const char* tail;
    };
    // Cuts from the front by whole glyphs: at 2.5 two glyphs fit and a third would need 3.0, while
    // at 0.9 not even "c" fits and the result is empty. A width of 0 is not treated as too narrow
    // but returns the text whole.
    for (const Case& c : {Case{3.0f, "abc"}, Case{2.5f, "bc"}, Case{2.0f, "bc"}, Case{0.9f, ""}, Case{0.0f, "abc"}})
        EXPECT_EQ(Text(font->FitTail(S("abc"), c.width, false, SymbolStyle::None)), c.tail) << c.width;
}

TEST_F(BitmapFonts, PrintsOneQuadPerGlyphDownwardsFromTheOrigin)
{
    // Glyphs are drawn 1 pixel in from the pen, hence 0.1 and 1.1. On the second line the space
    // moves the pen 5 pixels, so "i" starts at 6 pixels, or 0.6. Lines go down by 1.0 each.
    const Printed printed = Print("ab\n i", false);
    ASSERT_EQ(printed.Quads(), 3) << "the space only advances";
    EXPECT_THAT(printed.Lefts(), ElementsAre(FloatEq(0.1f), FloatEq(1.1f), FloatEq(0.6f)));
    EXPECT_THAT(printed.Tops(), ElementsAre(FloatEq(0.0f), FloatEq(0.0f), FloatEq(-1.0f)));
    // Right-top, right-bottom, left-bottom, left-top, from texture pixels
    // (10, 20) to (18, 30) of 128, v counted from the top.
    const float u0 = 10.0f / 128.0f;
    const float u1 = 18.0f / 128.0f;
    const float vTop = 1.0f - 20.0f / 128.0f;
    const float vBottom = 1.0f - 30.0f / 128.0f;
    const Vector2 expected[4] = {Vector2(u1, vTop), Vector2(u1, vBottom), Vector2(u0, vBottom), Vector2(u0, vTop)};
    for (int32_t corner = 0; corner < 4; ++corner)
    {
        EXPECT_FLOAT_EQ(printed.uvs->get_Item(corner).x, expected[corner].x) << corner;
        EXPECT_FLOAT_EQ(printed.uvs->get_Item(corner).y, expected[corner].y) << corner;
    }
    // Corner 0 is the right-top one: offset 1 plus width 8 is 9 pixels. Corner 1, right-bottom,
    // lies one full line height below the top.
    EXPECT_FLOAT_EQ(printed.vertices->get_Item(0).x, 0.9f);
    EXPECT_FLOAT_EQ(printed.vertices->get_Item(1).y, -1.0f);
}

TEST_F(BitmapFonts, ColourMarkupIsDrawnOnlyWithoutEncodingAndKeepsTheTextsAlpha)
{
    // Markup sets red, green and blue only, so a red glyph in this text must still have alpha 128.
    // The second pop finds only the starting colour left and has to keep it.
    const Color32 halfWhite(255, 255, 255, 128);
    const Printed coloured = Print("[FF0000]a[-]b[-]c", true, TextAlignment::Left, 0, halfWhite);
    ASSERT_EQ(coloured.Quads(), 3);
    EXPECT_EQ(coloured.QuadColor(0), (Rgba{255, 0, 0, 128}));
    EXPECT_EQ(coloured.QuadColor(1), Bytes(halfWhite));
    EXPECT_EQ(coloured.QuadColor(2), Bytes(halfWhite)) << "a pop with only the first colour changes nothing";
    EXPECT_THAT(coloured.Lefts(), ElementsAre(FloatEq(0.1f), FloatEq(1.1f), FloatEq(2.1f)))
        << "markup takes no room";

    // Without encoding, each of the 12 characters becomes a quad.
    EXPECT_EQ(Print("[FF0000]a[-]", false).Quads(), 12);
    // A bracketed run that is not a valid colour is printed as its 8 characters, which makes "a"
    // quad 8, and that quad keeps the text's own colour.
    const Printed notMarkup = Print("[GG0000]a", true);
    ASSERT_EQ(notMarkup.Quads(), 9);
    EXPECT_EQ(notMarkup.QuadColor(8), (Rgba{255, 255, 255, 255}));
}

// Centring "i" in 10 pixels leaves 2.5 on each side, which rounds to 2; with the 1 pixel inset
// that is 0.3. In 11 pixels the margin is exactly 3, giving 0.4. A line wider than the space is
// not pushed left: right alignment in 2 pixels would give -3 and is held at 0.
TEST_F(BitmapFonts, LinesAreAlignedByWholePixelsRoundedHalfToEven)
{
    struct Case
    {
        TextAlignment alignment;
        int32_t lineWidth;
        float left;
    };
    // "i" is 5 pixels wide and drawn 1 pixel in.
    for (const Case& c : {Case{TextAlignment::Left, 10, 0.1f}, Case{TextAlignment::Center, 10, 0.3f},
                          Case{TextAlignment::Right, 10, 0.6f}, Case{TextAlignment::Center, 11, 0.4f},
                          Case{TextAlignment::Right, 2, 0.1f}})
        EXPECT_THAT(Print("i", false, c.alignment, c.lineWidth).Lefts(), ElementsAre(FloatEq(c.left)))
            << static_cast<int>(c.alignment) << " in " << c.lineWidth;

    // "ab" fills all 20 pixels and stays put, while "i" moves by 15 and is drawn at 16 pixels, or
    // 1.6.
    const Printed twoLines = Print("ab\ni", false, TextAlignment::Right, 20);
    EXPECT_THAT(twoLines.Lefts(), ElementsAre(FloatEq(0.1f), FloatEq(1.1f), FloatEq(1.6f)))
        << "each line aligned on its own";
}

// The glyph's own channel stays at full strength while the other three drop to 0.49. The
// conversion to bytes cuts off the fraction: 0.49 times 255 is 124.95 and becomes 124.
TEST_F(BitmapFonts, AGlyphInOneChannelGetsThatChannelRaisedInItsColour)
{
    // (1.0, 0.49, 0.49, 0.49) as bytes.
    EXPECT_EQ(PrintText(S16(std::u16string(1, kRedChannelGlyph)), false, TextAlignment::Left, 0,
                        Color32(255, 255, 255, 255))
                  .QuadColor(0), (Rgba{255, 124, 124, 124}));
    EXPECT_EQ(Print("a", false).QuadColor(0), (Rgba{255, 255, 255, 255})) << "all channels";
}

TEST_F(BitmapFonts, PrintingWithoutGlyphsLogsAndAddsNothing)
{
    LogCapture log;
    // Emptying the glyph data makes the font invalid. Printing must then leave the lists empty and
    // log a single message, and measuring must return 0 instead of failing.
    font->fontData->Clear();
    EXPECT_EQ(Print("ab", false).Quads(), 0);
    EXPECT_THAT(log.TakeMessages(), ElementsAre(HasSubstr(Toolkit::Literals::kFontInvalidMessage)));
    EXPECT_FLOAT_EQ(font->MeasureText(S("ab"), false, SymbolStyle::None).x, 0.0f);
}

TEST_F(BitmapFonts, SymbolsAreDrawnAsTheirImagesOnlyWithEncoding)
{
    // The true argument asks for the symbol to be created when the font has none for this text.
    Ref<Toolkit::BitmapSymbol> smile = font->fontData->GetSymbol(S(":)"), true);
    smile->x = 40;
    smile->y = 0;
    smile->width = 12;
    smile->height = 12;
    // The symbol replaces two glyphs and takes up its 12 pixels: 10 + 12 + 10 is 32, or 3.2. With
    // symbols off, the colon and bracket are ordinary glyphs and the text is 4.0 wide.
    EXPECT_FLOAT_EQ(font->MeasureText(S("a:)b"), true, SymbolStyle::Uncolored).x, 3.2f);
    EXPECT_FLOAT_EQ(font->MeasureText(S("a:)b"), true, SymbolStyle::None).x, 4.0f);

    Printed printed;
    // The red markup before the symbol has to be ignored in the uncoloured style; only the alpha
    // of 200 comes through.
    font->Print(S("[FF0000]:)"), Color32(255, 255, 255, 200), *printed.vertices, *printed.uvs, *printed.colors, true,
                SymbolStyle::Uncolored, TextAlignment::Left, 0);
    ASSERT_EQ(printed.Quads(), 1);
    EXPECT_EQ(printed.QuadColor(0), (Rgba{255, 255, 255, 200})) << "uncoloured: white with the text's alpha";
    EXPECT_FLOAT_EQ(printed.vertices->get_Item(0).x, 1.2f);
}

// Crafted font data: a glyph whose advance, offset and size sit near the
// largest int32. Sums over such glyphs must not wrap round to negative
// widths and positions.
TEST_F(BitmapFonts, GlyphsNearTheIntegerLimitKeepWidthsAndPositionsPositive)
{
    // Adding the spacing of 10 to this value already exceeds the largest int32, so even a single
    // glyph overflows if the sum is made in 32 bits.
    constexpr int32_t kHuge = 2147483647 - 5;
    Ref<Toolkit::BitmapGlyph> wide = font->fontData->GetGlyph('W', true);
    wide->advance = kHuge;
    wide->offsetX = kHuge;
    wide->width = kHuge;
    font->spacingX = 10;

    const Vector2 size = font->MeasureText(S("WWa"), false, SymbolStyle::None);
    // Two wide glyphs with their spacing, then 20 pixels for "a" with its spacing, divided by the
    // font size. The expected value is built in float, as the exact integer sum cannot be held in
    // int32.
    EXPECT_FLOAT_EQ(size.x, (2.0f * (static_cast<float>(kHuge) + 10.0f) + 20.0f) / 10.0f);

    // A glyph whose advance and kerning add up past the limit fits no line,
    // so it is put on one of its own.
    Ref<Toolkit::BitmapGlyph> kerned = font->fontData->GetGlyph('K', true);
    kerned->advance = kHuge;
    kerned->SetKerning('a', kHuge);
    EXPECT_EQ(Wrap("aKa", 3.0f, 0, false), "a\nK\na");

    // The spacing of 10 still applies here, so "W" starts at 20 pixels plus its huge offset, and
    // its right edge adds the huge width on top. Index 4 is the right-top corner of the second
    // quad.
    const Printed printed = Print("aW", false);
    ASSERT_EQ(printed.Quads(), 2);
    EXPECT_GT(printed.Lefts()[1], 0.0f);
    EXPECT_GT(printed.vertices->get_Item(4).x, printed.Lefts()[1]) << "its right edge is right of its left";
}

TEST_F(BitmapFonts, EveryPropertyAnswersForTheLastFontOfTheReplacementChain)
{
    // The same 20 pixels of "ab" measure 1.0 when divided by size 20, so both the size and the
    // glyphs have to come from the replacement.
    Ref<UIBitmapFont> large = MakeFont("large", 20);
    font->set_replacement(large);
    EXPECT_EQ(font->get_size(), 20);
    EXPECT_FLOAT_EQ(font->MeasureText(S("ab"), false, SymbolStyle::None).x, 1.0f);
    EXPECT_EQ(font->get_replacement(), large);
    EXPECT_TRUE(font->References(large));
    EXPECT_FALSE(large->References(font));
    // Being related works in both directions although the reference itself goes one way, so the
    // arguments are given in reverse here.
    EXPECT_TRUE(UIBitmapFont::CheckIfRelated(large, font));

    font->set_replacement(font);
    EXPECT_TRUE(font->get_replacement().IsNull()) << "a font as its own replacement counts as none";
}

TEST_F(BitmapFonts, AReplacementLeadingBackIsBrokenForTwoFontsAndRefusedForMore)
{
    Ref<UIBitmapFont> b = MakeFont("b", 10);
    Ref<UIBitmapFont> c = MakeFont("c", 30);
    // The link back to font exists before font is pointed at b. A cycle of two is resolved in
    // favour of the newer link.
    b->set_replacement(font);
    font->set_replacement(b);
    EXPECT_EQ(font->get_replacement(), b);
    EXPECT_TRUE(b->get_replacement().IsNull()) << "the link back is cleared first";

    // The chain is now font, b, c. Linking c to font would close a ring of three, so the setter
    // logs and leaves c without a replacement, and c's size 30 still answers for font.
    b->set_replacement(c);
    LogCapture log;
    c->set_replacement(font);
    EXPECT_TRUE(c->get_replacement().IsNull());
    EXPECT_THAT(log.TakeMessages(), ElementsAre(HasSubstr(Toolkit::Literals::kFontReplacementCycleMessage)));
    EXPECT_EQ(font->get_size(), 30) << "the chain still ends";
}

// Loaded data sets the fields without the setter's check: following such a
// chain must still end, at the last font before it repeats.
TEST_F(BitmapFonts, AChainLeadingBackInLoadedFieldsEndsBeforeItRepeats)
{
    Ref<UIBitmapFont> b = MakeFont("b", 10);
    Ref<UIBitmapFont> c = MakeFont("c", 30);
    // Written to the fields directly to get past the setter: font leads to b, b to c and c back to
    // b. From font and from b alike, c is the last font before a repeat, so both report 30.
    font->replacement = b;
    b->replacement = c;
    c->replacement = b;
    EXPECT_EQ(font->get_size(), 30);
    EXPECT_EQ(b->get_size(), 30);
    EXPECT_TRUE(font->References(c));
    EXPECT_FALSE(b->References(font));
    EXPECT_TRUE(UIBitmapFont::CheckIfRelated(font, c));

    // Linking a new font to a chain that loops further on is allowed, because d itself is not part
    // of the loop. The walk from d passes font and b and ends at c.
    Ref<UIBitmapFont> d = MakeFont("d", 40);
    LogCapture log;
    d->set_replacement(font);
    EXPECT_EQ(d->get_replacement(), font);
    EXPECT_EQ(d->get_size(), 30);
}

TEST_F(BitmapFonts, InAnAtlasTheFontDrawsFromItsEntryAndLogsAMissingOneOnce)
{
    Ref<Toolkit::UIAtlas> atlas =
        brisol::New<OrvexEngine::GameObject>(S("atlas"))->AddComponent<Toolkit::UIAtlas>();
    atlas->set_spriteMaterial(material);
    Ref<Toolkit::UIAtlasSprite> entry = brisol::New<Toolkit::UIAtlasSprite>();
    entry->name = S("glyphs");
    // The texture is 128 pixels on each side and v runs upwards, so a 64 by 32 entry in the top
    // left corner gets v from 1 - 32/128 = 0.75, a width of 0.5 and a height of 0.25.
    entry->outer = Rect(0.0f, 0.0f, 64.0f, 32.0f);
    atlas->sprites->Add(entry);

    font->set_spriteName(S("glyphs"));
    font->set_atlas(atlas);
    EXPECT_EQ(font->get_atlasSprite(), entry);
    const Rect uv = font->get_uvRect();
    EXPECT_FLOAT_EQ(uv.x, 0.0f);
    EXPECT_FLOAT_EQ(uv.y, 0.75f);
    EXPECT_FLOAT_EQ(uv.width, 0.5f);
    EXPECT_FLOAT_EQ(uv.height, 0.25f);
    EXPECT_EQ(font->get_material(), material);

    // Capturing starts only now, so the messages checked below come from the renamed entry and not
    // from the set-up. The entry is looked up twice to show that the miss is logged once.
    LogCapture log;
    font->set_spriteName(S("missing"));
    EXPECT_TRUE(font->get_atlasSprite().IsNull());
    EXPECT_TRUE(font->get_atlasSprite().IsNull());
    EXPECT_THAT(log.TakeMessages(), ElementsAre(HasSubstr("missing")));
    EXPECT_TRUE(font->get_spriteName().IsNull()) << "the font falls back to its own rectangle";
}

TEST_F(BitmapFonts, AnAtlasEntryWithPaddingWidensTheRectangleAndTrimsTheGlyphs)
{
    Ref<Toolkit::UIAtlas> atlas =
        brisol::New<OrvexEngine::GameObject>(S("atlas"))->AddComponent<Toolkit::UIAtlas>();
    atlas->set_spriteMaterial(material);
    // The font's image of 64 pixels had 8 transparent pixels cut off on the
    // left when it was packed: its glyphs now start 8 pixels further in.
    Ref<Toolkit::UIAtlasSprite> entry = brisol::New<Toolkit::UIAtlasSprite>();
    entry->name = S("font");
    entry->outer = Rect(8.0f, 0.0f, 56.0f, 64.0f);
    // Padding is stored as a fraction of the trimmed size, not in pixels: 8 cut pixels over the
    // remaining width of 56.
    entry->paddingLeft = 8.0f / 56.0f;
    atlas->sprites->Add(entry);
    Ref<Toolkit::BitmapGlyph> b = font->fontData->GetGlyph('b');
    // Moved before the atlas is assigned, so that the trimming finds this glyph partly inside the
    // cut strip.
    b->x = 4;
    font->set_spriteName(S("font"));
    font->set_atlas(atlas);

    // Adding the padding back gives x 8 - 8 = 0 and width 56 + 8 = 64, half of the texture. The
    // comparison has a tolerance because 8/56 is not exact in binary.
    const Rect uv = font->get_uvRect();
    EXPECT_NEAR(uv.x, 0.0f, 1e-6f);
    EXPECT_NEAR(uv.width, 0.5f, 1e-6f);
    // Glyphs at x 10 keep their place; one at x 4 loses its 4 cut pixels.
    Ref<Toolkit::BitmapGlyph> a = font->fontData->GetGlyph('a');
    // "a" covers 10 to 18, clear of the strip. "b" covered 4 to 12 and keeps 8 to 12; its offset
    // grows from 1 to 5 so that the visible part is drawn in the same place.
    EXPECT_EQ(a->x, 10);
    EXPECT_EQ(a->width, 8);
    EXPECT_EQ(b->x, 8);
    EXPECT_EQ(b->width, 4);
    EXPECT_EQ(b->offsetX, 5);
}

} // namespace
