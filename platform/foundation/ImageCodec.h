#pragma once
// Stands in for UIKit's UIImagePNGRepresentation and UIImage's file reading
// and redrawing: the native halves turn pixels into image files and back
// without the engine's texture code, which they cannot link.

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

// Pixels as EncodePng takes them.
struct RgbaImage
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
};

// Reads a PNG of any colour type and depth into 8-bit RGBA (palette, grey and
// 16-bit samples expanded, a missing alpha made opaque). False, with `image`
// empty and the reason in `error` when given, for bytes that are no PNG, a
// damaged or cut-short one, or one whose header claims a side above
// kMaxImageSide: that claim is refused before any pixel memory is taken.
bool DecodePng(const uint8_t* bytes, size_t size, RgbaImage& image, std::string* error = nullptr);

// The picture redrawn at width x height by filtered resampling (alpha
// weighted, so transparent pixels lend no colour). False, with `resized`
// empty, for an empty source or a side outside 1 to kMaxImageSide.
bool ResizeRgba(const RgbaImage& source, int32_t width, int32_t height, RgbaImage& resized);
} // namespace foundation
