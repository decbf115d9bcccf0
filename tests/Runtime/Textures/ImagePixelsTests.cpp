/*
 * Exercises rectangle reads and writes on raw texture bytes: which blocks a partial decode
 * touches, how bad arguments are reported, and how colours are converted on the way in and out.
 * Compressed input comes from a generator with a fixed seed, so a failure repeats from run to run.
 * Partial reads are compared with a decode of the whole image or with colours written just before.
 * Where errors are expected, the captured log is drained after each call, so a message is matched
 * with the call that caused it.
 */
#include "Runtime/Textures/Decode/DecompressNativeTextureFormat.h"
#include "Runtime/Textures/ImagePixels.h"
#include "Runtime/Textures/TextureFormatInfo.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
std::vector<uint8_t> PseudoRandomBytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    uint32_t state = 12345;
    for (uint8_t& byte : bytes)
    {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every platform.
        // The byte is taken from bits 16 to 23 because the low bits of such a generator repeat
        // after very short periods.
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}


bool SameColor(const ColorRGBA32& a, const ColorRGBA32& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(ImagePixels, AnETC1RectangleDecodesOnlyTheBlocksItTouches)
{
    constexpr int kSide = 12;
    const std::vector<uint8_t> blocks =
        PseudoRandomBytes(static_cast<size_t>(CalculateImageSize(kSide, kSide, kTexFormatETC1)));
    std::vector<ColorRGBA32> whole(kSide * kSide);
    // The whole decode is the reference for the partial one, so the test stops here if it fails.
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatETC1, kSide, kSide, blocks.data(), blocks.size(),
                                              kSide, kSide, reinterpret_cast<uint8_t*>(whole.data())));

    DecompressedRegion region;
    // ETC1 blocks are 4 x 4 pixels. Columns 5 to 7 lie in the block column starting at 4, while
    // rows 6 to 8 cross from the block row at 4 into the one at 8. The region therefore grows
    // outwards to origin (4, 4) and size 4 x 8.
    DecompressImageRegion(region, blocks.data(), blocks.size(), kSide, kSide, kTexFormatETC1, 5, 6, 3, 3);
    EXPECT_EQ(region.originX, 4);
    EXPECT_EQ(region.originY, 4);
    EXPECT_EQ(region.regionWidth, 4);
    EXPECT_EQ(region.regionHeight, 8);

    std::vector<ColorRGBA32> rectangle(9);
    ASSERT_TRUE(GetImagePixels32(blocks.data(), blocks.size(), kSide, kSide, kTexFormatETC1, 5, 6, 3, 3,
                                 rectangle.data()));
    // The rectangle is packed with 3 pixels per row, the reference with 12, so rectangle[0] must
    // equal whole[6 * 12 + 5], which is whole[77].
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_TRUE(SameColor(rectangle[y * 3 + x], whole[(6 + y) * kSide + 5 + x])) << x << ", " << y;
}

// Levels whose sides are not whole blocks: the image-size rule (bits for the
// ETC family) is shorter than the blocks, so reads must stop at the bytes.
TEST(ImagePixels, CompressedReadsStayInsideTheLevelsBytes)
{
    struct Case
    {
        int32_t format;
        int width, height;
    };
    for (const Case& c : {Case{kTexFormatETC1, 5, 5}, Case{kTexFormatETC2RGBA8, 5, 5},
                          Case{kTexFormatETC2RGBA1, 7, 3}, Case{kTexFormatASTC6x6RGB, 7, 7}})
    {
        SCOPED_TRACE(c.format);
        const size_t size = static_cast<size_t>(CalculateImageSize(c.width, c.height, c.format));
        // Exactly the level's bytes on the heap, so that a read past them is caught.
        std::vector<uint8_t> level = PseudoRandomBytes(size);
        std::vector<ColorRGBA32> pixels(static_cast<size_t>(c.width) * c.height);
        EXPECT_TRUE(GetImagePixels32(level.data(), level.size(), c.width, c.height, c.format, 0, 0, c.width,
                                     c.height, pixels.data()));
        // The last pixel lies in the last block, the one the level may not hold. For 5 x 5 ETC1,
        // pixel (4, 4) is in the fourth 8-byte block, which would start at byte 24 of a 13-byte
        // level, yet the read still has to succeed.
        EXPECT_TRUE(GetImagePixels32(level.data(), level.size(), c.width, c.height, c.format, c.width - 1,
                                     c.height - 1, 1, 1, pixels.data()));
    }
    // 5 x 5 ETC1 counts 13 bytes.
    EXPECT_EQ(CalculateImageSize(5, 5, kTexFormatETC1), 13);
}

TEST(ImagePixels, RectangleErrorsNameTheFailingSide)
{
    LogCapture log;
    std::vector<uint8_t> pixels(4 * 4 * 4);
    std::vector<ColorRGBA32> out(16);
    struct Case
    {
        int x, y, width, height;
        const char* message;
    };
    // The y side is reported ahead of x: the first and third cases fail on both sides and name
    // only y. The fourth case adds up to more than an int holds, so the check must not wrap round
    // to a negative sum and accept it. An empty rectangle has a message of its own.
    const Case cases[] = {
        {-1, -2, 1, 1, "Texture rectangle is out of bounds (-2 < 0)"},
        {3, 0, 2, 1, "Texture rectangle is out of bounds (3 + 2 > 4)"},
        {-1, 3, 1, 3, "Texture rectangle is out of bounds (3 + 3 > 4)"},
        {INT_MAX - 1, 0, 5, 1, "Texture rectangle is out of bounds (2147483646 + 5 > 4)"},
        {0, 0, 0, 1, "Width and height must be positive"},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(GetImagePixels32(pixels.data(), pixels.size(), 4, 4, kTexFormatRGBA32, c.x, c.y, c.width,
                                      c.height, out.data()));
        EXPECT_THAT(log.TakeMessages(), ElementsAre(c.message));
    }
    const std::string unsupportedGet =
        "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, "
        "Alpha8, RGBAFloat, RGBAHalf or one of supported compressed formats.";
    for (int32_t format : {kTexFormatDXT1, kTexFormatRGBA4444, kTexFormatEAC1A})
    {
        EXPECT_FALSE(GetImagePixels32(pixels.data(), pixels.size(), 4, 4, format, 0, 0, 4, 4, out.data()));
        EXPECT_THAT(log.TakeMessages(), ElementsAre(unsupportedGet));
    }
    // The rectangle is valid for a 4 x 4 image, so it is the format together with a partial read
    // that is refused, with the same message as a format that cannot be read at all.
    EXPECT_FALSE(
        GetImagePixels32(pixels.data(), pixels.size(), 4, 4, kTexFormatPVRTC4RGB, 0, 0, 2, 2, out.data()))
        << "PVRTC decodes whole images only";
    EXPECT_THAT(log.TakeMessages(), ElementsAre(unsupportedGet));
}

TEST(ImagePixels, SetPixelsWritesRowsFromYAndCopiesFloatsUnchanged)
{
    LogCapture log;
    const ColorRGBAf colors[4] = {{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {2.5f, -1, 0, 1}, {0, 0, 1, 1}};
    std::vector<uint8_t> rgba(3 * 3 * 4, 0);
    // The colours fill the rectangle row by row, so colors[2] lands at the start of its second
    // row, image pixel (1, 2).
    ASSERT_TRUE(SetImagePixels(rgba.data(), rgba.size(), 3, 3, kTexFormatRGBA32, 1, 1, 2, 2, 4, colors));
    std::vector<ColorRGBA32> read(4);
    ASSERT_TRUE(GetImagePixels32(rgba.data(), rgba.size(), 3, 3, kTexFormatRGBA32, 1, 1, 2, 2, read.data()));
    EXPECT_TRUE(SameColor(read[0], ColorRGBA32(255, 0, 0, 255)));
    // Components are clamped to 0..1 and rounded to bytes: 0.5 becomes 127.5 and then 128, while
    // the 2.5 and -1 of the next colour become 255 and 0.
    EXPECT_TRUE(SameColor(read[1], ColorRGBA32(0, 255, 0, 128)));
    EXPECT_TRUE(SameColor(read[2], ColorRGBA32(255, 0, 0, 255)));
    EXPECT_EQ(rgba[0], 0) << "outside the rectangle nothing changes";

    // Two floats per pixel: red and green are kept, blue and alpha are dropped. Unlike the byte
    // format above, 2.5 and -1 arrive unclamped.
    std::vector<float> floats(2 * 2 * 2, 0.0f);
    ASSERT_TRUE(SetImagePixels(reinterpret_cast<uint8_t*>(floats.data()), floats.size() * 4, 2, 2,
                               kTexFormatRGFloat, 0, 0, 2, 2, 4, colors));
    EXPECT_THAT(floats, ElementsAre(1, 0, 0, 1, 2.5f, -1, 0, 0));
    EXPECT_THAT(log.TakeMessages(), IsEmpty());

    const std::string unsupportedSet =
        "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float formats";
    // Writing accepts fewer formats than reading: BGRA32 is named in the read message but refused
    // here, and RGBFloat is refused although RGFloat was accepted above.
    for (int32_t format : {kTexFormatBGRA32, kTexFormatRGBFloat, kTexFormatDXT1})
    {
        EXPECT_FALSE(SetImagePixels(rgba.data(), rgba.size(), 1, 1, format, 0, 0, 1, 1, 4, colors));
        EXPECT_THAT(log.TakeMessages(), ElementsAre(unsupportedSet));
    }
    // 3 x 2 needs six colours and only four are given.
    EXPECT_FALSE(SetImagePixels(rgba.data(), rgba.size(), 3, 3, kTexFormatRGBA32, 0, 0, 3, 2, 4, colors));
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Array size must be at least width*height"));
    // Four colours are enough here, so the bounds check is what fails (2 + 2 > 3). The write
    // message carries no numbers, unlike the one for reads.
    EXPECT_FALSE(SetImagePixels(rgba.data(), rgba.size(), 3, 3, kTexFormatRGBA32, 2, 2, 2, 2, 4, colors));
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Texture rectangle is out of bounds"));
}
} // namespace
