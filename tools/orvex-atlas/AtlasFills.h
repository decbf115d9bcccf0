#pragma once

// The generated fills of atlas entries.

#include "tools/orvex-atlas/AtlasDescription.h"
#include "tools/orvex-atlas/AtlasImage.h"

namespace atlas
{

Image SolidFill(int32_t width, int32_t height, Rgba colour);
// From `top` on the first row to `bottom` on the last.
Image GradientFill(int32_t width, int32_t height, Rgba top, Rgba bottom);
// A rectangle with corners of `radius`, an edge `thickness` wide in `edge`
// and the inside in `fill`, its outline smoothed over one pixel.
Image RoundedFrame(int32_t width, int32_t height, int32_t radius, int32_t thickness, Rgba edge, Rgba fill);

} // namespace atlas
