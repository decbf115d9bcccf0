/*
 * Fills a BitmapFontData by hand, runs an operation on it and reads its public fields back, with
 * no scene or texture involved. Glyphs are found by character code through an index kept beside
 * the glyph list, so several cases check that the two agree after conversion, loading, creation
 * and clearing. Symbols are tried in list order, and trimming rewrites the glyph rectangles in
 * place.
 */
#include "toolkit/BitmapFontData.h"

#include "platform/brisol/New.h"

#include <gtest/gtest.h>

namespace Toolkit
{
namespace
{

using brisol::Ref;

// The length is counted in UTF-16 units up to the terminator, so an empty literal gives a string
// of length 0.
Ref<brisol::String> S(const char16_t* text)
{
    return brisol::NewString(text, std::char_traits<char16_t>::length(text));
}

// The true flag creates the symbol only when no symbol has this sequence yet; a repeated call
// returns the first object.
Ref<BitmapSymbol> AddSymbol(BitmapFontData& data, const char16_t* sequence)
{
    return data.GetSymbol(S(sequence), true);
}

TEST(BitmapFontData, AnOlderPerCodeArrayBecomesTheGlyphListOnTheFirstCheck)
{
    Ref<BitmapFontData> data = brisol::New<BitmapFontData>();
    // A slot's position is the character code, so 70 slots cover 65 and 66. The other 68 stay null
    // and must not turn into glyphs.
    data->legacyGlyphs = brisol::NewArray(brisol::ClassOf<Ref<BitmapGlyph>>(), 70);
    Ref<BitmapGlyph> a = brisol::New<BitmapGlyph>();
    a->advance = 7;
    Ref<BitmapGlyph> b = brisol::New<BitmapGlyph>();
    data->legacyGlyphs->SetObject(65, a.Get());
    data->legacyGlyphs->SetObject(66, b.Get());

    // IsValid does the conversion as a side effect, so it has to run before the list is looked at.
    EXPECT_TRUE(data->IsValid());
    EXPECT_TRUE(data->legacyGlyphs.IsNull());
    ASSERT_EQ(data->glyphs->get_Count(), 2);
    // Neither glyph was given an index above; the conversion takes it from the slot.
    EXPECT_EQ(data->glyphs->get_Item(0)->index, 65);
    EXPECT_EQ(data->glyphs->get_Item(1)->index, 66);
    EXPECT_EQ(data->GetGlyph(65), a);
    EXPECT_EQ(data->get_glyphCount(), 2);
}

TEST(BitmapFontData, LookupsCreateOnlyWhenAskedAndFindWhatWasLoadedLater)
{
    Ref<BitmapFontData> data = brisol::New<BitmapFontData>();
    EXPECT_FALSE(data->IsValid());
    EXPECT_EQ(data->get_glyphCount(), 0);
    EXPECT_TRUE(data->GetGlyph(90).IsNull());

    // Glyphs written into the list (as loading does) after an empty lookup
    // are still found: the index is built from the list when it is empty.
    Ref<BitmapGlyph> loaded = brisol::New<BitmapGlyph>();
    loaded->index = 65;
    data->glyphs->Add(loaded);
    EXPECT_EQ(data->GetGlyph(65), loaded);

    // The index already holds 65 here and is no longer rebuilt from the list, so a created glyph
    // has to be entered in both.
    Ref<BitmapGlyph> made = data->GetGlyph(90, true);
    ASSERT_FALSE(made.IsNull());
    EXPECT_EQ(made->index, 90);
    EXPECT_EQ(made->width + made->height + made->advance + made->channel + made->offsetX, 0);
    EXPECT_EQ(data->GetGlyph(90), made);
    // One loaded and one created: the failed lookup of 90 left nothing behind.
    EXPECT_EQ(data->glyphs->get_Count(), 2);
}

TEST(BitmapFontData, KerningPairsAreReplacedNotRepeated)
{
    Ref<BitmapGlyph> glyph = brisol::New<BitmapGlyph>();
    EXPECT_EQ(glyph->GetKerning(65), 0);
    // Reading a kerning allocates nothing; the array appears with the first SetKerning.
    EXPECT_TRUE(glyph->kerning.IsNull());
    glyph->SetKerning(65, -2);
    glyph->SetKerning(65, -2);
    glyph->SetKerning(86, 1);
    // Three calls but two characters: the second call for 65 replaces its entry, and the array
    // holds one element per pair.
    EXPECT_EQ(glyph->kerning->GetLength(), 2u);
    EXPECT_EQ(glyph->GetKerning(65), -2);
    EXPECT_EQ(glyph->GetKerning(86), 1);
    EXPECT_EQ(glyph->GetKerning(87), 0);
}

TEST(BitmapFontData, SymbolsMatchInListOrderSkippingEmptyAndTooLongSequences)
{
    Ref<BitmapFontData> data = brisol::New<BitmapFontData>();
    const Ref<brisol::String> text = S(u"a:)");
    // With no symbols in the list the answer is null, not a failure.
    EXPECT_TRUE(data->MatchSymbol(text.Get(), 1, 3).IsNull());

    // The order of these additions matters. The empty sequence and the one that is too long come
    // before the expected match, and the shorter ":", which would also fit, comes after it.
    AddSymbol(*data, u"");
    AddSymbol(*data, u":)x");
    Ref<BitmapSymbol> smile = AddSymbol(*data, u":)");
    AddSymbol(*data, u":");
    EXPECT_EQ(AddSymbol(*data, u":)"), smile) << "found, not added again";
    EXPECT_EQ(data->symbols->get_Count(), 4);

    // From offset 1 of 3, two characters remain. The empty sequence is skipped, ":)x" needs three,
    // and ":)" fits before ":" is tried.
    EXPECT_EQ(data->MatchSymbol(text.Get(), 1, 3), smile);
    // Only ")" remains at offset 2: ":" is short enough but differs.
    EXPECT_EQ(data->MatchSymbol(text.Get(), 2, 3).IsNull(), true);
    EXPECT_EQ(smile->length, 2) << "measured once and kept";
}

TEST(BitmapFontData, TrimmingCutsEachEdgeFromTheRectangleAsItWas)
{
    struct Case
    {
        // Left, top, right and bottom, in the order Trim takes them; the right and bottom edges
        // are exclusive.
        int32_t bounds[4];
        int32_t x, y, width, height, offsetX, offsetY;
    };
    // A glyph at (10, 20), 8 x 6, offsets (1, 2).
    for (const Case& c : {Case{{12, 0, 100, 100}, 12, 20, 6, 6, 3, 2}, Case{{0, 23, 100, 100}, 10, 23, 8, 3, 1, 5},
                          Case{{0, 0, 15, 24}, 10, 20, 5, 4, 1, 2}, Case{{12, 21, 16, 25}, 12, 21, 4, 4, 3, 3},
                          Case{{0, 0, 100, 100}, 10, 20, 8, 6, 1, 2}})
    {
        // Trim changes glyphs in place, so each case starts from new data.
        Ref<BitmapFontData> data = brisol::New<BitmapFontData>();
        Ref<BitmapGlyph> glyph = data->GetGlyph(65, true);
        glyph->x = 10;
        glyph->y = 20;
        glyph->width = 8;
        glyph->height = 6;
        glyph->offsetX = 1;
        glyph->offsetY = 2;
        // The glyph spans 10 to 18 across and 20 to 26 down. With bounds 12, 21, 16, 25 the left
        // edge moves by 2, so offsetX goes from 1 to 3, and the width is 16 - 12 = 4. Cutting on
        // the right or bottom leaves the offsets alone.
        data->Trim(c.bounds[0], c.bounds[1], c.bounds[2], c.bounds[3]);
        EXPECT_EQ(glyph->x, c.x);
        EXPECT_EQ(glyph->y, c.y);
        EXPECT_EQ(glyph->width, c.width) << c.bounds[0] << " " << c.bounds[2];
        EXPECT_EQ(glyph->height, c.height) << c.bounds[1] << " " << c.bounds[3];
        EXPECT_EQ(glyph->offsetX, c.offsetX);
        EXPECT_EQ(glyph->offsetY, c.offsetY);
    }
}

TEST(BitmapFontData, TrimmingARectangleEndingPastTheIntegerLimitCutsIt)
{
    constexpr int32_t kMax = 2147483647;
    Ref<BitmapFontData> data = brisol::New<BitmapFontData>();
    Ref<BitmapGlyph> glyph = data->GetGlyph(65, true);
    // The right edge, x + 100, lies 50 past what an int32_t can hold. A wrapped sum would look
    // negative and escape the cut; the expected width is kMax - x = 50, and the height likewise
    // 30.
    glyph->x = kMax - 50;
    glyph->y = kMax - 30;
    glyph->width = 100;
    glyph->height = 100;
    data->Trim(0, 0, kMax, kMax);
    EXPECT_EQ(glyph->width, 50);
    EXPECT_EQ(glyph->height, 30);

    // A cut from far below the minimum keeps the rectangle's far edge.
    glyph->x = -kMax;
    glyph->width = kMax;
    glyph->offsetX = 0;
    // The far edge is -kMax + kMax = 0, so the width becomes 0 - (kMax - 100), which is negative.
    // The left edge moves by 2 * kMax - 100, more than an int32_t holds, hence the clamped offset.
    data->Trim(kMax - 100, 0, kMax, kMax);
    EXPECT_EQ(glyph->x, kMax - 100);
    EXPECT_LT(glyph->width, 0) << "nothing is left between the edges";
    EXPECT_EQ(glyph->offsetX, kMax) << "held at the limit";
}

TEST(BitmapFontData, ClearEmptiesTheGlyphsAndTheirIndex)
{
    Ref<BitmapFontData> data = brisol::New<BitmapFontData>();
    data->GetGlyph(65, true);
    data->Clear();
    EXPECT_FALSE(data->IsValid());
    // An index left over from before Clear would still return the glyph here.
    EXPECT_TRUE(data->GetGlyph(65).IsNull());
}

} // namespace
} // namespace Toolkit
