#pragma once

// Renders a font's characters with FreeType (unhinted, so the metrics do not
// depend on the hinting of the library's build) into one glyph block, and
// writes the block beside an atlas description together with the font's
// statements (replacing those of an earlier run for the same font).

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace atlas
{

// "32-126,169,8364": single codes and inclusive ranges, comma-separated.
bool ParseCharacterRanges(const std::string& text, std::vector<int32_t>& codes, std::string& error);

struct FontRequest
{
    std::string fontPath;
    int32_t pixelSize = 0;
    std::vector<int32_t> codes;
    std::string descriptionPath;
};

// The font is named after the font file ("DejaVuSans.ttf" gives
// "DejaVuSans"), its block "NAME-glyphs.png". False after messages.
bool AddFontToDescription(const FontRequest& request, std::ostream& messages);

// The description's text without the statements of the named font.
std::string RemoveFont(const std::string& text, const std::string& name);

} // namespace atlas
