/*
 * Turns clear values into the bytes of a format, fills memory with a repeated pattern and averages
 * texels channel by channel. ChannelsOf sorts formats by how a channel is stored, and both the
 * clear and the average code branch on that answer, taking the number of channels from the texel
 * size. Formats it does not sort get a zero clear color and cannot be averaged, so ask CanAverage
 * before AverageTexels. The functions keep no state and take no lock; the caller guards the
 * memory.
 */
#include "platform/metal/TexelMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace metalkit
{
namespace
{
enum class Channels
{
    None,
    Unorm8,
    Float16,
    Float32,
};

// Tells only how one channel is stored, not how many there are or in which order. Users divide the
// texel size by the channel size: a 4-byte RG16Float texel has 4 / 2 = 2 channels. A format added
// here becomes both clearable and averageable, so its channels must be equal in size and
// byte-aligned.
Channels ChannelsOf(PixelFormat format)
{
    switch (format)
    {
    case PixelFormat::A8Unorm:
    case PixelFormat::R8Unorm:
    case PixelFormat::R8Unorm_sRGB:
    case PixelFormat::RG8Unorm:
    case PixelFormat::RGBA8Unorm:
    case PixelFormat::RGBA8Unorm_sRGB:
    case PixelFormat::BGRA8Unorm:
    case PixelFormat::BGRA8Unorm_sRGB:
    case PixelFormat::Stencil8:
        return Channels::Unorm8;
    case PixelFormat::R16Float:
    case PixelFormat::RG16Float:
    case PixelFormat::RGBA16Float:
        return Channels::Float16;
    case PixelFormat::R32Float:
    case PixelFormat::RG32Float:
    case PixelFormat::RGBA32Float:
    case PixelFormat::Depth32Float:
        return Channels::Float32;
    default:
        return Channels::None;
    }
}

// Moves the exponent from bias 127 to bias 15 and keeps the top 10 mantissa bits, cutting off the
// rest. 1.0f has a stored exponent of 127, which becomes 15, giving 15 << 10 = 0x3C00.
std::uint16_t ToHalf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    const std::uint32_t sign = (bits >> 16) & 0x8000u;
    const int exponent = static_cast<int>((bits >> 23) & 0xFF) - 127 + 15;
    const std::uint32_t mantissa = bits & 0x7FFFFFu;
    // Below the normal half range the result is a signed zero: 2^-15 has a rebiased exponent of 0
    // and lands here.
    if (exponent <= 0)
        return static_cast<std::uint16_t>(sign);
    // Exponent 31 is reserved for infinity, so 65536 (16 + 15 = 31) and larger magnitudes become a
    // signed infinity.
    if (exponent >= 31)
        return static_cast<std::uint16_t>(sign | 0x7C00u);
    return static_cast<std::uint16_t>(sign | (exponent << 10) | (mantissa >> 13));
}

// Reverses ToHalf for normal values: 0x3C00 has exponent 15, which becomes 127 and yields 1.0f.
// Exponent 31 maps to the float's all-ones exponent, and exponent 0 leaves just the sign, a zero.
float FromHalf(std::uint16_t half)
{
    const std::uint32_t sign = (half & 0x8000u) << 16;
    const int exponent = (half >> 10) & 0x1F;
    const std::uint32_t mantissa = half & 0x3FFu;
    std::uint32_t bits = sign;
    if (exponent == 31)
        bits |= 0x7F800000u | (mantissa << 13);
    else if (exponent != 0)
        bits |= static_cast<std::uint32_t>(exponent - 15 + 127) << 23 | (mantissa << 13);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

unsigned char ToUnorm8(double value)
{
    return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

// The standard sRGB curve, linear near black and a power above. Linear 0.5 gives about 0.735,
// which ToUnorm8 stores as 188 rather than 128.
double LinearToSRGB(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    return value <= 0.0031308 ? value * 12.92 : 1.055 * std::pow(value, 1.0 / 2.4) - 0.055;
}
} // namespace

std::vector<unsigned char> ClearColorTexel(PixelFormat format, ClearColor color)
{
    const double rgba[4] = {color.red, color.green, color.blue, color.alpha};
    const std::size_t size = LayoutOf(format).bytesPerBlock;
    // Starts at zero, which is what a format without a known channel type returns.
    std::vector<unsigned char> texel(size, 0);
    const bool srgb = IsSRGB(format);
    // Only red, green and blue follow the sRGB curve; alpha stays linear.
    const auto encoded = [&](int channel) { return srgb && channel < 3 ? LinearToSRGB(rgba[channel]) : rgba[channel]; };
    switch (format)
    {
    // The single channel is alpha, so the general loop, which starts at red, would store the wrong
    // component.
    case PixelFormat::A8Unorm:
        texel[0] = ToUnorm8(color.alpha);
        break;
    // Blue comes first in memory: opaque red (1, 0, 0, 1) becomes 00 00 FF FF.
    case PixelFormat::BGRA8Unorm:
    case PixelFormat::BGRA8Unorm_sRGB:
        texel = {ToUnorm8(encoded(2)), ToUnorm8(encoded(1)), ToUnorm8(encoded(0)), ToUnorm8(encoded(3))};
        break;
    default:
        switch (ChannelsOf(format))
        {
        case Channels::Unorm8:
            // Channels lie in red, green, blue, alpha order, so a two-byte format takes just red
            // and green.
            for (std::size_t c = 0; c < size; ++c)
                texel[c] = ToUnorm8(encoded(static_cast<int>(c)));
            break;
        case Channels::Float16:
            for (std::size_t c = 0; c < size / 2; ++c)
            {
                // Float channels take the clear value without clamping to 0..1.
                const std::uint16_t half = ToHalf(static_cast<float>(rgba[c]));
                std::memcpy(&texel[c * 2], &half, 2);
            }
            break;
        case Channels::Float32:
            for (std::size_t c = 0; c < size / 4; ++c)
            {
                const float value = static_cast<float>(rgba[c]);
                std::memcpy(&texel[c * 4], &value, 4);
            }
            break;
        case Channels::None:
            break;
        }
    }
    return texel;
}

std::vector<unsigned char> ClearDepthTexel(PixelFormat format, double depth)
{
    // For stencil, depth carries the clear value as a whole number, and the texel is that one
    // byte. Other formats get the four bytes of a float.
    if (format == PixelFormat::Stencil8)
        return {static_cast<unsigned char>(depth)};
    std::vector<unsigned char> texel(4);
    const float value = static_cast<float>(depth);
    std::memcpy(texel.data(), &value, 4);
    return texel;
}

void FillWithTexel(unsigned char* bytes, std::size_t size, const std::vector<unsigned char>& texel)
{
    // An empty texel would make the modulo below divide by zero.
    if (texel.empty())
        return;
    // The pattern starts afresh at bytes, so bytes must point at the start of a texel; a size that
    // is not a multiple of the texel ends in a partial one.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = texel[i % texel.size()];
}

void FillWithPoison(unsigned char* bytes, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = kPoisonPattern[i % kPoisonPattern.size()];
}

bool CanAverage(PixelFormat format)
{
    return ChannelsOf(format) != Channels::None;
}

// Each of the count pointers must reach a full texel, and count must be at least 1 because it is
// the divisor. For a format CanAverage refuses, out is left unwritten.
void AverageTexels(PixelFormat format, const unsigned char* const* texels, std::size_t count, unsigned char* out)
{
    const std::size_t size = LayoutOf(format).bytesPerBlock;
    switch (ChannelsOf(format))
    {
    case Channels::Unorm8:
        for (std::size_t c = 0; c < size; ++c)
        {
            unsigned sum = 0;
            for (std::size_t t = 0; t < count; ++t)
                sum += texels[t][c];
            // Adding half of count rounds to nearest instead of down: bytes 1, 2, 3 and 4 sum to
            // 10, and (10 + 2) / 4 = 3.
            out[c] = static_cast<unsigned char>((sum + count / 2) / count);
        }
        break;
    case Channels::Float16:
        for (std::size_t c = 0; c < size; c += 2)
        {
            float sum = 0;
            for (std::size_t t = 0; t < count; ++t)
            {
                std::uint16_t half;
                // Copied through memcpy because texel bytes need not be aligned for a wider type.
                std::memcpy(&half, texels[t] + c, 2);
                sum += FromHalf(half);
            }
            const std::uint16_t mean = ToHalf(sum / static_cast<float>(count));
            std::memcpy(out + c, &mean, 2);
        }
        break;
    case Channels::Float32:
        for (std::size_t c = 0; c < size; c += 4)
        {
            float sum = 0;
            for (std::size_t t = 0; t < count; ++t)
            {
                float value;
                std::memcpy(&value, texels[t] + c, 4);
                sum += value;
            }
            const float mean = sum / static_cast<float>(count);
            std::memcpy(out + c, &mean, 4);
        }
        break;
    case Channels::None:
        break;
    }
}
} // namespace metalkit
