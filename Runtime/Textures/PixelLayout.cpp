/*
 * Maps a texture format number to a constant record that says where each channel sits in a pixel.
 * The records are built at compile time from small helpers, one for bit fields in an integer pixel
 * and one for float or half components. Both public functions go through the same switch, so a new
 * format needs a record and a case there. They differ in how they treat a format without a record:
 * one falls back to a default, the other reports it.
 */
#include "Runtime/Textures/PixelLayout.h"

#include "Runtime/GfxDevice/TextureFormat.h"

namespace
{
// Fills the slots of channels a format lacks, and the leading slot; a present channel has at least
// 1 in bits.
constexpr PixelChannel kNone = {0, 0, 0};

// Bits(5, 11) gives the mask 31 << 11 = 0xF800. The bit count must stay below 32, or the shift of
// 1u is undefined.
constexpr PixelChannel Bits(uint32_t bits, uint32_t shift)
{
    return {bits, shift, ((1u << bits) - 1u) << shift};
}

// The index counts components, not bytes: in a half format index 2 starts at byte 4, in a float
// format at byte 8.
constexpr PixelChannel Component(uint32_t index)
{
    return {1, index, 1u << index};
}

constexpr PixelLayout Integer(uint32_t bytes, PixelChannel a, PixelChannel r, PixelChannel g, PixelChannel b)
{
    return {kPixelLayoutInteger, bytes, kNone, a, r, g, b};
}

constexpr PixelLayout kAlpha8 = Integer(1, Bits(8, 0), kNone, kNone, kNone);
constexpr PixelLayout kARGB4444 = Integer(2, Bits(4, 12), Bits(4, 8), Bits(4, 4), Bits(4, 0));
constexpr PixelLayout kRGB24 = Integer(3, kNone, Bits(8, 0), Bits(8, 8), Bits(8, 16));
// Shifts count from the low end of the little-endian word, so alpha at shift 0 is the first byte
// in memory.
constexpr PixelLayout kARGB32 = Integer(4, Bits(8, 0), Bits(8, 8), Bits(8, 16), Bits(8, 24));
constexpr PixelLayout kRGB565 = Integer(2, kNone, Bits(5, 11), Bits(6, 5), Bits(5, 0));
constexpr PixelLayout kBGR24 = Integer(3, kNone, Bits(8, 16), Bits(8, 8), Bits(8, 0));
constexpr PixelLayout kRGBA4444 = Integer(2, Bits(4, 0), Bits(4, 12), Bits(4, 8), Bits(4, 4));
constexpr PixelLayout kBGRA32 = Integer(4, Bits(8, 24), Bits(8, 16), Bits(8, 8), Bits(8, 0));
constexpr PixelLayout kABGR32 = Integer(4, Bits(8, 0), Bits(8, 24), Bits(8, 16), Bits(8, 8));
constexpr PixelLayout kRGBA32 = Integer(4, Bits(8, 24), Bits(8, 0), Bits(8, 8), Bits(8, 16));

constexpr PixelLayout kRHalf = {kPixelLayoutHalf, 2, kNone, kNone, Component(0), kNone, kNone};
constexpr PixelLayout kRGHalf = {kPixelLayoutHalf, 4, kNone, kNone, Component(0), Component(1), kNone};
constexpr PixelLayout kRGBAHalf = {kPixelLayoutHalf, 8,           kNone, Component(3), Component(0),
                                   Component(1),     Component(2)};
constexpr PixelLayout kRFloat = {kPixelLayoutFloat, 4, kNone, kNone, Component(0), kNone, kNone};
constexpr PixelLayout kRGFloat = {kPixelLayoutFloat, 8, kNone, kNone, Component(0), Component(1), kNone};
constexpr PixelLayout kRGBFloat = {kPixelLayoutFloat, 12,           kNone,       kNone,
                                   Component(0),      Component(1), Component(2)};
constexpr PixelLayout kRGBAFloat = {kPixelLayoutFloat, 16,           kNone,       Component(3),
                                    Component(0),      Component(1), Component(2)};
// Alpha comes first in memory here, which moves each colour one component further than in
// kRGBAFloat.
constexpr PixelLayout kARGBFloat = {kPixelLayoutFloat, 16,           kNone,       Component(0),
                                    Component(1),      Component(2), Component(3)};

const PixelLayout* FindPixelLayout(int32_t format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        return &kAlpha8;
    case kTexFormatARGB4444:
        return &kARGB4444;
    case kTexFormatRGB24:
        return &kRGB24;
    case kTexFormatRGBA32:
        return &kRGBA32;
    case kTexFormatARGB32:
        return &kARGB32;
    case kTexFormatRGB565:
        return &kRGB565;
    case kTexFormatBGR24:
        return &kBGR24;
    case kTexFormatRGBA4444:
        return &kRGBA4444;
    case kTexFormatBGRA32:
        return &kBGRA32;
    case kTexFormatABGR32:
        return &kABGR32;
    case kTexFormatRHalf:
        return &kRHalf;
    case kTexFormatRGHalf:
        return &kRGHalf;
    case kTexFormatRGBAHalf:
        return &kRGBAHalf;
    case kTexFormatRFloat:
        return &kRFloat;
    case kTexFormatRGFloat:
        return &kRGFloat;
    case kTexFormatRGBFloat:
        return &kRGBFloat;
    case kTexFormatRGBAFloat:
        return &kRGBAFloat;
    case kTexFormatARGBFloat:
        return &kARGBFloat;
    default:
        return nullptr;
    }
}
} // namespace

const PixelLayout& GetPixelLayout(int32_t format)
{
    const PixelLayout* layout = FindPixelLayout(format);
    return layout != nullptr ? *layout : kRGBA32;
}

bool HasPixelLayout(int32_t format)
{
    return FindPixelLayout(format) != nullptr;
}
