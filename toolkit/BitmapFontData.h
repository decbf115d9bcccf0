#pragma once

// The glyph metrics of one bitmap font, as plain serializable records: the
// font-wide values, one record per glyph with its kerning pairs, and the
// symbols (character sequences drawn as images). The serialized fields keep
// these names and this order: the atlas tool writes them and saved fonts are
// read back through them. Measurements are in whole pixels of the font
// texture, rectangles with y from the top.

#include "platform/brisol/Array.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace Toolkit
{

// The pair applies when its glyph follows `previousChar`.
struct GlyphKerning
{
    BRISOL_CLASS(GlyphKerning, void)

public:
    int32_t previousChar;
    int32_t amount;
};

// Texture channels a glyph can be packed into; 0 and 15 mean all of them.
enum GlyphChannel : int32_t
{
    kGlyphChannelAll = 15,
    kGlyphChannelBlue = 1,
    kGlyphChannelGreen = 2,
    kGlyphChannelRed = 4,
    kGlyphChannelAlpha = 8,
};

class BitmapGlyph : public brisol::Object
{
    BRISOL_CLASS(BitmapGlyph, brisol::Object)

public:
    // 0 without a pair for that character.
    int32_t GetKerning(int32_t previousChar) const;
    void SetKerning(int32_t previousChar, int32_t amount);
    // Cuts the rectangle to the given pixel bounds; the offsets move with a
    // cut left or top edge so the visible pixels stay where they were drawn.
    void Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);

    int32_t index;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t offsetX;
    int32_t offsetY;
    int32_t advance;
    int32_t channel;
    // Null until the first pair is set. An array, saved as a list is: pairs
    // are set once, when the font is made.
    brisol::Ref<brisol::ArrayOf<GlyphKerning>> kerning;
};

class BitmapSymbol : public brisol::Object
{
    BRISOL_CLASS(BitmapSymbol, brisol::Object)

public:
    void ctor();
    // The length of `sequence`, measured once.
    int32_t get_length();

    brisol::Ref<brisol::String> sequence;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    // 0 until first asked (not saved).
    int32_t length;
};

class BitmapFontData : public brisol::Object
{
    BRISOL_CLASS(BitmapFontData, brisol::Object)

public:
    using GlyphList = brisol::List<brisol::Ref<BitmapGlyph>>;
    using SymbolList = brisol::List<brisol::Ref<BitmapSymbol>>;

    void ctor();

    int32_t get_size() const { return size; }
    void set_size(int32_t value) { size = value; }
    int32_t get_baseOffset() const { return baseOffset; }
    void set_baseOffset(int32_t value) { baseOffset = value; }
    int32_t get_texWidth() const { return texWidth; }
    void set_texWidth(int32_t value) { texWidth = value; }
    int32_t get_texHeight() const { return texHeight; }
    void set_texHeight(int32_t value) { texHeight = value; }
    brisol::Ref<brisol::String> get_spriteName() const { return spriteName; }
    void set_spriteName(brisol::Ref<brisol::String> value) { spriteName = std::move(value); }
    brisol::Ref<SymbolList> get_symbols() const { return symbols; }

    // Has glyphs, moving an older per-code array into the list first.
    bool IsValid();
    int32_t get_glyphCount();
    brisol::Ref<BitmapGlyph> GetGlyph(int32_t index, bool createIfMissing = false);
    brisol::Ref<BitmapSymbol> GetSymbol(const brisol::Ref<brisol::String>& text, bool createIfMissing);
    // The first symbol whose sequence is the text from `offset` on.
    brisol::Ref<BitmapSymbol> MatchSymbol(const brisol::String* text, int32_t offset, int32_t textLength);
    void Clear();
    void Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);
    // The length the per-code array needs to hold the code.
    static int32_t GetArraySize(int32_t index);

    // Indexed by character code; null in current data.
    brisol::Ref<brisol::ArrayOf<brisol::Ref<BitmapGlyph>>> legacyGlyphs;
    int32_t size;
    int32_t baseOffset;
    int32_t texWidth;
    int32_t texHeight;
    brisol::Ref<brisol::String> spriteName;
    brisol::Ref<GlyphList> glyphs;
    brisol::Ref<SymbolList> symbols;
    // Rebuilt from `glyphs` on the first lookup (not saved).
    brisol::Ref<brisol::Dictionary<int32_t, brisol::Ref<BitmapGlyph>>> glyphIndex;

private:
    bool MoveLegacyGlyphs();
    void IndexGlyph(const brisol::Ref<BitmapGlyph>& glyph);
};

} // namespace Toolkit
