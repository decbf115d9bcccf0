#pragma once

// Renders a font's characters with FreeType (unhinted, so the metrics do not
// depend on the hinting of the library's build) into one glyph block, and
// writes the block beside an atlas description together with the font's
// statements (replacing those of an earlier run for the same font). A font
// may draw from several typefaces: the first gives the line metrics and the
// kerning, the others only the characters it lacks.

#include "tools/orvex-atlas/AtlasDescription.h"
#include "tools/orvex-atlas/AtlasImage.h"
#include "tools/orvex-atlas/LanguageTables.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace atlas
{

// Largest pixel size a font is rendered at.
constexpr int32_t kMaxFontPixels = 512;

// "32-126,169,8364": single codes and inclusive ranges, comma-separated.
bool ParseCharacterRanges(const std::string& text, std::vector<int32_t>& codes, std::string& error);

// A typeface file; in a collection, the face of the family (compared without
// case), else the file's first face.
struct Typeface
{
    std::string path;
    std::string family;
};

struct GlyphRequest
{
    std::vector<Typeface> typefaces;
    int32_t pixelSize = 0;
    // Rendered where a typeface has them, left out where none has.
    std::vector<int32_t> codes;
    // Characters a table shows: one that no typeface has is a fault.
    std::vector<TableCharacter> required;
};

struct FontRequest
{
    std::string fontPath;
    int32_t pixelSize = 0;
    std::vector<int32_t> codes;
    std::vector<TableCharacter> required;
    std::string descriptionPath;
};

// A font's characters in one block: the font's line height (`size`), its
// ascender (`base`), glyphs in the block and kerning; no name.
struct RenderedFont
{
    Font font;
    Image block;
};

// False with `error` set (without the font's path) when a typeface cannot be
// read, none has any of the characters, a required character is in none of
// them (the error's further lines are "table:line: text", one for each) or
// the glyphs outgrow `pixelsLeft`, which every glyph rendered spends.
bool RenderFont(const GlyphRequest& request, int64_t& pixelsLeft, RenderedFont& rendered, std::string& error);

// The typeface the system installs for the family (compared without case,
// regular style); none when no installed font has that family.
std::optional<Typeface> FindFamilyTypeface(const std::string& family);

// The font is named after the font file ("DejaVuSans.ttf" gives
// "DejaVuSans"), its block "NAME-glyphs.png". False after messages.
bool AddFontToDescription(const FontRequest& request, std::ostream& messages);

// The description's text without the statements of the named font.
std::string RemoveFont(const std::string& text, const std::string& name);

} // namespace atlas
