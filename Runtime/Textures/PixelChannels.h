#pragma once

#include "Runtime/Textures/PixelLayout.h"

#include <cstdint>

// Reading and writing one pixel of an uncompressed format as four float
// channels (r, g, b, a), through its pixel layout. Channels a format lacks read
// as 1; integer channels are quantised with rounding and clamped to [0, 1].
void ReadPixelChannels(const uint8_t* pixel, const PixelLayout& layout, float rgba[4]);
void WritePixelChannels(uint8_t* pixel, const PixelLayout& layout, const float rgba[4]);
// Only the channels whose bit is set in writeMask (1 r, 2 g, 4 b, 8 a) change.
void WritePixelChannelsMasked(uint8_t* pixel, const PixelLayout& layout, const float rgba[4],
                              uint32_t writeMask);

// Formats whose every channel is one whole byte (Alpha8, RGB24, BGR24 and the
// four 32-bit orders).
bool HasByteChannels(int32_t format);
// The half and 32-bit float formats stored as r[, g[, b[, a]]] components.
bool IsComponentFloatFormat(int32_t format);

// A 16-bit half float widened exactly.
float HalfBitsToFloat(uint16_t half);
uint16_t FloatToHalfBits(float value);
