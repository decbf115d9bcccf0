#pragma once

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/ColorRGBAf.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Rectangles of pixels for the scripts' pixel calls, over one level of
// `width` x `height` pixels in `format` held in `pixelBytes` bytes (rows
// bottom-up). Every failure reports its message and leaves the pixels and the
// output alone.

// Writes rectWidth x rectHeight colours, row by row from row y; float formats
// take the colours' floats unchanged.
bool SetImagePixels(uint8_t* pixels, size_t pixelBytes, int width, int height, int32_t format, int x, int y,
                    int rectWidth, int rectHeight, int colorCount, const ColorRGBAf* colors);
// Reads rectWidth x rectHeight pixels row by row; ETC, ETC2 and ASTC decode
// the blocks the rectangle touches, PVRTC only as a whole image.
bool GetImagePixels32(const uint8_t* pixels, size_t pixelBytes, int width, int height, int32_t format, int x,
                      int y, int rectWidth, int rectHeight, ColorRGBA32* output);

// A decoded part of a compressed level: regionWidth x regionHeight RGBA32
// pixels whose first one is pixel (originX, originY) of the level.
struct DecompressedRegion
{
    std::vector<ColorRGBA32> pixels;
    int blockEdge = 0;
    int regionWidth = 0;
    int regionHeight = 0;
    int originX = 0;
    int originY = 0;
};

// Decodes the whole blocks that cover the rectangle (PVRTC: the whole level).
// Block rows are found by the image-size rule of the format; no block is read
// beyond pixelBytes, and blocks that lie beyond decode as nothing (zero).
void DecompressImageRegion(DecompressedRegion& out, const uint8_t* pixels, size_t pixelBytes, int width,
                           int height, int32_t format, int x, int y, int rectWidth, int rectHeight);
