#pragma once
// Stands in for UIKit's UIImagePNGRepresentation and UIImage's reading of
// files and downloaded bytes (PNG and JPEG) and redrawing: the native halves
// and the ad library turn pixels into image files and back without the
// engine's texture code, which they cannot link.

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

// Pixels as EncodePng takes them. `scale` is pixels per point: a decoded
// file is of scale 1, so its size in points is its size in pixels.
struct RgbaImage
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
    float scale = 1.0f;
};

// Reads a PNG of any colour type and depth into 8-bit RGBA (palette, grey and
// 16-bit samples expanded, a missing alpha made opaque). False, with `image`
// empty and the reason in `error` when given, for bytes that are no PNG, a
// damaged or cut-short one, or one whose header claims a side above
// kMaxImageSide: that claim is refused before any pixel memory is taken.
bool DecodePng(const uint8_t* bytes, size_t size, RgbaImage& image, std::string* error = nullptr);

// Reads a baseline or progressive JPEG (grey, YCbCr or RGB) into 8-bit RGBA,
// opaque. False, with `image` empty and the reason in `error` when given, for
// bytes that are no JPEG, a damaged one, a colour space it cannot turn into
// RGB, one whose header claims a side above kMaxImageSide, or more pixels
// than the bytes present could carry: memory follows the bytes.
bool DecodeJpeg(const uint8_t* bytes, size_t size, RgbaImage& image, std::string* error = nullptr);

// The size a PNG's or a JPEG's header claims, in pixels.
struct ImageHeader
{
    int32_t width = 0;
    int32_t height = 0;
};

// Reads only the header: no pixel is decoded and no pixel memory taken, so a
// caller can refuse a picture by its size before decoding it. False for
// bytes that are neither format, or whose header is damaged or claims a side
// of 0.
bool ReadImageHeader(const uint8_t* bytes, size_t size, ImageHeader& header);

// A PNG or a JPEG, told apart by their signatures; other formats fail as
// DecodePng and DecodeJpeg fail.
bool DecodeImage(const uint8_t* bytes, size_t size, RgbaImage& image, std::string* error = nullptr);

// The picture redrawn at width x height by filtered resampling (alpha
// weighted, so transparent pixels lend no colour). False, with `resized`
// empty, for an empty source or a side outside 1 to kMaxImageSide.
bool ResizeRgba(const RgbaImage& source, int32_t width, int32_t height, RgbaImage& resized);
} // namespace foundation
