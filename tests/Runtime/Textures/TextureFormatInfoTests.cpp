/*
 * Pins the arithmetic of texture formats with tables of expected values: image and mip chain
 * sizes, saturation at INT_MAX, classes of format codes, decode vectors and channel layouts. The
 * tests share no state and need neither a device nor a fixture. Most loop over a table and print
 * the row's inputs on a mismatch, so a new format is usually covered by adding a row.
 */
#include "Runtime/Textures/PixelLayout.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace
{
struct SizeCase
{
    int width, height;
    int32_t format;
    int bytes;
};

TEST(TextureFormatInfo, ImageSizesFollowEachFamilysRule)
{
    // ETC formats count bits: 5x5 ETC1 is 25 * 4 = 100 bits, rounded up to 13 bytes, with 8 as the
    // least. DXT and ASTC count whole blocks: 5x5 DXT1 is 2 * 2 blocks of 8 bytes, and 100x60 in
    // 12x12 blocks is 9 * 5 blocks of 16. Crunch formats, unknown codes and sides of zero or less
    // give 0.
    const SizeCase cases[] = {
        {1, 1, kTexFormatPVRTC2RGB, 32},
        {1, 1, kTexFormatPVRTC4RGB, 32},
        {1, 1, kTexFormatETC1, 8},
        {1, 1, kTexFormatDXT1, 8},
        {1, 1, kTexFormatASTC12x12RGB, 16},
        {64, 64, kTexFormatCrunchA, 0},
        {512, 512, kTexFormatCrunchB, 0},
        {0, 5, kTexFormatRGBA32, 0},
        {5, -1, kTexFormatRGBA32, 0},
        // Bit counts, not whole blocks: four blocks would be 32 bytes.
        {5, 5, kTexFormatETC1, 13},
        {5, 5, kTexFormatETC2RGBA8, 25},
        {5, 5, kTexFormatDXT1, 32},
        {5, 5, kTexFormatDXT16A, 64},
        {7, 7, kTexFormatASTC5x5RGBA, 64},
        {100, 60, kTexFormatASTC12x12RGB, 9 * 5 * 16},
        {32, 16, kTexFormatPVRTC2RGBA, 128},
        {3, 2, kTexFormatPacked16, 12},
        {3, 2, kTexFormatRGB24, 18},
        {2, 2, kTexFormatRGBFloat, 48},
        {4, 4, kTexFormatABGR32, 64},
        {4, 4, 22, 0},
        {4, 4, 60, 0},
        {4, 4, -3, 0},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(CalculateImageSize(c.width, c.height, c.format), c.bytes)
            << c.width << "x" << c.height << " format " << c.format;
}

TEST(TextureFormatInfo, HugeSizesSaturateInsteadOfWrapping)
{
    // 65536 * 65536 is 2^32, which would wrap to 0 in 32 bits before the 16 bytes per pixel are
    // even applied.
    EXPECT_EQ(CalculateImageSize(65536, 65536, kTexFormatRGBAFloat), INT_MAX);
    // Products of the largest sides must not wrap either.
    for (int format : {kTexFormatRGBA32, kTexFormatRGBAFloat, kTexFormatETC2RGBA8, kTexFormatETC1,
                       kTexFormatASTC12x12RGBA, kTexFormatDXT16B, kTexFormatPVRTC2RGB})
        EXPECT_EQ(CalculateImageSize(INT_MAX, INT_MAX, format), INT_MAX) << "format " << format;
    // The top level alone is 2^28 pixels of 16 bytes, already past INT_MAX, so the sum over the
    // levels has to saturate as well.
    EXPECT_EQ(CalculateMipMapsSize(16384, 16384, kTexFormatRGBAFloat, 15), INT_MAX);
    EXPECT_EQ(CalculateRowBytes(INT_MAX, kTexFormatRGBA32), INT_MAX);
}

TEST(TextureFormatInfo, MipCountsAndChainSizes)
{
    // The longest side decides: 256 halves down to 1 in 9 levels, whatever the 64 does.
    EXPECT_EQ(CalculateMipCount(256, 64, 1), 9);
    EXPECT_EQ(CalculateMipCount(0, 0, 0), 0);
    EXPECT_EQ(CalculateMipCount(1, 1, 1), 1);
    // Halving rounds down: 100, 50, 25, 12, 6, 3, 1.
    EXPECT_EQ(CalculateMipCount(100, 60, 1), 7);
    // Depth counts like the other sides: 128 halves to 1 in 8 levels.
    EXPECT_EQ(CalculateMipCount(1, 1, 128), 8);
    // The height stays at 1 while the width halves: 256 + 128 + ... + 1 = 511 pixels of 4 bytes.
    EXPECT_EQ(CalculateMipMapsSize(256, 1, kTexFormatRGBA32, 9), 2044);
    EXPECT_EQ(CalculateMipMapsSize(256, 1, kTexFormatRGBA32, 0), 0);
    EXPECT_EQ(CalculateMipMapsSize(0, 8, kTexFormatRGBA32, 3), 0);
    // Levels past the smallest stay 1x1 rather than shifting by 32 or more.
    EXPECT_EQ(CalculateMipMapsSize(1, 1, kTexFormatRGBA32, 40), 160);
    EXPECT_EQ(CalculateFullMipMapsSize(4, 4, kTexFormatRGBA32), 64 + 16 + 4);
    // 8x8 takes four blocks of 8 bytes; 4x4, 2x2 and 1x1 each still take one whole block.
    EXPECT_EQ(CalculateFullMipMapsSize(8, 8, kTexFormatDXT1), 8 * 4 + 8 + 8 + 8);
}

TEST(TextureFormatInfo, ClassesOfCodes)
{
    // Half floats do not count as float images; they have a test of their own below.
    EXPECT_FALSE(IsFloatImageFormat(kTexFormatRGBAHalf));
    EXPECT_TRUE(IsFloatImageFormat(kTexFormatARGBFloat));
    EXPECT_TRUE(IsFloatImageFormat(kTexFormatRGBFloat));
    // Alpha16 is not a valid image format although it has a pixel size of 2 bytes, so the two
    // questions are not interchangeable.
    EXPECT_FALSE(IsValidImageFormat(kTexFormatAlpha16));
    EXPECT_TRUE(IsValidImageFormat(kTexFormatABGR32));
    EXPECT_FALSE(IsValidImageFormat(kTexFormatDXT1));
    EXPECT_FALSE(IsValidImageFormat(22));
    EXPECT_TRUE(IsHalfFloatFormat(kTexFormatRHalf));
    EXPECT_FALSE(IsHalfFloatFormat(kTexFormatRFloat));
    EXPECT_EQ(GetBytesPerPixel(kTexFormatAlpha16), 2);
    EXPECT_EQ(GetBytesPerPixel(kTexFormatDXT1), 0);
    EXPECT_EQ(GetBytesPerPixel(kTexFormatABGR32), 4);
    EXPECT_EQ(GetBytesPerPixel(-1), 0);

    const int32_t withAlpha[] = {1,  2,  4,  5,  6,  9,  11, 12, 13, 14, 17, 20,
                                 31, 33, 36, 46, 47, 54, 55, 56, 57, 58, 59};
    // The range starts at -1 and runs past the last listed code, so negative and unlisted codes
    // must answer false.
    for (int32_t format = -1; format < 64; ++format)
    {
        const bool expected =
            std::find(std::begin(withAlpha), std::end(withAlpha), format) != std::end(withAlpha);
        EXPECT_EQ(HasAlphaTextureFormat(format), expected) << format;
    }
    EXPECT_EQ(GetBlockEdge(kTexFormatETC2RGBA8), 4);
    EXPECT_EQ(GetBlockEdge(kTexFormatASTC10x10RGBA), 10);
    // PVRTC answers 0 just as uncompressed formats do, so a zero edge does not mean a format is
    // uncompressed.
    EXPECT_EQ(GetBlockEdge(kTexFormatPVRTC4RGB), 0);
    EXPECT_EQ(GetBlockEdge(kTexFormatRGBA32), 0);
}

struct DecodeCase
{
    int32_t usage;
    bool linear;
    float intensity;
    TextureDecodeValues expected;
};

TEST(TextureFormatInfo, DecodeVectorsByUsageAndIntensity)
{
    // In linear rendering 5 becomes 5^2.2 = 34.49, while 0.5 follows the sRGB curve to 0.214.
    // Usage 1 doubles the intensity, 2 * 0.25 = 0.5, and the unknown usage 9 gives 1 even at
    // intensity 0.
    const DecodeCase cases[] = {
        {5, true, 1.0f, {34.493244f, 2.2f, 0, 0}},
        {5, false, 1.0f, {5.0f, 1.0f, 0, 0}},
        {3, true, 1.0f, {1.0f, 0.01f, 0, 0}},
        {4, true, 0.5f, {2.0f, 0.01f, -1.0f, 0}},
        {0, false, 0.5f, {0.5f, 0.01f, 0, 0}},
        {0, true, 0.5f, {0.21404114f, 0.01f, 0, 0}},
        {1, false, 0.25f, {0.5f, 0.01f, 0, 0}},
        {7, true, 1.0f, {4.5947938f, 0.01f, 0, 0}}, // 2 above 1 follows the 2.2 power
        {2, false, 0.5f, {2.5f, 1.0f, 0, 0}},
        {9, false, 0.0f, {1.0f, 0.01f, 0, 0}},
    };
    for (const DecodeCase& c : cases)
    {
        const TextureDecodeValues got = GetTextureDecodeValuesWithIntensity(c.usage, c.linear, c.intensity);
        // The first component can come from a power function, so it gets a wider tolerance than
        // the others.
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << "usage " << c.usage << " linear " << c.linear;
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
        EXPECT_FLOAT_EQ(got.z, c.expected.z);
        EXPECT_FLOAT_EQ(got.w, 0.0f);
    }
}

// Packing A=0x44 R=0x11 G=0x22 B=0x33 through a layout must give the bytes the
// format stores in memory, lowest address first.
struct LayoutCase
{
    int32_t format;
    std::vector<uint8_t> bytes;
};

TEST(PixelLayout, IntegerLayoutsPackChannelsInMemoryOrder)
{
    // The DXT1 row expects the same bytes as the RGBA32 row.
    const LayoutCase cases[] = {
        {kTexFormatAlpha8, {0x44}},
        {kTexFormatRGB24, {0x11, 0x22, 0x33}},
        {kTexFormatRGBA32, {0x11, 0x22, 0x33, 0x44}},
        {kTexFormatARGB32, {0x44, 0x11, 0x22, 0x33}},
        {kTexFormatBGR24, {0x33, 0x22, 0x11}},
        {kTexFormatBGRA32, {0x33, 0x22, 0x11, 0x44}},
        {kTexFormatABGR32, {0x44, 0x33, 0x22, 0x11}},
        {kTexFormatDXT1, {0x11, 0x22, 0x33, 0x44}},
        // 4-bit channels keep the top nibble: word 0x4123 / 0x1234.
        {kTexFormatARGB4444, {0x23, 0x41}},
        {kTexFormatRGBA4444, {0x34, 0x12}},
        // 565 keeps the top 5, 6, 5 bits: 00010 001000 00110.
        {kTexFormatRGB565, {0x06, 0x11}},
    };
    for (const LayoutCase& c : cases)
    {
        const PixelLayout& layout = GetPixelLayout(c.format);
        ASSERT_EQ(layout.kind, kPixelLayoutInteger);
        // Must stop the test on a mismatch: the rows hold at most 4 bytes, which keeps the memcpy
        // below inside the 32-bit word.
        ASSERT_EQ(layout.bytesPerPixel, c.bytes.size()) << c.format;
        uint32_t word = 0;
        const auto put = [&word](const PixelChannel& ch, uint32_t value8)
        {
            // A channel keeps its top bits: red 0x11 in ARGB4444 becomes 1 and lands as 0x0100 in
            // the word 0x4123. Absent channels have zero bits and add nothing.
            if (ch.bits != 0)
                word |= ((value8 >> (8 - ch.bits)) << ch.shift) & ch.mask;
        };
        put(layout.a, 0x44);
        put(layout.r, 0x11);
        put(layout.g, 0x22);
        put(layout.b, 0x33);
        std::vector<uint8_t> bytes(layout.bytesPerPixel);
        // Copies the low bytes of the word first, so the expected bytes hold on a little-endian
        // machine; 3-byte formats leave the top byte out.
        std::memcpy(bytes.data(), &word, bytes.size());
        EXPECT_EQ(bytes, c.bytes) << "format " << c.format;
        EXPECT_EQ(layout.leading.bits + layout.leading.shift + layout.leading.mask, 0u);
    }
}

TEST(PixelLayout, FloatLayoutsNameComponentIndices)
{
    // In float layouts shift is the component's index and mask the bit with that index: alpha of
    // RGBAHalf is component 3, so its mask is 1 << 3 = 8.
    const PixelLayout& argb = GetPixelLayout(kTexFormatARGBFloat);
    EXPECT_EQ(argb.kind, kPixelLayoutFloat);
    EXPECT_EQ(argb.a.shift, 0u);
    EXPECT_EQ(argb.b.shift, 3u);
    const PixelLayout& rgbaHalf = GetPixelLayout(kTexFormatRGBAHalf);
    EXPECT_EQ(rgbaHalf.kind, kPixelLayoutHalf);
    EXPECT_EQ(rgbaHalf.bytesPerPixel, 8u);
    EXPECT_EQ(rgbaHalf.a.mask, 8u);
    const PixelLayout& r = GetPixelLayout(kTexFormatRFloat);
    EXPECT_EQ(r.g.bits, 0u);
    EXPECT_EQ(r.r.mask, 1u);
    for (int32_t format = 1; format < kTextureFormatCount; ++format)
    {
        // Layout and pixel size are separate lookups that must agree for valid image formats;
        // Packed16 is exempt from this check.
        if (IsValidImageFormat(format) && format != kTexFormatPacked16)
        {
            EXPECT_EQ(GetPixelLayout(format).bytesPerPixel, uint32_t(GetBytesPerPixel(format))) << format;
        }
    }
}
} // namespace
