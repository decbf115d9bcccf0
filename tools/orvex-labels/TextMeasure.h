#pragma once

// How wide the game prints a text: the labels' bitmap font of the text's
// language, rendered from the same atlas description the bundle builds
// (so the same glyph boxes, advances and kerning the game draws with), and
// the extent of the glyphs' pixels along a printed line as the toolkit's
// printing places them.

#include "tools/orvex-atlas/AtlasDescription.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace labels
{

// The left edge of the first drawn glyph to the right edge of the last, in
// font pixels; 0 when no glyph has pixels. Characters the font lacks take
// no room, as in the game.
int64_t InkWidth(const atlas::Font& font, const std::vector<int32_t>& codes);

// The widest line's ink width; lines part at line breaks and at the "\n"
// the labels' text encoding turns into one, and, with a wrap width (font
// pixels, 0 for none), where a word no longer fits: at the blank before it,
// or inside a word wider than the line.
int64_t TextInkWidth(const atlas::Font& font, const std::string& utf8, int64_t wrapWidth = 0);

// The first character of the text the font has no glyph for (line breaks
// and the encoding's "\n" aside); 0 when it has them all.
int32_t FirstMissingGlyph(const atlas::Font& font, const std::string& utf8);

// The characters of UTF-8 text; a broken sequence gives U+FFFD.
std::vector<int32_t> DecodeUtf8(const std::string& text);

// The labels' fonts of the content folder, one per language group, parsed
// once each.
class LabelFonts
{
public:
    explicit LabelFonts(std::string contentDir) : m_ContentDir(std::move(contentDir)) {}
    // Null after messages when the font's description does not read.
    const atlas::Font* FontFor(const std::string& language, std::ostream& messages);

private:
    std::string m_ContentDir;
    std::map<std::string, atlas::Font> m_Fonts;
};

} // namespace labels
