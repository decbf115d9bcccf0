/*
 * Reads and writes single pixels, picking the channel order, packing and precision from the
 * format. Byte colours and float colours each have a getter and a setter, which hand formats to
 * one another: byte formats are handled by the RGBA32 pair, component float formats by the float
 * helpers, and packed 16-bit formats by both, each with its own rounding. SetImagePixel first
 * brings the coordinates into the image, then writes through SetPixelFromColor. Pixel pointers
 * need no alignment, because multi-byte values are copied with memcpy.
 */
#include "Runtime/Textures/PixelAccess.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/PixelChannels.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <cstring>

namespace
{
constexpr const char* kUnsupportedWrite =
    "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float formats";
constexpr const char* kUnsupportedRead =
    "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, "
    "Alpha8, RGBAFloat, RGBAHalf or one of supported compressed formats.";

void ReportError(const char* message)
{
    ReportLogMessage(message, 0, "", 0, kLogModeError);
}

void Store(uint8_t* pixel, const void* value, size_t size)
{
    memcpy(pixel, value, size);
}

// Keeps the low 16 bits and stores them in the machine's byte order, matching LoadWord.
void StoreWord(uint8_t* pixel, uint32_t word)
{
    const uint16_t half = static_cast<uint16_t>(word);
    memcpy(pixel, &half, sizeof(half));
}

float LoadFloat(const uint8_t* pixel)
{
    float value;
    memcpy(&value, pixel, sizeof(value));
    return value;
}

uint16_t LoadWord(const uint8_t* pixel)
{
    uint16_t word;
    memcpy(&word, pixel, sizeof(word));
    return word;
}

// n-bit quantisation: 0 below 0 (and for NaN), the maximum above 1, else rounded.
uint32_t Quantize(float value, uint32_t maximum)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up here
    // instead of reaching the integer cast, where it would be undefined.
    if (!(value >= 0.0f))
        return 0;
    if (value > 1.0f)
        return maximum;
    return static_cast<uint32_t>(value * static_cast<float>(maximum) + 0.5f);
}

// The float to byte step of GetPixelAsRGBA32: 0.5 becomes 127.5 + 0.5 = 128, and values outside 0
// to 1, which float formats can hold, are clamped.
uint8_t ToByte(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value > 1.0f)
        return 255;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

int FloatChannelCount(int32_t format)
{
    switch (format)
    {
    case kTexFormatRHalf:
    case kTexFormatRFloat:
        return 1;
    case kTexFormatRGHalf:
    case kTexFormatRGFloat:
        return 2;
    case kTexFormatRGBFloat:
        return 3;
    // Covers RGBAHalf and RGBAFloat; callers have already checked that the format is a component
    // float one.
    default:
        return 4;
    }
}

// Takes channels in r, g, b, a order and writes the leading ones the format holds, so RGFloat
// stores r and g and drops the rest.
void StoreFloatChannels(uint8_t* pixel, const float channels[4], int32_t format)
{
    const int count = FloatChannelCount(format);
    if (IsHalfFloatFormat(format))
    {
        for (int c = 0; c < count; ++c)
        {
            const uint16_t half = FloatToHalfBits(channels[c]);
            memcpy(pixel + c * 2, &half, sizeof(half));
        }
    }
    else
        memcpy(pixel, channels, sizeof(float) * count);
}
} // namespace

void SetPixelFromRGBA32(uint8_t* pixel, ColorRGBA32 c, int32_t format)
{
    if (IsComponentFloatFormat(format))
    {
        const float channels[4] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
        StoreFloatChannels(pixel, channels, format);
        return;
    }
    switch (format)
    {
    case kTexFormatAlpha8:
        pixel[0] = c.a;
        return;
    case kTexFormatARGB4444:
        // Each channel keeps its top four bits, without rounding: a 255, r 128, g 64, b 0 packs to
        // 0xF840.
        StoreWord(pixel, (c.a >> 4) << 12 | (c.r >> 4) << 8 | (c.g >> 4) << 4 | c.b >> 4);
        return;
    case kTexFormatRGB24:
    {
        const uint8_t bytes[3] = {c.r, c.g, c.b};
        Store(pixel, bytes, 3);
        return;
    }
    case kTexFormatBGR24:
    {
        const uint8_t bytes[3] = {c.b, c.g, c.r};
        Store(pixel, bytes, 3);
        return;
    }
    case kTexFormatRGBA32:
    {
        const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
        Store(pixel, bytes, 4);
        return;
    }
    case kTexFormatARGB32:
    {
        const uint8_t bytes[4] = {c.a, c.r, c.g, c.b};
        Store(pixel, bytes, 4);
        return;
    }
    case kTexFormatBGRA32:
    {
        const uint8_t bytes[4] = {c.b, c.g, c.r, c.a};
        Store(pixel, bytes, 4);
        return;
    }
    case kTexFormatABGR32:
    {
        const uint8_t bytes[4] = {c.a, c.b, c.g, c.r};
        Store(pixel, bytes, 4);
        return;
    }
    case kTexFormatRGB565:
        // Red and blue keep five bits and green six; alpha is lost. For example r 255, g 128, b 8
        // gives 31, 32 and 1, packed as 0xFC01.
        StoreWord(pixel, (c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3);
        return;
    case kTexFormatRGBA4444:
        StoreWord(pixel, (c.r >> 4) << 12 | (c.g >> 4) << 8 | (c.b >> 4) << 4 | c.a >> 4);
        return;
    default:
        ReportError(kUnsupportedWrite);
    }
}

void SetPixelFromColor(uint8_t* pixel, const ColorRGBAf& f, int32_t format)
{
    if (IsComponentFloatFormat(format))
    {
        const float channels[4] = {f.r, f.g, f.b, f.a};
        StoreFloatChannels(pixel, channels, format);
        return;
    }
    // Every format that HasByteChannels accepts has a case in SetPixelFromRGBA32, so rounding to 8
    // bits first loses nothing the format could hold.
    if (HasByteChannels(format))
    {
        SetPixelFromRGBA32(
            pixel,
            ColorRGBA32(static_cast<uint8_t>(Quantize(f.r, 255)), static_cast<uint8_t>(Quantize(f.g, 255)),
                        static_cast<uint8_t>(Quantize(f.b, 255)), static_cast<uint8_t>(Quantize(f.a, 255))),
            format);
        return;
    }
    switch (format)
    {
    case kTexFormatARGB4444:
        // Quantised straight from float rather than through bytes, which would truncate: 0.05
        // gives 1 here, but as byte 13 shifted down by four it would give 0.
        StoreWord(pixel, Quantize(f.a, 15) << 12 | Quantize(f.r, 15) << 8 | Quantize(f.g, 15) << 4 |
                             Quantize(f.b, 15));
        return;
    case kTexFormatRGBA4444:
        StoreWord(pixel, Quantize(f.r, 15) << 12 | Quantize(f.g, 15) << 8 | Quantize(f.b, 15) << 4 |
                             Quantize(f.a, 15));
        return;
    case kTexFormatRGB565:
        StoreWord(pixel, Quantize(f.r, 31) << 11 | Quantize(f.g, 63) << 5 | Quantize(f.b, 31));
        return;
    case kTexFormatARGBFloat:
    {
        // Alpha comes first in memory, which is why this format is handled apart from the
        // component float ones.
        const float channels[4] = {f.a, f.r, f.g, f.b};
        memcpy(pixel, channels, sizeof(channels));
        return;
    }
    default:
        ReportError(kUnsupportedWrite);
    }
}

void GetPixelAsColor(const uint8_t* pixel, int32_t format, ColorRGBAf& result)
{
    // ABGR32 has no case in GetPixelAsRGBA32. Keeping it out of this branch sends it to the error
    // below, so `result` stays untouched instead of being filled from a colour that was never
    // read.
    if (HasByteChannels(format) && format != kTexFormatABGR32)
    {
        ColorRGBA32 c;
        GetPixelAsRGBA32(pixel, format, c);
        result = ColorRGBAf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        return;
    }
    if (IsComponentFloatFormat(format))
    {
        // Channels the format lacks read as 1: an RHalf pixel holding 0.25 gives (0.25, 1, 1, 1).
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (int c = 0; c < FloatChannelCount(format); ++c)
            channels[c] = IsHalfFloatFormat(format) ? HalfBitsToFloat(LoadWord(pixel + c * 2))
                                                    : LoadFloat(pixel + c * 4);
        result = ColorRGBAf(channels[0], channels[1], channels[2], channels[3]);
        return;
    }
    switch (format)
    {
    case kTexFormatARGB4444:
    case kTexFormatRGBA4444:
    case kTexFormatRGB565:
    {
        float rgba[4];
        ReadPixelChannels(pixel, GetPixelLayout(format), rgba);
        result = ColorRGBAf(rgba[0], rgba[1], rgba[2], rgba[3]);
        return;
    }
    case kTexFormatARGBFloat:
    {
        float stored[4];
        memcpy(stored, pixel, sizeof(stored));
        result = ColorRGBAf(stored[1], stored[2], stored[3], stored[0]);
        return;
    }
    default:
        ReportError(kUnsupportedRead);
    }
}

void GetPixelAsRGBA32(const uint8_t* pixel, int32_t format, ColorRGBA32& result)
{
    // These two getters call each other, but for separate formats: GetPixelAsColor decodes float
    // formats itself, so the call can't come back here.
    if (IsComponentFloatFormat(format) || format == kTexFormatARGBFloat)
    {
        ColorRGBAf f;
        GetPixelAsColor(pixel, format, f);
        result = ColorRGBA32(ToByte(f.r), ToByte(f.g), ToByte(f.b), ToByte(f.a));
        return;
    }
    switch (format)
    {
    case kTexFormatAlpha8:
        // Only alpha is stored, so the colour reads as white.
        result = ColorRGBA32(255, 255, 255, pixel[0]);
        return;
    case kTexFormatRGB24:
        result = ColorRGBA32(pixel[0], pixel[1], pixel[2], 255);
        return;
    case kTexFormatBGR24:
        result = ColorRGBA32(pixel[2], pixel[1], pixel[0], 255);
        return;
    case kTexFormatRGBA32:
        result = ColorRGBA32(pixel[0], pixel[1], pixel[2], pixel[3]);
        return;
    case kTexFormatARGB32:
        result = ColorRGBA32(pixel[1], pixel[2], pixel[3], pixel[0]);
        return;
    case kTexFormatBGRA32:
        result = ColorRGBA32(pixel[2], pixel[1], pixel[0], pixel[3]);
        return;
    case kTexFormatARGB4444:
    {
        const uint16_t w = LoadWord(pixel);
        // Multiplying by 17 repeats the four bits in both halves of the byte, so 15 becomes 255
        // and 8 becomes 136, covering the full range.
        result = ColorRGBA32(((w >> 8) & 15) * 17, ((w >> 4) & 15) * 17, (w & 15) * 17, (w >> 12) * 17);
        return;
    }
    case kTexFormatRGBA4444:
    {
        const uint16_t w = LoadWord(pixel);
        result = ColorRGBA32((w >> 12) * 17, ((w >> 8) & 15) * 17, ((w >> 4) & 15) * 17, (w & 15) * 17);
        return;
    }
    case kTexFormatRGB565:
    {
        const uint16_t w = LoadWord(pixel);
        const uint32_t r = w >> 11, g = (w >> 5) & 63, b = w & 31;
        // The top bits are repeated in the low ones so that full intensity reaches 255: red 31
        // gives 248 | 7 = 255, and red 16 gives 128 | 4 = 132.
        result =
            ColorRGBA32(static_cast<uint8_t>((r << 3) | (r >> 2)), static_cast<uint8_t>((g << 2) | (g >> 4)),
                        static_cast<uint8_t>((b << 3) | (b >> 2)), 255);
        return;
    }
    default:
        ReportError(kUnsupportedRead);
    }
}

namespace
{
int PlaceCoordinate(int value, int size, bool clamp)
{
    if (size <= 0)
        return 0;
    if (value >= 0 && value < size)
        return value;
    if (clamp)
        return value < 0 ? 0 : size - 1;
    // The remainder takes the sign of the value, so negatives need one more size added: with size
    // 4, -1 gives -1 and then 3, while 5 gives 1.
    const int wrapped = value % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}
} // namespace

void SetImagePixel(const ImageReference& image, int x, int y, bool clamp, const ColorRGBAf& color)
{
    if (image.GetImageData() == nullptr)
        return;
    x = PlaceCoordinate(x, image.GetWidth(), clamp);
    y = PlaceCoordinate(y, image.GetHeight(), clamp);
    // Widened before multiplying so that the byte offset within a row is computed at pointer
    // width.
    SetPixelFromColor(image.GetRowPtr(y) + static_cast<intptr_t>(x) * GetBytesPerPixel(image.GetFormat()),
                      color, image.GetFormat());
}
