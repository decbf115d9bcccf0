/*
 * Chooses how an engine texture format is stored on Metal and how many mip levels it gets. A
 * compressed format the device lacks is replaced by RGBA32 and marked for decoding; the rest go
 * through a table that gives a linear and an sRGB pixel format and, where the data must be
 * rearranged, another engine format to convert to first. The level count is worked out from that
 * upload format rather than the texture's own, since a decoded texture no longer has the block
 * limits of its source.
 */
#include "Runtime/GfxDevice/Metal/MetalTextureFormats.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/Decode/UnsupportedFormats.h"

#include <bit>

namespace
{
using metalkit::PixelFormat;

// One table entry. Formats without an sRGB form repeat the linear one in `srgb`, so the colour
// space makes no difference to them.
struct FormatRow
{
    PixelFormat linear;
    PixelFormat srgb;
    int uploadFormat; // 0: the format itself
};

// Does not look at device support; MetalTextureFormatFor checks that beforehand for compressed
// formats. A format without a case gives Invalid in both columns.
FormatRow RowFor(int format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        return {PixelFormat::A8Unorm, PixelFormat::A8Unorm, 0};
    case kTexFormatARGB4444:
        // Metal names packed 16-bit components from the low bits up, so ABGR4Unorm matches
        // RGBA4444 with red on top; ARGB4444 data has to be reordered into that first.
        return {PixelFormat::ABGR4Unorm, PixelFormat::ABGR4Unorm, kTexFormatRGBA4444};
    case kTexFormatRGB24:
    case kTexFormatARGB32:
    case kTexFormatBGR24:
        // Metal has no 24-bit pixel format, so the two three-byte formats are widened to RGBA32;
        // ARGB32 has the right size but needs its channels reordered.
        return {PixelFormat::RGBA8Unorm, PixelFormat::RGBA8Unorm_sRGB, kTexFormatRGBA32};
    case kTexFormatRGBA32:
        return {PixelFormat::RGBA8Unorm, PixelFormat::RGBA8Unorm_sRGB, 0};
    case kTexFormatARGBFloat:
    case kTexFormatRGBAFloat:
        return {PixelFormat::RGBA32Float, PixelFormat::RGBA32Float, 0};
    case kTexFormatRGB565:
        return {PixelFormat::B5G6R5Unorm, PixelFormat::B5G6R5Unorm, 0};
    case kTexFormatAlpha16:
        return {PixelFormat::R16Unorm, PixelFormat::R16Unorm, 0};
    case kTexFormatRGBA4444:
        return {PixelFormat::ABGR4Unorm, PixelFormat::ABGR4Unorm, 0};
    case kTexFormatBGRA32:
        return {PixelFormat::BGRA8Unorm, PixelFormat::BGRA8Unorm_sRGB, 0};
    case kTexFormatRHalf:
        return {PixelFormat::R16Float, PixelFormat::R16Float, 0};
    case kTexFormatRGHalf:
        return {PixelFormat::RG16Float, PixelFormat::RG16Float, 0};
    case kTexFormatRGBAHalf:
        return {PixelFormat::RGBA16Float, PixelFormat::RGBA16Float, 0};
    case kTexFormatRFloat:
        return {PixelFormat::R32Float, PixelFormat::R32Float, 0};
    case kTexFormatRGFloat:
        return {PixelFormat::RG32Float, PixelFormat::RG32Float, 0};
    case kTexFormatPVRTC2RGB:
        return {PixelFormat::PVRTC_RGB_2BPP, PixelFormat::PVRTC_RGB_2BPP_sRGB, 0};
    case kTexFormatPVRTC2RGBA:
        return {PixelFormat::PVRTC_RGBA_2BPP, PixelFormat::PVRTC_RGBA_2BPP_sRGB, 0};
    case kTexFormatPVRTC4RGB:
        return {PixelFormat::PVRTC_RGB_4BPP, PixelFormat::PVRTC_RGB_4BPP_sRGB, 0};
    case kTexFormatPVRTC4RGBA:
        return {PixelFormat::PVRTC_RGBA_4BPP, PixelFormat::PVRTC_RGBA_4BPP_sRGB, 0};
    case kTexFormatEAC1A:
        return {PixelFormat::EAC_R11Unorm, PixelFormat::EAC_R11Unorm, 0};
    case kTexFormatEAC1B:
        return {PixelFormat::EAC_R11Snorm, PixelFormat::EAC_R11Snorm, 0};
    case kTexFormatEAC2A:
        return {PixelFormat::EAC_RG11Unorm, PixelFormat::EAC_RG11Unorm, 0};
    case kTexFormatEAC2B:
        return {PixelFormat::EAC_RG11Snorm, PixelFormat::EAC_RG11Snorm, 0};
    case kTexFormatETC2RGB:
        return {PixelFormat::ETC2_RGB8, PixelFormat::ETC2_RGB8_sRGB, 0};
    case kTexFormatETC2RGBA1:
        return {PixelFormat::ETC2_RGB8A1, PixelFormat::ETC2_RGB8A1_sRGB, 0};
    case kTexFormatETC2RGBA8:
        return {PixelFormat::EAC_RGBA8, PixelFormat::EAC_RGBA8_sRGB, 0};
    case kTexFormatASTC4x4RGB:
    case kTexFormatASTC4x4RGBA:
        // The RGB and RGBA variants share a row because Metal's ASTC formats are told apart by
        // block size, not by the presence of alpha.
        return {PixelFormat::ASTC_4x4_LDR, PixelFormat::ASTC_4x4_sRGB, 0};
    case kTexFormatASTC5x5RGB:
    case kTexFormatASTC5x5RGBA:
        return {PixelFormat::ASTC_5x5_LDR, PixelFormat::ASTC_5x5_sRGB, 0};
    case kTexFormatASTC6x6RGB:
    case kTexFormatASTC6x6RGBA:
        return {PixelFormat::ASTC_6x6_LDR, PixelFormat::ASTC_6x6_sRGB, 0};
    case kTexFormatASTC8x8RGB:
    case kTexFormatASTC8x8RGBA:
        return {PixelFormat::ASTC_8x8_LDR, PixelFormat::ASTC_8x8_sRGB, 0};
    case kTexFormatASTC10x10RGB:
    case kTexFormatASTC10x10RGBA:
        return {PixelFormat::ASTC_10x10_LDR, PixelFormat::ASTC_10x10_sRGB, 0};
    case kTexFormatASTC12x12RGB:
    case kTexFormatASTC12x12RGBA:
        return {PixelFormat::ASTC_12x12_LDR, PixelFormat::ASTC_12x12_sRGB, 0};
    default:
        return {PixelFormat::Invalid, PixelFormat::Invalid, 0};
    }
}

bool IsFourBitPvrtc(int format)
{
    return format == kTexFormatPVRTC4RGB || format == kTexFormatPVRTC4RGBA;
}
} // namespace

MetalTextureFormat MetalTextureFormatFor(const GraphicsCaps& caps, int format, int colorSpace)
{
    // Guards the index into supportsTextureFormat. An out-of-range format skips the support test
    // and ends as Invalid from RowFor, with its own number as upload format.
    const bool known = format >= 0 && format < kTextureFormatCount;
    if (known && IsCompressedTextureFormat(format) && !caps.supportsTextureFormat[format])
        return {PixelFormat::RGBA8Unorm, kTexFormatRGBA32, true};
    const FormatRow row = RowFor(format);
    // An upload format of 0 in the row is a marker and is replaced here by the texture's own
    // format, so callers can compare the two to see whether conversion is needed.
    return {colorSpace == 1 ? row.srgb : row.linear, row.uploadFormat != 0 ? row.uploadFormat : format,
            false};
}

int MetalTextureLevelCount(int uploadFormat, bool cube, int mipCount)
{
    const int minimum = cube && IsFourBitPvrtc(uploadFormat) ? 16 : GetMinDecodeSize(uploadFormat);
    // For a power of two the trailing zero bits are its logarithm, the number of levels smaller
    // than it in a chain that ends at 1. A minimum of 8 drops 3 (sides 4, 2 and 1), so a 512
    // texture with 10 levels keeps 7; a minimum of 1 drops none.
    const int dropped = std::countr_zero(static_cast<unsigned>(minimum));
    // At least one level is kept: with 2 levels and 3 to drop the result is 1, not -1.
    return mipCount > dropped ? mipCount - dropped : 1;
}
