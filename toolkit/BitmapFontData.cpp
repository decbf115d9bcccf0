/*
 * Stores and looks up the glyphs and symbols of a bitmap font. The glyph list is the saved data,
 * and a dictionary beside it, keyed by character code, answers lookups and is filled from the list
 * when empty. Fonts that still hold the per-code array are converted by the first call that needs
 * glyphs, so even IsValid and the glyph count can change the object. Symbols are kept apart in
 * their own list and searched in order.
 */
#include "toolkit/BitmapFontData.h"

#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "platform/brisol/TypeKind.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Toolkit
{

using brisol::Ref;
using brisol::String;

namespace
{

// For values that can be worked out again from saved fields: a symbol's measured length and the
// glyph dictionary. They stay public but are left out of the saved data.
constexpr uint16_t kCacheField = brisol::kFieldPublic | brisol::kFieldNotSerialized;

} // namespace

BRISOL_REGISTER(GlyphKerning, "Bilm", "")
void GlyphKerning::Bind(brisol::ClassBuilder<GlyphKerning>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("previousChar", &GlyphKerning::previousChar);
    c.Field("amount", &GlyphKerning::amount);
}

BRISOL_REGISTER(BitmapGlyph, "Bilm", "")
void BitmapGlyph::Bind(brisol::ClassBuilder<BitmapGlyph>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("index", &BitmapGlyph::index);
    c.Field("x", &BitmapGlyph::x);
    c.Field("y", &BitmapGlyph::y);
    c.Field("width", &BitmapGlyph::width);
    c.Field("height", &BitmapGlyph::height);
    c.Field("offsetX", &BitmapGlyph::offsetX);
    c.Field("offsetY", &BitmapGlyph::offsetY);
    c.Field("advance", &BitmapGlyph::advance);
    c.Field("channel", &BitmapGlyph::channel);
    c.Field("kerning", &BitmapGlyph::kerning);
}

int32_t BitmapGlyph::GetKerning(int32_t previousChar) const
{
    if (kerning.IsNull())
        return 0;
    for (size_t pair = 0; pair < kerning->GetLength(); ++pair)
    {
        const GlyphKerning& entry = kerning->At<GlyphKerning>(pair);
        if (entry.previousChar == previousChar)
            return entry.amount;
    }
    return 0;
}

// An existing pair is overwritten in place, so a character has at most one entry added here. A new
// pair copies the whole array into one a slot longer: the fourth pair copies three.
void BitmapGlyph::SetKerning(int32_t previousChar, int32_t amount)
{
    const size_t count = kerning.IsNull() ? 0 : kerning->GetLength();
    for (size_t pair = 0; pair < count; ++pair)
    {
        GlyphKerning& entry = kerning->At<GlyphKerning>(pair);
        if (entry.previousChar == previousChar)
        {
            entry.amount = amount;
            return;
        }
    }
    Ref<brisol::Array> grown = brisol::NewArray(brisol::ClassOf<GlyphKerning>(), count + 1);
    for (size_t pair = 0; pair < count; ++pair)
        grown->At<GlyphKerning>(pair) = kerning->At<GlyphKerning>(pair);
    grown->At<GlyphKerning>(count) = GlyphKerning{previousChar, amount};
    kerning = std::move(grown);
}

namespace
{

// Crafted data can put a rectangle's edges near the int32 limit: edges are
// summed in 64 bits and the results held at the limits.
int32_t Saturated(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

void BitmapGlyph::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    // The far edges are taken before x and y move, because the cuts below would otherwise shift
    // them. For x 5, width 10 and bounds 8 to 12, right is 15: the left cut of 3 gives x 8, width
    // 7 and offsetX plus 3, then the right cut of 3 leaves width 4.
    const int64_t right = int64_t{x} + width;
    const int64_t bottom = int64_t{y} + height;
    int64_t trimmedWidth = width;
    int64_t trimmedHeight = height;
    if (x < xMin)
    {
        const int64_t cut = int64_t{xMin} - x;
        x = xMin;
        trimmedWidth -= cut;
        offsetX = Saturated(offsetX + cut);
    }
    if (y < yMin)
    {
        const int64_t cut = int64_t{yMin} - y;
        y = yMin;
        trimmedHeight -= cut;
        offsetY = Saturated(offsetY + cut);
    }
    if (right > xMax)
        trimmedWidth -= right - xMax;
    if (bottom > yMax)
        trimmedHeight -= bottom - yMax;
    width = Saturated(trimmedWidth);
    height = Saturated(trimmedHeight);
}

BRISOL_REGISTER(BitmapSymbol, "Bilm", "")
void BitmapSymbol::Bind(brisol::ClassBuilder<BitmapSymbol>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("sequence", &BitmapSymbol::sequence);
    c.Field("x", &BitmapSymbol::x);
    c.Field("y", &BitmapSymbol::y);
    c.Field("width", &BitmapSymbol::width);
    c.Field("height", &BitmapSymbol::height);
    c.Field("length", &BitmapSymbol::length, kCacheField);
}

void BitmapSymbol::ctor()
{
    sequence = brisol::NewStringFromUTF8("");
}

int32_t BitmapSymbol::get_length()
{
    // Zero doubles as "not measured yet", so an empty sequence is simply measured again on each
    // call. Code that replaces the sequence after a measurement has to reset the length to 0, or
    // the old value stays.
    if (length == 0 && sequence)
        length = sequence->GetLength();
    return length;
}

BRISOL_REGISTER(BitmapFontData, "Bilm", "")
void BitmapFontData::Bind(brisol::ClassBuilder<BitmapFontData>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("legacyGlyphs", &BitmapFontData::legacyGlyphs);
    c.Field("size", &BitmapFontData::size);
    c.Field("baseOffset", &BitmapFontData::baseOffset);
    c.Field("texWidth", &BitmapFontData::texWidth);
    c.Field("texHeight", &BitmapFontData::texHeight);
    c.Field("spriteName", &BitmapFontData::spriteName);
    c.Field("glyphs", &BitmapFontData::glyphs);
    c.Field("symbols", &BitmapFontData::symbols);
    c.Field("glyphIndex", &BitmapFontData::glyphIndex, kCacheField);
}

void BitmapFontData::ctor()
{
    glyphs = brisol::New<GlyphList>();
    symbols = brisol::New<SymbolList>();
    glyphIndex = brisol::New<brisol::Dictionary<int32_t, Ref<BitmapGlyph>>>();
}

// The glyph's index must be set before this call, as it is the key. A second glyph with the same
// code replaces the first in the dictionary, though both stay in the list.
void BitmapFontData::IndexGlyph(const Ref<BitmapGlyph>& glyph)
{
    if (!glyphIndex)
        glyphIndex = brisol::New<brisol::Dictionary<int32_t, Ref<BitmapGlyph>>>();
    glyphIndex->set_Item(glyph->index, glyph);
}

// Turns the array, where the position is the character code, into list entries that carry their
// own code: the glyph in slot 65 gets index 65. Empty slots are skipped.
bool BitmapFontData::MoveLegacyGlyphs()
{
    if (legacyGlyphs.IsNull() || legacyGlyphs->GetLength() == 0)
        return false;
    if (!glyphs)
        glyphs = brisol::New<GlyphList>();
    for (size_t code = 0; code < legacyGlyphs->GetLength(); ++code)
    {
        Ref<BitmapGlyph> glyph = Ref<BitmapGlyph>::FromObject(legacyGlyphs->GetObject(code).Get());
        if (!glyph)
            continue;
        glyph->index = static_cast<int32_t>(code);
        glyphs->Add(glyph);
        IndexGlyph(glyph);
    }
    // Dropping the array keeps a later call from adding the same glyphs again.
    legacyGlyphs = nullptr;
    return true;
}

bool BitmapFontData::IsValid()
{
    // A filled list wins: the old array is then left untouched.
    if (glyphs && glyphs->get_Count() > 0)
        return true;
    return MoveLegacyGlyphs();
}

int32_t BitmapFontData::get_glyphCount()
{
    // When IsValid returns true the list exists, because the conversion creates it if needed, so
    // it can be read without a null test.
    return IsValid() ? glyphs->get_Count() : 0;
}

Ref<BitmapGlyph> BitmapFontData::GetGlyph(int32_t index, bool createIfMissing)
{
    // Filling happens only while the dictionary is empty. A glyph put straight into the list after
    // that is not found here, so new ones should come through createIfMissing, which updates both.
    if (!glyphIndex || glyphIndex->get_Count() == 0)
    {
        if (glyphs && glyphs->get_Count() > 0)
        {
            for (int32_t position = 0; position < glyphs->get_Count(); ++position)
                if (Ref<BitmapGlyph> glyph = glyphs->get_Item(position))
                    IndexGlyph(glyph);
        }
        else
            MoveLegacyGlyphs();
    }
    Ref<BitmapGlyph> found;
    if (glyphIndex && glyphIndex->TryGetValue(index, found))
        return found;
    if (!createIfMissing)
        return nullptr;
    Ref<BitmapGlyph> glyph = brisol::New<BitmapGlyph>();
    glyph->index = index;
    if (!glyphs)
        glyphs = brisol::New<GlyphList>();
    glyphs->Add(glyph);
    IndexGlyph(glyph);
    return glyph;
}

Ref<BitmapSymbol> BitmapFontData::GetSymbol(const Ref<String>& text, bool createIfMissing)
{
    for (int32_t position = 0; position < symbols->get_Count(); ++position)
    {
        Ref<BitmapSymbol> symbol = symbols->get_Item(position);
        // The comparison is ordinal, so the sequence must match the text exactly, including case.
        if (symbol && brisol::CompareOrdinal(symbol->sequence.Get(), text.Get()) == 0)
            return symbol;
    }
    if (!createIfMissing)
        return nullptr;
    Ref<BitmapSymbol> symbol = brisol::New<BitmapSymbol>();
    symbol->sequence = text;
    symbols->Add(symbol);
    return symbol;
}

// List order decides, not length: with ":)" listed before ":))", the text ":))" yields the shorter
// symbol. The offset must not be negative, and textLength must not exceed the real length of the
// text.
Ref<BitmapSymbol> BitmapFontData::MatchSymbol(const String* text, int32_t offset, int32_t textLength)
{
    if (!symbols || text == nullptr)
        return nullptr;
    const int32_t remaining = textLength - offset;
    for (int32_t position = 0; position < symbols->get_Count(); ++position)
    {
        Ref<BitmapSymbol> symbol = symbols->get_Item(position);
        if (!symbol)
            continue;
        const int32_t length = symbol->get_length();
        // An empty sequence would match everywhere. The second test keeps the comparison inside
        // the text: at offset 3 of 5 characters, 2 remain and a symbol of 3 is passed over.
        if (length == 0 || length > remaining)
            continue;
        if (std::memcmp(symbol->sequence->GetChars(), text->GetChars() + offset,
                        static_cast<size_t>(length) * sizeof(char16_t)) == 0)
            return symbol;
    }
    return nullptr;
}

void BitmapFontData::Clear()
{
    // The old array has to go as well, or the next IsValid would bring its glyphs back. Symbols
    // and the font-wide values are kept.
    legacyGlyphs = nullptr;
    if (glyphIndex)
        glyphIndex->Clear();
    if (glyphs)
        glyphs->Clear();
}

void BitmapFontData::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    // Besides ruling out a font without glyphs, this converts an old array first, so its glyphs
    // are trimmed too.
    if (!IsValid())
        return;
    for (int32_t position = 0; position < glyphs->get_Count(); ++position)
        if (Ref<BitmapGlyph> glyph = glyphs->get_Item(position))
            glyph->Trim(xMin, yMin, xMax, yMax);
}

// Sizes go in three steps: code 255 gives 256, code 256 gives 65536 and code 70000 gives 262144.
// From 262144 on the result is 0, meaning no array size covers the code.
int32_t BitmapFontData::GetArraySize(int32_t index)
{
    if (index < 256)
        return 256;
    if (index < 65536)
        return 65536;
    return index < 262144 ? 262144 : 0;
}

} // namespace Toolkit
