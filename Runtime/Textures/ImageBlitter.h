#pragma once

#include "Runtime/Math/ColorRGBA32.h"

#include <cstdint>
#include <vector>

class ImageReference;

// The rendering core's processor-side image blitter: copies between images
// with format conversion through the pixel layouts, rescaling when the sizes
// differ. Callers pass views with data (ImageReference skips the others).
namespace ImageBlitter
{
// The source itself, or a packed copy of it held in copy when its bytes
// overlap the destination's (a shift within one image, an in-place
// conversion), so that no pixel is overwritten before it is read.
ImageReference Unaliased(const ImageReference& source, const ImageReference& destination,
                         std::vector<uint8_t>& copy);
// Modes 0 and 1 sample the nearest source pixel when rescaling, mode 2 is
// bilinear (an exact halving averages each 2x2 block). Equal formats and sizes
// copy rows.
void Blit(const ImageReference& source, const ImageReference& destination, int mode);
// Source placed with its bottom-left corner at (x, y), clipped to destination.
void BlitAt(const ImageReference& source, const ImageReference& destination, int x, int y);
void FlipRows(const ImageReference& image);
// Writes the colour's channels selected by the mask (1 colour, 2 alpha) into
// every pixel; float and half images are refused with an error.
void Clear(const ImageReference& image, ColorRGBA32 color, int channelMask);
} // namespace ImageBlitter
