#pragma once
// Stands in for UIKit's UIImagePNGRepresentation: the native halves turn
// pixels they hold into image files without the engine's texture code, which
// they cannot link.

#include <cstdint>
#include <string>
#include <vector>

namespace foundation
{
// The largest side accepted: far beyond any photo or screen here, and small
// enough that a row's byte count and the whole image's stay in range.
constexpr int32_t kMaxImageSide = 16384;

// `rgba` holds `height` rows of `width` pixels, four bytes each (red, green,
// blue, alpha), top row first, rows packed. Writes an 8-bit RGBA PNG into
// `png`. False, with `png` empty and the reason in `error` when given, for a
// null picture, a side of 0, a negative one or one above kMaxImageSide, or a
// failure inside the encoder.
bool EncodePng(const uint8_t* rgba, int32_t width, int32_t height, std::vector<uint8_t>& png,
               std::string* error = nullptr);
} // namespace foundation
