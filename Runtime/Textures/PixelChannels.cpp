/*
 * Converts pixels to and from four floats by following a PixelLayout, so one routine serves many
 * formats. Integer layouts are handled as a single word with masks and shifts; half and float
 * layouts are handled component by component. Callers always see r, g, b, a order, whatever the
 * storage order. Writing goes through the masked version, which leaves unselected channels as they
 * were.
 */
#include "Runtime/Textures/PixelChannels.h"

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Math/HalfFloat.h"

#include <bit>
#include <cstring>

namespace
{
HalfTables g_HalfTables;

// Bytes beyond those copied stay zero, so a 3-byte pixel doesn't pick up its neighbour. `bytes`
// must not exceed 4.
uint32_t ReadWord(const uint8_t* pixel, uint32_t bytes)
{
    uint32_t word = 0;
    memcpy(&word, pixel, bytes);
    return word;
}

// The index is also the bit number in a write mask: bit 0 is red and bit 3 alpha.
const PixelChannel& ChannelAt(const PixelLayout& layout, int index)
{
    // r, g, b, a order for callers; the layout stores a, r, g, b.
    const PixelChannel* channels[4] = {&layout.r, &layout.g, &layout.b, &layout.a};
    return *channels[index];
}

uint32_t Quantize(float value, uint32_t maximum)
{
    if (!(value > 0.0f))
        return 0;
    if (value > 1.0f)
        return maximum;
    return static_cast<uint32_t>(value * static_cast<float>(maximum) + 0.5f);
}
} // namespace

bool HasByteChannels(int32_t format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
    case kTexFormatRGB24:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatBGR24:
    case kTexFormatBGRA32:
    case kTexFormatABGR32:
        return true;
    default:
        return false;
    }
}

bool IsComponentFloatFormat(int32_t format)
{
    return format == kTexFormatRHalf || format == kTexFormatRGHalf || format == kTexFormatRGBAHalf ||
           format == kTexFormatRFloat || format == kTexFormatRGFloat || format == kTexFormatRGBFloat ||
           format == kTexFormatRGBAFloat;
}

float HalfBitsToFloat(uint16_t half)
{
    const uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
    const uint32_t magnitude = half & 0x7FFFu;
    // Infinity and NaN need their own path, since scaling would turn 0x7C00 into the finite value
    // 65536. The mantissa bits are kept, so a NaN stays a NaN.
    if (magnitude >= 0x7C00u)
        return std::bit_cast<float>(sign | 0x7F800000u | ((magnitude & 0x3FFu) << 13));
    // Moving the bits into float position and scaling by 2^112 re-biases the
    // exponent; denormal halves come out exact because the product is normal.
    const float scaled = std::bit_cast<float>(magnitude << 13) * 0x1p112f;
    // The sign is added last, which also preserves negative zero. As an example, 0x3C00 moves to
    // exponent 15, scaling raises it to 127, and the result is 1.0.
    return std::bit_cast<float>(std::bit_cast<uint32_t>(scaled) | sign);
}

uint16_t FloatToHalfBits(float value)
{
    return FloatToHalf(g_HalfTables, value);
}

void ReadPixelChannels(const uint8_t* pixel, const PixelLayout& layout, float rgba[4])
{
    if (layout.kind == kPixelLayoutInteger)
    {
        const uint32_t word = ReadWord(pixel, layout.bytesPerPixel);
        for (int index = 0; index < 4; ++index)
        {
            const PixelChannel& channel = ChannelAt(layout, index);
            // Dividing by the channel's largest value maps it to 0 to 1: five bits holding 16 read
            // as 16 / 31, about 0.516. An absent channel reads as 1.
            rgba[index] = channel.bits == 0 ? 1.0f
                                            : static_cast<float>((word & channel.mask) >> channel.shift) /
                                                  static_cast<float>((1u << channel.bits) - 1u);
        }
        return;
    }
    for (int index = 0; index < 4; ++index)
    {
        const PixelChannel& channel = ChannelAt(layout, index);
        if (channel.bits == 0)
            rgba[index] = 1.0f;
        else if (layout.kind == kPixelLayoutHalf)
        {
            uint16_t half;
            // For half and float layouts `shift` counts components, not bits: 3 means byte offset
            // 6 for halves and 12 for floats.
            memcpy(&half, pixel + channel.shift * 2, sizeof(half));
            rgba[index] = HalfBitsToFloat(half);
        }
        else
            memcpy(&rgba[index], pixel + channel.shift * 4, sizeof(float));
    }
}

void WritePixelChannelsMasked(uint8_t* pixel, const PixelLayout& layout, const float rgba[4],
                              uint32_t writeMask)
{
    if (layout.kind == kPixelLayoutInteger)
    {
        // The existing pixel is read first so that masked-out channels and bits belonging to no
        // channel survive the write.
        uint32_t word = ReadWord(pixel, layout.bytesPerPixel);
        for (int index = 0; index < 4; ++index)
        {
            const PixelChannel& channel = ChannelAt(layout, index);
            if (channel.bits == 0 || (writeMask & (1u << index)) == 0)
                continue;
            word =
                (word & ~channel.mask) | (Quantize(rgba[index], (1u << channel.bits) - 1u) << channel.shift);
        }
        // Copies back only the pixel's own bytes, leaving the next pixel alone when a pixel is
        // narrower than the word.
        memcpy(pixel, &word, layout.bytesPerPixel);
        return;
    }
    for (int index = 0; index < 4; ++index)
    {
        const PixelChannel& channel = ChannelAt(layout, index);
        if (channel.bits == 0 || (writeMask & (1u << index)) == 0)
            continue;
        if (layout.kind == kPixelLayoutHalf)
        {
            const uint16_t half = FloatToHalfBits(rgba[index]);
            memcpy(pixel + channel.shift * 2, &half, sizeof(half));
        }
        else
            memcpy(pixel + channel.shift * 4, &rgba[index], sizeof(float));
    }
}

void WritePixelChannels(uint8_t* pixel, const PixelLayout& layout, const float rgba[4])
{
    WritePixelChannelsMasked(pixel, layout, rgba, 0xF);
}
