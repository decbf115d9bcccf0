/*
 * Exercises how a dynamic font packs glyphs into its texture, from placing one cell to rebuilding
 * a full texture. Tests request text through Cache, then compare the font's character records, the
 * recorded uploads and the bitmaps that RenderGlyph returns directly. Flush callbacks that count
 * or re-enter play the part of text users; they keep their state in globals, which have to be
 * reset before use. Glyph shapes come from the DejaVu typefaces, which the machine has to provide,
 * so checks on shapes are comparisons or tolerances rather than fixed sizes.
 */
#include "tests/Runtime/Text/FontTestFixture.h"

#include "Runtime/Text/FontFreeType.h"
#include "Runtime/Text/GlyphRenderer.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace text_tests
{
namespace
{
using TextRenderingPrivate::CharacterInfo;
using TextRenderingPrivate::GlyphBitmap;
using TextRenderingPrivate::RenderGlyph;

// The callback takes no argument that could carry the fixture, so the count is global and outlives
// a test; SetUp zeroes it.
int g_Flushes = 0;
void CountFlush()
{
    ++g_Flushes;
}

class GlyphCacheTest : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        g_Flushes = 0;
        // The second entry is called on a flush. FontTest's TearDown clears both entries again.
        SetTextMeshGeneratorCacheCalls({nullptr, &CountFlush});
    }

    // Needs at least one record. The reference points into the font's own list, so read it before
    // caching more text.
    const CharacterInfo& LastRecord(const Font& font) { return font.GetCharacterRects().back(); }
};

TEST_F(GlyphCacheTest, ANewDynamicFontHasAQuarterMegapixelTextureAndAnAreaOfEightTimesItsSize)
{
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    EXPECT_EQ(font.GetTexWidth(), 256u);
    EXPECT_EQ(font.GetTexHeight(), 256u);
    // Eight times size 16 is 128, so the 256 by 256 texture divides into two by two packing areas.
    EXPECT_EQ(font.GetPackingAreaSize(), 128u);
    Texture2D* texture = font.GetTexture2D();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetDataWidth(), 256);
    EXPECT_EQ(texture->GetStoredFormat(), kTexFormatAlpha8);
    // The clear is the whole texture in zeros.
    ASSERT_FALSE(device.uploads.empty());
    EXPECT_EQ(device.uploads.back().width, 256);
    // Alpha8 takes one byte per texel, so the clear carries 256 * 256 = 65,536 bytes.
    EXPECT_EQ(device.uploads.back().pixels, std::vector<uint8_t>(256 * 256, 0));
}

TEST_F(GlyphCacheTest, CellsArePlacedNearestTheCornerAndLeaveTwoCandidates)
{
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    int32_t x = -1;
    int32_t y = -1;
    ASSERT_TRUE(font.PlaceCell(11, 13, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    ASSERT_EQ(font.GetUsedRects().size(), 1u);
    EXPECT_EQ(font.GetUsedRects()[0].width, 11);
    EXPECT_EQ(font.GetUsedRects()[0].height, 13);
    // A cell of 11 by 13 at the origin leaves the spot to its right, (11, 0), and the spot on its
    // other side, (0, 13).
    EXPECT_THAT(font.GetPackingCandidates(),
                testing::ElementsAre(std::pair<int32_t, int32_t>(11, 0), std::pair<int32_t, int32_t>(0, 13)));
    // Of the two candidates, (11, 0) is 11 from the corner and (0, 13) is 13 away, so the small
    // cell takes the first.
    ASSERT_TRUE(font.PlaceCell(5, 5, x, y));
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 0);
}

TEST_F(GlyphCacheTest, AFullAreaMovesOnToTheNextSquareOfTheTexture)
{
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    int32_t x = 0;
    int32_t y = 0;
    // This cell fills the first 128-texel square completely, so the next one has to open square 1,
    // which starts at x 128.
    ASSERT_TRUE(font.PlaceCell(128, 128, x, y));
    ASSERT_TRUE(font.PlaceCell(100, 100, x, y));
    EXPECT_EQ(font.GetPackingAreaIndex(), 1u);
    EXPECT_EQ(x, 128);
    EXPECT_EQ(y, 0);
    // Square 1 already holds the 100 by 100 cell, so this full-size cell needs square 2 and the
    // one after it takes square 3, at (128, 128).
    ASSERT_TRUE(font.PlaceCell(128, 128, x, y));
    ASSERT_TRUE(font.PlaceCell(128, 128, x, y));
    EXPECT_EQ(x, 128);
    EXPECT_EQ(y, 128);
    // Square 1 still has free texels beside its 100 by 100 cell, yet even a 1 by 1 cell is
    // refused: packing only moves forward and does not return to an earlier square.
    EXPECT_FALSE(font.PlaceCell(1, 1, x, y));
}

TEST_F(GlyphCacheTest, GlyphsWiderThanTallAreStoredTurnedAndFlipped)
{
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    // Drops the clearing upload made on awaking, so that uploads 0 and 1 line up with the two
    // glyphs.
    device.uploads.clear();
    ASSERT_TRUE(Cache(font, Text("-l")));
    ASSERT_EQ(device.uploads.size(), 2u);
    const CharacterInfo& dash = font.GetCharacterRects()[0];
    const CharacterInfo& ell = font.GetCharacterRects()[1];
    EXPECT_TRUE(dash.flipped);
    EXPECT_FALSE(ell.flipped);
    // The dash's image is uploaded taller than wide; its quad stays wide.
    EXPECT_GT(device.uploads[0].height, device.uploads[0].width);
    // Heights in the vertex and texture rectangles are negative, hence the minus signs here and
    // below.
    EXPECT_GT(dash.vert.width, -dash.vert.height);
    // Texture coordinates are fractions of the side, so multiplying by 256 gives back texels to
    // compare with the upload.
    EXPECT_EQ(-dash.uv.height * 256.0f, device.uploads[0].height);
    EXPECT_EQ(dash.uv.width * 256.0f, device.uploads[0].width);
}

TEST_F(GlyphCacheTest, BoldIsWidenedOnlyOnAFaceThatIsNotBoldItself)
{
    Font& sans = MakeDynamicFont(32, {"DejaVu Sans"});
    Font& math = MakeDynamicFont(32, {"DejaVu Math TeX Gyre"});
    ASSERT_TRUE(Cache(sans, Text("m"), 0, TextRenderingPrivate::kStyleBold));
    ASSERT_TRUE(Cache(math, Text("m")));
    ASSERT_TRUE(Cache(math, Text("m"), 0, TextRenderingPrivate::kStyleBold));
    const auto regular = math.GetCharacterRenderInfo('m', 0, 0).vert.width;
    const auto widened = math.GetCharacterRenderInfo('m', 0, TextRenderingPrivate::kStyleBold).vert.width;
    // The maths typeface has no bold face of its own, so its glyph is widened by about a quarter;
    // the tolerance accepts ratios from 1.17 to 1.33.
    EXPECT_NEAR(widened / regular, 1.25f, 0.08f);
    // The bold DejaVu Sans face draws its own bold: the quad grows by less.
    GlyphBitmap regularSans;
    // The regular glyph is rendered directly, leaving the cache of this font with its bold record
    // alone.
    ASSERT_TRUE(RenderGlyph(sans, 'm', 0, 1.0f, 0, regularSans));
    const auto boldSans = sans.GetCharacterRenderInfo('m', 0, TextRenderingPrivate::kStyleBold).vert.width;
    EXPECT_LT(boldSans / regularSans.vert.width, 1.2f);
}

TEST_F(GlyphCacheTest, SizesAreNormalisedBeforeRenderingAndControlCharactersNeverCached)
{
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    ASSERT_TRUE(Cache(font, Text("\t\nA")));
    // Tab and newline are skipped without failing the request, which leaves the one record for the
    // letter.
    ASSERT_EQ(font.GetCharacterRects().size(), 1u);
    EXPECT_EQ(LastRecord(font).index, 'A');
    ASSERT_TRUE(Cache(font, Text("B"), 16));
    // Asking for 16 on a font of size 16 is stored as size 0, so explicit and default requests
    // share a record.
    EXPECT_EQ(LastRecord(font).size, 0);
    ASSERT_TRUE(Cache(font, Text("C"), 1000));
    // Sizes are capped at 500. Lookups apply the same cap, which is why asking for 1000 below
    // finds this record.
    EXPECT_TRUE(font.HasCharacterCached('C', 500, 0));
    GlyphBitmap at500;
    ASSERT_TRUE(RenderGlyph(font, 'C', 500, 1.0f, 0, at500));
    EXPECT_EQ(font.GetCharacterRenderInfo('C', 1000, 0).vert.height, at500.vert.height);
    // A negative size is the font's own: cached and measured as size 0.
    ASSERT_TRUE(Cache(font, Text("D"), -12));
    EXPECT_EQ(LastRecord(font).size, 0);
    EXPECT_GT(font.GetCharacterAdvance('D', -12, 0), 0.0f);
    EXPECT_EQ(font.GetCharacterAdvance('D', -12, 0), font.GetCharacterAdvance('D', 0, 0));
}

TEST_F(GlyphCacheTest, ScalesAndSizesFreeTypeCannotTakeRenderNothing)
{
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    GlyphBitmap glyph;
    // Not-a-number fails every ordinary comparison, so a plain check for a scale of zero or less
    // would let it through; the last value is finite but far too large.
    for (float scale : {std::numeric_limits<float>::quiet_NaN(), 0.0f, -1.0f,
                        std::numeric_limits<float>::infinity(), 1e30f})
        EXPECT_FALSE(RenderGlyph(font, 'A', 0, scale, 0, glyph)) << scale;
    EXPECT_EQ(glyph.pixels, nullptr);
    // 500 times 100 asks for 50,000 pixels, although size and scale are each acceptable alone.
    EXPECT_FALSE(RenderGlyph(font, 'A', 500, 100.0f, 0, glyph)) << "taller than any font texture";
    // A glyph that cannot be rendered does not fail the whole text; the request still succeeds and
    // leaves a record.
    EXPECT_TRUE(font.CacheFontForText(u"A", 1, 0, std::numeric_limits<float>::quiet_NaN(), 0, {}));
    // No glyph: a record made of the padding alone, with no advance.
    EXPECT_EQ(LastRecord(font).advance, 0.0f);
    // A record without advance is rendered again at the next request.
    EXPECT_EQ(font.GetCharacterCountThatFits(u"A", 1, 100.0f, 0, 0), 1);
}

TEST_F(GlyphCacheTest, OddPaddingAndSpacingNeverUploadOutsideTheTexture)
{
    // Two negative paddings, one far wider than the texture, and the largest 32-bit value, to
    // which nothing can be added without overflow.
    for (int32_t padding : {-100, -1, 1000000, std::numeric_limits<int32_t>::max()})
    {
        Font& font = MakeDynamicFont(16, {"DejaVu Sans"}, padding);
        device.uploads.clear();
        LogCapture quiet;
        // The result is ignored on purpose: a request may fail or upload nothing, as long as no
        // upload crosses the texture's edge.
        Cache(font, Text("Ag"));
        for (const GlyphUpload& upload : device.uploads)
        {
            EXPECT_GE(upload.x, 0) << padding;
            EXPECT_GE(upload.y, 0) << padding;
            EXPECT_LE(upload.x + upload.width, int(font.GetTexWidth())) << padding;
            EXPECT_LE(upload.y + upload.height, int(font.GetTexHeight())) << padding;
        }
    }
}

// Distinct characters of the Latin and Greek blocks, enough to fill a texture
// at a large size.
std::u16string ManyCharacters(int count)
{
    // The first range gives 94 characters (0x21 to 0x7E) and the second 191 (0xC0 to 0x17E), so
    // the result has at most 285 even when 400 are asked for.
    std::u16string text;
    for (char16_t c = 0x21; int(text.size()) < count && c < 0x7F; ++c)
        text.push_back(c);
    for (char16_t c = 0xC0; int(text.size()) < count && c < 0x17F; ++c)
        text.push_back(c);
    return text;
}

TEST_F(GlyphCacheTest, AFullTextureIsRebuiltWithTheTextAndThisFramesCharactersThenTextIsToldOnce)
{
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    // These small letters are used in the same frame as the large text, so the rebuild must keep
    // them.
    ASSERT_TRUE(Cache(font, Text("xyz"), 0));
    const std::u16string text = ManyCharacters(60);
    // Zeroed after the small letters, so the count covers the large request alone.
    g_Flushes = 0;
    ASSERT_TRUE(Cache(font, text, 64));
    EXPECT_EQ(g_Flushes, 1);
    // Everything of the text and of this frame is there again.
    for (char16_t c : text)
        EXPECT_TRUE(font.HasCharacterCached(c, 64, 0)) << int(c);
    // The 60 large characters run from 0x21 to 0x5C and do not include 'x'. It is still cached
    // only because it was used in this frame.
    EXPECT_TRUE(font.HasCharacterCached('x', 0, 0));
    EXPECT_GT(uint64_t(font.GetTexWidth()) * font.GetTexHeight(), 256u * 256u);
    // Nothing new: no rebuild, nobody told.
    g_Flushes = 0;
    ASSERT_TRUE(Cache(font, text, 64));
    EXPECT_EQ(g_Flushes, 0);
}

TEST_F(GlyphCacheTest, TextThatCannotFitTheLargestTextureIsReportedWithTheFontAndTheMaximum)
{
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    LogCapture log;
    // Size 500 is the cap, and at that size the characters overflow even the largest texture. The
    // font grows to 4096 on both sides before it gives up.
    EXPECT_FALSE(Cache(font, ManyCharacters(400), 500));
    EXPECT_EQ(font.GetTexWidth(), 4096u);
    EXPECT_EQ(font.GetTexHeight(), 4096u);
    EXPECT_THAT(
        log.TakeMessages(),
        testing::Contains("Failed to update dynamic font (Test Font) texture; all the needed characters do "
                          "not fit onto a single texture (max size 4096). Try using less text or a smaller "
                          "font size."));
}

TEST_F(GlyphCacheTest, TextRefusedByTheLargestTextureIsNotRetriedUntilTheTextChanges)
{
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    LogCapture log;
    const std::u16string tooMuch = ManyCharacters(400);
    EXPECT_FALSE(Cache(font, tooMuch, 500));
    EXPECT_EQ(log.TakeMessages().size(), 1u);
    // Counting uploads from here shows whether a repeated request touches the texture again.
    const size_t uploads = device.uploads.size();
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FALSE(Cache(font, tooMuch, 500));
    EXPECT_TRUE(log.TakeMessages().empty()) << "reported once";
    EXPECT_EQ(device.uploads.size(), uploads) << "the texture is left alone";

    // The added '!' is already among the characters, so the set of glyphs is unchanged; the text
    // itself is what decides whether to try again.
    EXPECT_FALSE(Cache(font, tooMuch + u"!", 500)) << "another text is tried";
    EXPECT_EQ(log.TakeMessages().size(), 1u);
    // A refusal does not block the font: a short text at its own size still gets in.
    EXPECT_TRUE(Cache(font, Text("fits")));
}

TEST_F(GlyphCacheTest, CharacterCountThatFits)
{
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    const float advance = [&]
    {
        // The glyph has to be cached first, since its advance is read from the record.
        Cache(font, Text("i"));
        return font.GetCharacterAdvance('i', 0, 0);
    }();
    ASSERT_GT(advance, 0.0f);
    struct Case
    {
        std::u16string text;
        float width;
        int32_t size;
        // The count of leading characters that fit, or -1 when a character has no record at that
        // size and style. Width is inclusive: 2.5 advances hold two letters, exactly 3.0 hold
        // three.
        int32_t expected;
    };
    const Case cases[] = {
        {u"iii", 0.0f, 0, 0},       {u"iii", advance * 2.5f, 0, 2}, {u"iii", advance * 3.0f, 0, 3},
        {u"", 10.0f, 0, 0},         {u"i\ti", 100.0f, 0, -1},       {u"i\ni", 100.0f, 0, -1},
        {u"\x4E00", 100.0f, 0, -1}, // no DejaVu typeface has it
        {u"iii", 100.0f, 30, -1},   // cached at the default size only
    };
    for (const Case& c : cases)
        EXPECT_EQ(font.GetCharacterCountThatFits(c.text.data(), int32_t(c.text.size()), c.width, c.size, 0),
                  c.expected)
            << c.width << " " << c.size;
}

TEST_F(GlyphCacheTest, UnknownRenderingModesAreReportedAndRenderUnhinted)
{
    EXPECT_EQ(TextRenderingPrivate::GetLoadFlagsForRenderingMode(2), FT_LOAD_TARGET_MONO);
    LogCapture log;
    EXPECT_EQ(TextRenderingPrivate::GetLoadFlagsForRenderingMode(7), FT_LOAD_NO_HINTING);
    EXPECT_THAT(log.TakeMessages(), testing::ElementsAre("Unknown font rendering mode."));
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    // Mode 2 loads glyphs for a monochrome target, so each pixel must come out fully off or fully
    // on, with no grey between.
    font.SetFontRenderingMode(2);
    GlyphBitmap glyph;
    ASSERT_TRUE(RenderGlyph(font, 'A', 0, 1.0f, 0, glyph));
    ASSERT_NE(glyph.pixels, nullptr);
    // The pixels of each row; the padding up to the pitch is FreeType's
    // scratch, left as the heap gave it, and never copied to the texture.
    for (int y = 0; y < glyph.rows; ++y)
    {
        for (int x = 0; x < glyph.width; ++x)
        {
            const uint8_t pixel = glyph.pixels[y * glyph.pitch + x];
            EXPECT_TRUE(pixel == 0 || pixel == 255) << int(pixel) << " at " << x << "," << y;
        }
    }
}
} // namespace
} // namespace text_tests

namespace text_tests
{
namespace
{
Font* g_ReenteredFont = nullptr;
int g_Reentries = 0;
// A text user that lays its own text out again as soon as it is told.
void ReenterOnFlush()
{
    // Counting comes before the test, so the tenth call no longer re-enters. The limit ends a run
    // that would otherwise recurse without end, and the test then fails on the count instead of
    // hanging.
    ++g_Reentries;
    if (g_ReenteredFont != nullptr && g_Reentries < 10)
        g_ReenteredFont->CacheFontForText(u"Reentered", 9, 64, 1.0f, 0, {});
}

TEST_F(FontTest, TextLaidOutAgainWhileTheTextureIsRebuiltEndsUpInTheNewTexture)
{
    Font& font = MakeDynamicFont(16, {"DejaVu Sans"});
    g_ReenteredFont = &font;
    g_Reentries = 0;
    SetTextMeshGeneratorCacheCalls({nullptr, &ReenterOnFlush});
    std::u16string text;
    // The range ends at 0x5F, before the lower-case letters, so most of "Reentered" is new to the
    // font when the callback asks for it.
    for (char16_t c = 0x21; c < 0x60; ++c)
        text.push_back(c);
    ASSERT_TRUE(Cache(font, text, 64));
    // Cleared before the font goes away, so a later flush cannot reach it through the global.
    g_ReenteredFont = nullptr;
    EXPECT_GE(g_Reentries, 1);
    EXPECT_LT(g_Reentries, 10);
    for (char16_t c : std::u16string(u"Reentered"))
        EXPECT_TRUE(font.HasCharacterCached(c, 64, 0)) << char(c);
    // Records left over from a texture of another size could point past the edge, so each one must
    // lie within 0 to 1 across.
    for (const CharacterInfo& record : font.GetCharacterRects())
    {
        EXPECT_GE(record.uv.x, 0.0f);
        EXPECT_LE(record.uv.x + record.uv.width, 1.0f);
    }
}
} // namespace
} // namespace text_tests
