/*
 * Checks image views and the operations on them: blits, clipping, single-pixel access, padding of
 * compressed levels, edge extension and mip generation. Expected values are worked out by hand on
 * tiny images, or come from running the same blit on separate memory. Many buffers are first
 * filled with a marker byte, so a write that must not happen shows up as a changed marker, and one
 * that must happen cannot pass by accident.
 */
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/MipMaps.h"
#include "Runtime/Textures/PixelAccess.h"
#include "Runtime/Textures/TextureFormatInfo.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <vector>

using ::testing::Each;
using ::testing::ElementsAre;

namespace
{
// Copies the bytes of the pixels alone. The length comes from width and format and not from the
// view's row stride, so padding, or the rest of the parent's row in a clipped view, stays out of
// the comparison.
std::vector<uint8_t> Row(const ImageReference& image, int y)
{
    const uint8_t* row = image.GetRowPtr(y);
    return std::vector<uint8_t>(row, row + CalculateRowBytes(image.GetWidth(), image.GetFormat()));
}

TEST(ImageReference, ViewsOverCompressedDataAreInert)
{
    uint8_t blocks[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The view is given a valid pointer but reports null data, because a block format has no
    // addressable pixels. Blits into it and out of it must then do nothing, which the marker bytes
    // and the unchanged blocks show.
    const ImageReference dxt(4, 4, 8, kTexFormatDXT1, blocks);
    EXPECT_EQ(dxt.GetImageData(), nullptr);
    Image target(4, 4, kTexFormatRGBA32);
    memset(target.GetImageData(), 0x11, 64);
    ImageReference::BlitImage(target, dxt, 0);
    ImageReference::BlitImage(dxt, target, 0);
    EXPECT_THAT(Row(target, 0), Each(0x11));
    EXPECT_THAT(blocks, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

TEST(ImageReference, ClipKeepsRowBytesAndCutsToTheSource)
{
    Image image(8, 4, kTexFormatRGB24);
    // Only 8 - 6 = 2 columns remain from x = 6, so the width of 5 is cut to 2. The view keeps the
    // parent's stride of 8 * 3 = 24 bytes, since its rows still lie inside the parent's. The data
    // starts 6 * 3 = 18 bytes in, so the negative y has been moved to row 0.
    const ImageReference clipped = ImageReference::ClipImage(image, 6, -3, 5, 10);
    EXPECT_EQ(clipped.GetWidth(), 2);
    EXPECT_EQ(clipped.GetHeight(), 4) << "a negative y does not shorten the height";
    EXPECT_EQ(clipped.GetRowBytes(), 24);
    EXPECT_EQ(clipped.GetImageData(), image.GetImageData() + 18);
}

TEST(PixelAccess, ReadsAndWritesFollowEachFormatsPacking)
{
    ColorRGBA32 color;
    const uint8_t alpha = 0x80;
    // A format with alpha alone reads as white, with the stored byte as its alpha.
    GetPixelAsRGBA32(&alpha, kTexFormatAlpha8, color);
    EXPECT_EQ(color, ColorRGBA32(255, 255, 255, 128));
    const uint16_t white565 = 0xFFFF;
    GetPixelAsRGBA32(reinterpret_cast<const uint8_t*>(&white565), kTexFormatRGB565, color);
    EXPECT_EQ(color, ColorRGBA32(255, 255, 255, 255));
    const uint16_t argb4444 = 0x1234;
    // The top nibble is alpha, then red, green and blue. Each 4-bit value is scaled by 17 so that
    // 15 maps to 255: 1, 2, 3, 4 become 17, 34, 51, 68.
    GetPixelAsRGBA32(reinterpret_cast<const uint8_t*>(&argb4444), kTexFormatARGB4444, color);
    EXPECT_EQ(color, ColorRGBA32(34, 51, 68, 17));

    uint16_t rgba4444 = 0;
    // Values are clamped and then rounded to 4 bits: 1.5 gives 15, -1 gives 0, 0.5 * 15 = 7.5
    // gives 8 and 0.25 * 15 = 3.75 gives 4.
    SetPixelFromColor(reinterpret_cast<uint8_t*>(&rgba4444), ColorRGBAf(1.5f, -1.0f, 0.5f, 0.25f),
                      kTexFormatRGBA4444);
    EXPECT_EQ(rgba4444, (15 << 12) | (0 << 8) | (8 << 4) | 4);

    float argbFloat[4];
    const ColorRGBAf written(0.25f, -3.0f, 7.5f, 0.125f);
    // Float formats keep values outside 0..1, so the round trip must be exact even for -3 and 7.5.
    SetPixelFromColor(reinterpret_cast<uint8_t*>(argbFloat), written, kTexFormatARGBFloat);
    ColorRGBAf read;
    GetPixelAsColor(reinterpret_cast<uint8_t*>(argbFloat), kTexFormatARGBFloat, read);
    EXPECT_EQ(read, written);

    LogCapture log;
    uint8_t untouched[4] = {9, 9, 9, 9};
    // A format without pixel access leaves the destination alone and logs one message. The text is
    // the one SetImagePixels uses.
    SetPixelFromRGBA32(untouched, ColorRGBA32(1, 2, 3, 4), kTexFormatDXT1);
    EXPECT_THAT(untouched, Each(9));
    EXPECT_THAT(
        log.TakeMessages(),
        ElementsAre("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float "
                    "formats"));
}

TEST(PixelAccess, SetImagePixelWrapsOrClamps)
{
    Image image(4, 1, kTexFormatAlpha8);
    memset(image.GetImageData(), 0, 4);
    // With false, x = -1 wraps to the last column, 3; with true it is clamped to column 0. The
    // second write leaves the first in place, so both show in the final row.
    SetImagePixel(image, -1, 0, false, ColorRGBAf(0, 0, 0, 1));
    EXPECT_THAT(Row(image, 0), ElementsAre(0, 0, 0, 255));
    SetImagePixel(image, -1, 0, true, ColorRGBAf(0, 0, 0, 0.5f));
    EXPECT_THAT(Row(image, 0), ElementsAre(128, 0, 0, 255));
}

TEST(ImagePadding, CompressedBlocksGoToTheCornerOfAZeroedGrid)
{
    uint8_t source[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t destination[32];
    memset(destination, 0xEE, sizeof(destination));
    // An 8 x 8 DXT1 grid has four blocks of 8 bytes, and a 4 x 4 source is one of them. It goes to
    // block 0, and the 24 bytes after it must lose their 0xEE marker.
    CopyCompressedBlocksPadded(kTexFormatDXT1, source, sizeof(source), 4, 4, destination, sizeof(destination),
                               8, 8, true);
    EXPECT_THAT(std::vector<uint8_t>(destination, destination + 8), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_THAT(std::vector<uint8_t>(destination + 8, destination + 32), Each(0));

    // A 6x6 ETC1 level stores 18 bytes: two whole blocks of its four. Only
    // those are read; the rest of the grid is zeroed.
    uint8_t level[18];
    memset(level, 0x77, sizeof(level));
    memset(destination, 0xEE, sizeof(destination));
    CopyCompressedBlocksPadded(kTexFormatETC1, level, sizeof(level), 6, 6, destination, sizeof(destination),
                               8, 8, true);
    EXPECT_THAT(std::vector<uint8_t>(destination, destination + 16), Each(0x77));
    EXPECT_THAT(std::vector<uint8_t>(destination + 16, destination + 32), Each(0));

    // A destination shorter than its grid is written only as far as it goes.
    uint8_t shortDestination[8 + 1];
    memset(shortDestination, 0xEE, sizeof(shortDestination));
    // The array is one byte longer than the size passed in, so its last byte guards the end. The
    // full grid would need 32 bytes.
    CopyCompressedBlocksPadded(kTexFormatDXT1, source, sizeof(source), 4, 4, shortDestination, 8, 8, 8, true);
    EXPECT_EQ(shortDestination[8], 0xEE);
}

TEST(ImagePadding, ExtendEdgesRepeatsTheLastValidColumnAndRow)
{
    Image image(4, 4, kTexFormatAlpha8);
    memset(image.GetImageData(), 0, 16);
    const uint8_t valid[2][3] = {{1, 2, 3}, {4, 5, 6}};
    for (int y = 0; y < 2; ++y)
        memcpy(image.GetRowPtr(y), valid[y], 3);
    // Only the 3 x 2 corner holds valid pixels. Column 3 repeats column 2, and rows 2 and 3 repeat
    // row 1 with its extended column, so the far corner becomes 6 and not the initial zero.
    ExtendImageEdges(image, 3, 2);
    EXPECT_THAT(Row(image, 0), ElementsAre(1, 2, 3, 3));
    EXPECT_THAT(Row(image, 1), ElementsAre(4, 5, 6, 6));
    EXPECT_THAT(Row(image, 2), ElementsAre(4, 5, 6, 6));
    EXPECT_THAT(Row(image, 3), ElementsAre(4, 5, 6, 6));
}

TEST(ImageBlit, ConvertsAndRescalesBetweenFormats)
{
    Image source(2, 2, kTexFormatRGBA32);
    const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    memcpy(source.GetImageData(), pixels, 16);
    Image argb(2, 2, kTexFormatARGB32);
    // Equal sizes, so only the channel order changes: ARGB32 stores alpha first in memory, and red
    // (255, 0, 0, 255) becomes 255, 255, 0, 0.
    ImageReference::BlitImage(argb, source, 0);
    EXPECT_THAT(Row(argb, 0), ElementsAre(255, 255, 0, 0, 255, 0, 255, 0));

    Image halved(1, 1, kTexFormatRGBA32);
    // Bilinear blends in 8-bit fixed point and truncates: halfway between 0 and 255 is 127.
    ImageReference::BlitImage(halved, source, 2);
    EXPECT_THAT(Row(halved, 0), ElementsAre(127, 127, 127, 255));

    // Mode 3 into a packed format resizes in RGBA32, then converts.
    Image wide(4, 4, kTexFormatRGBA32);
    memset(wide.GetImageData(), 255, 64);
    Image packed(2, 2, kTexFormatRGB565);
    memset(packed.GetImageData(), 0, 8);
    ImageReference::BlitImage(packed, wide, 3);
    EXPECT_THAT(Row(packed, 0), Each(0xFF));
}

// Packed16 has no per-pixel access: its two-byte pixels must not be read or
// written as four-byte ones. Converting, rescaling and clearing leave both
// sides and the bytes after the pixels as they were; a copy of the same
// format and size still moves its bytes.
TEST(ImageBlit, AFormatWithoutPerPixelAccessIsNeitherConvertedNorCleared)
{
    // The 8 spare bytes keep a mistaken four-byte access inside the vector, where it changes the
    // marker instead of unrelated memory. The same holds for the 1 x 1 buffer below.
    std::vector<uint8_t> packedBytes(2 * 2 * 2 + 8, 0x5A);
    const ImageReference packed(2, 2, 4, kTexFormatPacked16, packedBytes.data());
    std::vector<uint8_t> smallBytes(2 + 8, 0x5A);
    const ImageReference small(1, 1, 2, kTexFormatPacked16, smallBytes.data());
    Image rgba(2, 2, kTexFormatRGBA32);
    memset(rgba.GetImageData(), 0x11, 16);
    // The three blits cover converting into the format at equal size, rescaling into it, and
    // reading from it.
    for (const int mode : {0, 2, 3})
    {
        ImageReference::BlitImage(packed, rgba, mode);
        ImageReference::BlitImage(small, rgba, mode);
        ImageReference::BlitImage(rgba, packed, mode);
    }
    ImageReference::ClearImage(packed, ColorRGBA32(1, 2, 3, 4), 3);
    EXPECT_THAT(packedBytes, Each(0x5A));
    EXPECT_THAT(smallBytes, Each(0x5A));
    EXPECT_THAT(Row(rgba, 0), Each(0x11));
    EXPECT_THAT(Row(rgba, 1), Each(0x11));

    std::vector<uint8_t> copyBytes(2 * 2 * 2, 0);
    ImageReference::BlitImage(ImageReference(2, 2, 4, kTexFormatPacked16, copyBytes.data()), packed, 0);
    EXPECT_THAT(copyBytes, Each(0x5A));
}

// Views into one buffer that overlap must give what the same blit gives when
// the source is read from an untouched copy of the buffer.
TEST(ImageBlit, OverlappingSourceAndDestinationReadTheSourceBeforeWritingIt)
{
    constexpr int32_t kRGBA = kTexFormatRGBA32;
    struct View
    {
        int offset, width, height, rowBytes;
        int32_t format;
    };
    // In each case a plain forward pass would overwrite source pixels before reading them.
    // Widening Alpha8 in place, the first RGBA pixel covers bytes 0 to 3, which hold source pixels
    // 0 to 3. When doubling, the first destination row of 16 bytes covers the whole 2 x 2 source.
    const struct
    {
        const char* name;
        View source, destination;
        int mode; // -1: BlitImageAt at (x, y)
        int x, y;
    } cases[] = {
        {"rows shifted up by one", {0, 4, 3, 16, kRGBA}, {0, 4, 4, 16, kRGBA}, -1, 0, 1},
        {"pixels shifted right by one", {0, 3, 4, 16, kRGBA}, {0, 4, 4, 16, kRGBA}, -1, 1, 0},
        {"alpha widened to RGBA in place", {0, 4, 4, 4, kTexFormatAlpha8}, {0, 4, 4, 16, kRGBA}, 0, 0, 0},
        {"RGB widened to RGBA in place", {0, 4, 4, 12, kTexFormatRGB24}, {0, 4, 4, 16, kRGBA}, 0, 0, 0},
        {"doubled in place, nearest", {0, 2, 2, 8, kRGBA}, {0, 4, 4, 16, kRGBA}, 1, 0, 0},
        {"doubled in place, bilinear", {0, 2, 2, 8, kRGBA}, {0, 4, 4, 16, kRGBA}, 2, 0, 0},
        {"doubled in place, resampled", {0, 2, 2, 8, kRGBA}, {0, 4, 4, 16, kRGBA}, 3, 0, 0},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> shared(64);
        // The step 37 is odd, so the 64 values are all different modulo 256 and a byte taken from
        // the wrong place cannot match by chance.
        for (size_t i = 0; i < shared.size(); ++i)
            shared[i] = static_cast<uint8_t>(i * 37 + 11);
        std::vector<uint8_t> untouched = shared;
        std::vector<uint8_t> expected = shared;
        const auto view = [](std::vector<uint8_t>& bytes, const View& v)
        { return ImageReference(v.width, v.height, v.rowBytes, v.format, bytes.data() + v.offset); };
        const auto blit = [&](const ImageReference& destination, const ImageReference& source)
        {
            if (c.mode < 0)
                ImageReference::BlitImageAt(destination, c.x, c.y, source);
            else
                ImageReference::BlitImage(destination, source, c.mode);
        };
        // Here source and destination are separate buffers with equal contents, so overlap cannot
        // affect the result. The next line repeats the blit with both views in one buffer.
        blit(view(expected, c.destination), view(untouched, c.source));
        blit(view(shared, c.destination), view(shared, c.source));
        EXPECT_EQ(shared, expected) << c.name;
    }
}

TEST(MipMaps, VolumeLevelsAverageSlicePairs)
{
    // 4x4x3 Alpha8: slice k filled with 10 * (k + 1).
    const int levelBytes[] = {48, 4, 1};
    std::vector<uint8_t> chain(levelBytes[0] + levelBytes[1] + levelBytes[2] + 1, 0);
    for (int k = 0; k < 3; ++k)
        memset(chain.data() + 16 * k, 10 * (k + 1), 16);
    // The levels follow one another in the buffer: 4 x 4 x 3 takes 48 bytes, 2 x 2 x 1 takes 4 and
    // the last takes 1. Depth 3 halves to 1, so slices 0 and 1 average to (10 + 20) / 2 = 15 and
    // the slice of 30s is left out. The last level, at 48 + 4 = 52, averages four 15s.
    CreateMipMap(chain.data(), 4, 4, 3, kTexFormatAlpha8);
    EXPECT_THAT(std::vector<uint8_t>(chain.begin() + 48, chain.begin() + 52), Each(15))
        << "2x2x1 from slices 0 and 1 only";
    EXPECT_EQ(chain[52], 15);
}
} // namespace
