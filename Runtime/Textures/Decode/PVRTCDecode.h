#pragma once

#include <cstddef>
#include <cstdint>

// Processor decoding of a PVRTC level (2 or 4 bits per pixel) into RGBA32
// pixels. The level is a power-of-two grid of 8-byte blocks (8x4 or 4x4 pixels,
// at least 2x2 blocks) in Morton order. Every pixel of the level that lies in
// output (outputWidth x outputHeight) is written. False, writing nothing, when
// the block counts are not powers of two or the data is shorter than the grid.
bool DecodePVRTCImage(uint8_t* output, const uint8_t* data, size_t dataBytes, int width, int height,
                      bool twoBitsPerPixel, int outputWidth, int outputHeight);
