#pragma once

// Texel arithmetic of the Metal kit's passes and blits (platform/metal):
// clear values in a format's bytes, the poison pattern of discarded contents,
// and the box average that resolves samples and builds mipmaps.

#include "platform/metal/MetalTypes.h"
#include "platform/metal/PixelFormat.h"

#include <array>
#include <cstddef>
#include <vector>

namespace metalkit
{
// Contents a pass did not keep read as this pattern, repeated byte by byte.
inline constexpr std::array<unsigned char, 4> kPoisonPattern{0xDE, 0xAD, 0xBE, 0xEF};

std::vector<unsigned char> ClearColorTexel(PixelFormat format, ClearColor color);
std::vector<unsigned char> ClearDepthTexel(PixelFormat format, double depth);

void FillWithTexel(unsigned char* bytes, std::size_t size, const std::vector<unsigned char>& texel);
void FillWithPoison(unsigned char* bytes, std::size_t size);

// Whether the kit can average texels of the format (resolve, mipmaps).
bool CanAverage(PixelFormat format);
// out = the mean of count texels of the format.
void AverageTexels(PixelFormat format, const unsigned char* const* texels, std::size_t count, unsigned char* out);
} // namespace metalkit
