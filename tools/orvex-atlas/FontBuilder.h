#pragma once

// Renders a font's characters with FreeType (unhinted, so the metrics do not
// depend on the hinting of the library's build) into one glyph block, and
// writes the block beside an atlas description together with the font's
// statements (replacing those of an earlier run for the same font).

#include "tools/orvex-atlas/AtlasDescription.h"
#include "tools/orvex-atlas/AtlasImage.h"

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

struct FontRequest
{
    std::string fontPath;
    int32_t pixelSize = 0;
    std::vector<int32_t> codes;
    std::string descriptionPath;
};

// A font's characters in one block: the font's line height (`size`), its
// ascender (`base`), glyphs in the block and kerning; no name.
struct RenderedFont
{
    Font font;
    Image block;
};

// False with `error` set (without the font's path) when the font cannot be
// read, has none of the characters or they outgrow `pixelsLeft`, which every
// glyph rendered spends.
bool RenderFont(const std::string& fontPath, int32_t pixelSize, const std::vector<int32_t>& codes,
                int64_t& pixelsLeft, RenderedFont& rendered, std::string& error);

// The typeface file the system installs for the family (compared without
// case, regular style); none when no installed font has that family.
std::optional<std::string> FindFamilyTypeface(const std::string& family);

// The font is named after the font file ("DejaVuSans.ttf" gives
// "DejaVuSans"), its block "NAME-glyphs.png". False after messages.
bool AddFontToDescription(const FontRequest& request, std::ostream& messages);

// The description's text without the statements of the named font.
std::string RemoveFont(const std::string& text, const std::string& name);

} // namespace atlas
