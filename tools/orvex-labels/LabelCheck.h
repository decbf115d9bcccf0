#pragma once

// A replay's labels held against its marked screenshots: per row, the
// rectangle has pixels of the text's colour, and their extent across
// matches the font's measure of the row's text in its language within a
// few pixels (a key shown in place of its text runs longer or shorter; a
// bare button or an empty label has no such pixels).

#include "tools/orvex-atlas/AtlasImage.h"
#include "tools/orvex-labels/LabelList.h"
#include "tools/orvex-labels/TextMeasure.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace labels
{

// How far a channel may stray from the text's colour and still count as
// lit: the glyphs' own pixels, not their blended edges.
inline constexpr int32_t kColourTolerance = 40;

// The columns, inside the rectangle, of the first and the last pixel of the
// text: of its colour, or a blend at least half-way from the rectangle's
// commonest colour (the background) to it, as a glyph's thin strokes and
// edges are drawn; none when the rectangle holds no pixel of the colour
// itself. The rectangle is cut to the image.
struct LitExtent
{
    int32_t left = 0, right = 0; // right is one past the last lit column

    int32_t Width() const { return right - left; }
};
std::optional<LitExtent> FindLitExtent(const atlas::Image& image, const LabelRow& row);

// How far the lit extent may be from the measure, in pixels: a few, and a
// little more for large labels, whose glyph edges blend over more pixels.
int32_t ExtentTolerance(const LabelRow& row, int32_t fontSize);

// The row's expected width in pixels: the text's ink width at the row's
// line height, wrapped at the row's wrap width (pixels; 0 for none).
int32_t ExpectedWidth(const atlas::Font& font, const std::string& text, double lineHeight, double wrap = 0.0);

// Every row of the list at `labelsPath` against the screenshots in
// `shotsDir` (a row of a language in the subfolder of that name), its texts
// from the content's language tables and fonts. Each failing row is one
// message naming the list's line, the frame and the label; false when any
// row fails or the list does not read.
bool CheckLabels(const std::string& contentDir, const std::string& labelsPath, const std::string& shotsDir,
                 std::ostream& messages);

} // namespace labels
