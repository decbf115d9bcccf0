#pragma once

#include <cstdint>

// How the channels of one uncompressed format sit in a pixel, for the pixel
// converters and blitters. Integer kind: per channel bit count, shift and mask
// within the little-endian pixel word. Half and float kinds: per channel a
// present flag, the component index in memory and 1 shifted by that index.
enum PixelLayoutKind : uint32_t
{
    kPixelLayoutInteger = 1,
    kPixelLayoutFloat = 2,
    kPixelLayoutHalf = 4,
};

struct PixelChannel
{
    uint32_t bits, shift, mask;
};

struct PixelLayout
{
    uint32_t kind;
    uint32_t bytesPerPixel;
    PixelChannel leading; // always zero
    PixelChannel a, r, g, b;
};

// Formats without a record of their own share the RGBA32 layout.
const PixelLayout& GetPixelLayout(int32_t format);
// Whether the format has a record of its own: formats without per-pixel
// access (Packed16, Alpha16, the compressed ones) have none, and read through
// the shared one their pixels would be read and written past their ends.
bool HasPixelLayout(int32_t format);
