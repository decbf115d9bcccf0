#pragma once

#include "Runtime/Math/ColorRGBA32.h"

#include <cstdint>
#include <vector>

class ImageReference;

// The processor-side image blitter: copies, converts, scales, clears and flips
// uncompressed images row by row. The 8-bit formats convert through ARGB32
// (format 5), the half and float formats through RGBA float (format 20), and
// either kind reaches the other through ARGB32.
namespace ImageBlitter
{
// Rounds to nearest (65520.0 becomes infinity, 0x7C00), unlike the pixel
// layouts' truncating conversion; magnitudes below 2^-25 become +0.
uint16_t FloatToHalf(float value);
float HalfToFloat(uint16_t half);

// Converts rows of one format into another, directly or in two steps through
// an intermediate format with a scratch row of its own.
class PixelConverter
{
public:
    using RowFunction = void (*)(uint8_t* destination, const uint8_t* source, int count);

    PixelConverter(int32_t sourceFormat, int32_t destinationFormat);

    // False for a pair with no direct and no two-step path: it converts nothing.
    bool IsValid() const { return m_First != nullptr; }
    void Convert(uint8_t* destination, const uint8_t* source, int count);

private:
    RowFunction m_First = nullptr;
    RowFunction m_Second = nullptr;
    int m_IntermediateBytes = 0;
    std::vector<uint8_t> m_Scratch;
};

void ConvertRows(PixelConverter& converter, void* destination, const void* source, int count);

// Filter 0 copies the overlapping area; filters 1 (nearest) and 2 (bilinear)
// scale the whole source onto the whole destination when the sizes differ.
void BlitImagePixels(const ImageReference& source, const ImageReference& destination, int filter);
// The source placed with its first pixel at (x, y) of the destination, clipped.
void BlitImageRect(const ImageReference& source, const ImageReference& destination, int x, int y);
// channels: bit 0 the colour channels, bit 1 alpha. Half and float images are
// refused with an error.
void ClearImagePixels(const ImageReference& image, ColorRGBA32 color, int channels);
void FlipImageRows(const ImageReference& image);

// The source itself, or a packed copy of it held in copy when its bytes
// overlap the destination's (a shift within one image, an in-place
// conversion), so that no pixel is overwritten before it is read.
ImageReference Unaliased(const ImageReference& source, const ImageReference& destination,
                         std::vector<uint8_t>& copy);
} // namespace ImageBlitter
