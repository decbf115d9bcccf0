#pragma once
// A picture described as shapes painted in order over a clear canvas, each
// edge smoothed by 4 x 4 samples per pixel. One line each; "#" starts a
// comment. Coordinates are pixels from the top left; colours RRGGBBAA.
//   size WIDTH HEIGHT                  first, 1 to 1024 each
//   disc CX CY RADIUS COLOUR
//   ring CX CY RADIUS WIDTH COLOUR     the band WIDTH wide centred on RADIUS
//   line X0 Y0 X1 Y1 WIDTH COLOUR      a stroke with round ends

#include "platform/foundation/ImageCodec.h"

#include <optional>
#include <string>

namespace orvex::image
{
// Nothing, and `error` says which line is wrong and why, for a description
// that is not of this form.
std::optional<foundation::RgbaImage> PaintDescription(const std::string& text, std::string& error);
} // namespace orvex::image
