/*
 * Answers questions about format codes from range tests and constant tables, and builds byte sizes
 * in steps: CalculateImageSize sizes one level, CalculateMipMapsSize adds levels up, and
 * CalculateFullMipMapsSize supplies the level count of a full chain. Sizes are formed in 64 bits
 * and cut to INT_MAX at the end, so an oversized image shows as a huge number, not a small or
 * negative one. The range tests rely on the order of the format codes, so a code inserted into a
 * family changes their answers.
 */
#include "Runtime/Textures/TextureFormatInfo.h"

#include "Runtime/Math/ColorSpace.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace
{
// Indexed by code; compressed and unassigned codes have no per-pixel size.
constexpr int kBytesPerPixel[kTextureFormatCount] = {
    0,  1, 2, 3,  4, 4, 16, 2, 3, 2, // 0-9
    0,  0, 0, 2,  4, 2, 4,  8, 4, 8, // 10-19
    16, 2, 0, 12,                    // 20-23
};

// Shared by the RGB and RGBA runs of ASTC codes, which list the block sizes in this same order.
constexpr int kASTCBlockEdges[6] = {4, 5, 6, 8, 10, 12};

bool IsASTC(int32_t format)
{
    return format >= kTexFormatASTC4x4RGB && format <= kTexFormatASTC12x12RGBA;
}

// Image sizes are computed wide and saturated so that a size read from a file
// can never wrap into a small, plausible count.
int SaturateToInt(int64_t bytes)
{
    return static_cast<int>(std::min<int64_t>(bytes, INT_MAX));
}

// Pixel counts of int sides stay below 2^62, so a product with a per-pixel
// size can only be formed once the count is known to be small.
int64_t ScaledPixels(int64_t pixels, int64_t factor)
{
    return pixels > INT_MAX ? int64_t(INT_MAX) * 16 : pixels * factor;
}

// Sides are raised to the format's minimum and the bits rounded up to whole bytes. A 4x4 PVRTC2
// level counts as 16x8: 128 * 2 / 8 = 32 bytes. A 5x5 ETC1 level is 100 bits, so 13 bytes.
int64_t BitsPerPixelSize(int width, int height, int minWidth, int minHeight, int bitsPerPixel)
{
    return (ScaledPixels(int64_t(std::max(width, minWidth)) * std::max(height, minHeight), bitsPerPixel) + 7) / 8;
}

// Gives -1 for 0, so CalculateMipCount returns 0 when all three sides are 0.
int HighestBitIndex(uint32_t value)
{
    return static_cast<int>(std::bit_width(value)) - 1;
}
} // namespace

int GetBytesPerPixel(int32_t format)
{
    // Answered before the range test, so this format does not depend on the table.
    if (format == kTexFormatABGR32)
        return 4;
    if (format < 0 || format >= kTextureFormatCount)
        return 0;
    return kBytesPerPixel[format];
}

int CalculateRowBytes(int width, int32_t format)
{
    return SaturateToInt(int64_t(width) * GetBytesPerPixel(format));
}

bool IsValidImageFormat(int32_t format)
{
    return format > 0 &&
           (format < kTexFormatAlpha16 || (format >= kTexFormatRGBA4444 && format <= kTexFormatPacked16) ||
            format == kTexFormatRGBFloat || format == kTexFormatABGR32);
}

bool IsFloatImageFormat(int32_t format)
{
    return format == kTexFormatARGBFloat || format == kTexFormatRFloat || format == kTexFormatRGFloat ||
           format == kTexFormatRGBAFloat || format == kTexFormatRGBFloat;
}

bool IsHalfFloatFormat(int32_t format)
{
    return format >= kTexFormatRHalf && format <= kTexFormatRGBAHalf;
}

bool HasAlphaTextureFormat(int32_t format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
    case kTexFormatARGB4444:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatARGBFloat:
    case kTexFormatAlpha16:
    case kTexFormatDXT16A:
    case kTexFormatDXT16B:
    case kTexFormatRGBA4444:
    case kTexFormatBGRA32:
    case kTexFormatRGBAHalf:
    case kTexFormatRGBAFloat:
    case kTexFormatPVRTC2RGBA:
    case kTexFormatPVRTC4RGBA:
    case kTexFormatATC8RGBA:
    case kTexFormatETC2RGBA1:
    case kTexFormatETC2RGBA8:
        return true;
    default:
        // The ASTC codes with alpha form one unbroken run, so a range test stands in for their
        // cases.
        return format >= kTexFormatASTC4x4RGBA && format <= kTexFormatASTC12x12RGBA;
    }
}

int GetBlockEdge(int32_t format)
{
    // The remainder folds the RGBA run onto the RGB one: the RGBA 8x8 code lies 9 after the first,
    // 9 % 6 = 3, and entry 3 is 8.
    if (IsASTC(format))
        return kASTCBlockEdges[(format - kTexFormatASTC4x4RGB) % 6];
    if ((format >= kTexFormatDXT1 && format <= kTexFormatDXT16B) ||
        (format >= kTexFormatETC1 && format <= kTexFormatATC8RGBA) ||
        (format >= kTexFormatEAC1A && format <= kTexFormatETC2RGBA8))
        return 4;
    return 0;
}

int CalculateImageSize(int width, int height, int32_t format)
{
    if (width <= 0 || height <= 0)
        return 0;
    // Sides are widened before 3 is added, so a side near INT_MAX does not overflow. Partial
    // blocks count as whole: 5x5 is 2 * 2 = 4 blocks, or 32 bytes in DXT1.
    const int64_t blocks = (int64_t(width) + 3) / 4 * ((int64_t(height) + 3) / 4);
    switch (format)
    {
    case kTexFormatDXT16A:
    case kTexFormatDXT16B:
    case kTexFormatATC8RGBA:
        return SaturateToInt(blocks * 16);
    case kTexFormatDXT1:
    case kTexFormatATC4RGB:
        return SaturateToInt(blocks * 8);
    case kTexFormatPVRTC2RGB:
    case kTexFormatPVRTC2RGBA:
        return SaturateToInt(BitsPerPixelSize(width, height, 16, 8, 2));
    case kTexFormatPVRTC4RGB:
    case kTexFormatPVRTC4RGBA:
        return SaturateToInt(BitsPerPixelSize(width, height, 8, 8, 4));
    case kTexFormatETC1:
    case kTexFormatEAC1A:
    case kTexFormatEAC1B:
    case kTexFormatETC2RGB:
    case kTexFormatETC2RGBA1:
        return SaturateToInt(BitsPerPixelSize(width, height, 4, 4, 4));
    case kTexFormatEAC2A:
    case kTexFormatEAC2B:
    case kTexFormatETC2RGBA8:
        return SaturateToInt(BitsPerPixelSize(width, height, 4, 4, 8));
    case kTexFormatPacked16:
        // The product of two int sides is below 2^62, so doubling it still fits in 64 bits.
        return SaturateToInt(int64_t(width) * height * 2);
    default:
        break;
    }
    if (IsASTC(format))
    {
        const int64_t edge = GetBlockEdge(format);
        // An ASTC block takes 16 bytes whatever its edge: 10x10 pixels in 6x6 blocks is 2 * 2
        // blocks, 64 bytes.
        return SaturateToInt(ScaledPixels((width + edge - 1) / edge * ((height + edge - 1) / edge), 16));
    }
    const int bytesPerPixel = GetBytesPerPixel(format);
    return bytesPerPixel == 0 ? 0 : SaturateToInt(ScaledPixels(int64_t(height) * width, bytesPerPixel));
}

// The longest side sets the count: 256x64x1 has its highest bit at index 8, which gives 9 levels.
int CalculateMipCount(int width, int height, int depth)
{
    const int highest = std::max({HighestBitIndex(static_cast<uint32_t>(width)),
                                  HighestBitIndex(static_cast<uint32_t>(height)),
                                  HighestBitIndex(static_cast<uint32_t>(depth))});
    return highest + 1;
}

int CalculateMipMapsSize(int width, int height, int32_t format, int mipCount)
{
    if (width == 0 || height == 0 || mipCount <= 0)
        return 0;
    int64_t total = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        // Levels past the end of the chain count as 1x1, and the cap keeps the shift defined for
        // any level count. A 4x4 image at 4 bytes per pixel with 3 levels is 64 + 16 + 4 = 84
        // bytes.
        const int shift = std::min(level, 31);
        total += CalculateImageSize(std::max(width >> shift, 1), std::max(height >> shift, 1), format);
    }
    return SaturateToInt(total);
}

int CalculateFullMipMapsSize(int width, int height, int32_t format)
{
    return CalculateMipMapsSize(width, height, format, CalculateMipCount(width, height, 1));
}

// Modes 0, 1, 7, 2 and 5 build the intensity into the first value; the rest use the plain decode
// values and ignore it.
TextureDecodeValues GetTextureDecodeValuesWithIntensity(int32_t usageMode, bool linear, float intensity)
{
    const auto toLinear = [linear](float value) { return linear ? GammaToLinearSpace(value) : value; };
    switch (usageMode)
    {
    case 0:
        return {toLinear(intensity), 0.01f, 0.0f, 0.0f};
    case 1:
    case 7:
        return {toLinear(2.0f * intensity), 0.01f, 0.0f, 0.0f};
    case 2:
    case 5:
        // The linear branch raises the factor 5 to 2.2 as well as converting the intensity. At
        // intensity 1 the first two values are 5 and 1 without linear, and about 34.49 and 2.2
        // with it.
        if (linear)
            return {GammaToLinearSpace(intensity) * 34.493244f, 2.2f, 0.0f, 0.0f}; // 5 to the power 2.2
        return {5.0f * intensity, 1.0f, 0.0f, 0.0f};
    default:
        return GetTextureDecodeValues(usageMode, linear);
    }
}
