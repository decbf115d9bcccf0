/*
 * Checks pixel conversion, scaling, clearing and row flipping in ImageBlitter by comparing exact
 * bytes. Sources are filled by hand, one call is made, and the result is read back through Bytes
 * or compared with the bytes of a literal. The last argument of BlitImagePixels picks the scaling:
 * 0 copies the overlap, 1 takes the nearest pixel and 2 blends. Unsupported float operations are
 * expected to log one message, which LogCapture collects.
 */
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/ImageBlitter.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Serves as a destination for PixelConverter alone; no Image is made with it.
constexpr int32_t kLuminance = 1001;

std::vector<uint8_t> Bytes(const ImageReference& image)
{
    const uint8_t* data = image.GetImageData();
    // Takes whole rows, so a comparison would also see row padding; the flip test expects exactly
    // nine bytes for a 1 x 3 RGB24 image.
    return std::vector<uint8_t>(data, data + image.GetRowBytes() * image.GetHeight());
}

// One pixel's bytes, as the value's memory holds them.
template <class T>
std::vector<uint8_t> PixelBytes(const T& value)
{
    // The bytes come out in the machine's order: on a little-endian machine uint16_t(0xF800)
    // becomes 0x00, 0xF8.
    std::vector<uint8_t> bytes(sizeof(value));
    std::memcpy(bytes.data(), &value, sizeof(value));
    return bytes;
}

TEST(ImageBlitterTest, SinglePixelsConvertBetweenFormats)
{
    struct Case
    {
        const char* what;
        int32_t sourceFormat;
        std::vector<uint8_t> source;
        int32_t destinationFormat;
        std::vector<uint8_t> expected;
    };
    const float rgbaHalfRed[4] = {0.5f, 1.0f, 1.0f, 1.0f};
    std::vector<uint8_t> floatRed(16);
    std::memcpy(floatRed.data(), rgbaHalfRed, 16);
    // The expected bytes follow the destination's channel order. In the luminance case the source
    // bytes are alpha 255, red 255, green 0, blue 0, and red's weight of about 0.3 gives 76. In
    // the last case 2.0 is clamped to 255, 0.5 * 255 = 127.5 rounds to 128, and the missing blue
    // and alpha count as 1.
    Case cases[] = {
        {"565 red widens to 255 with opaque alpha", kTexFormatRGB565, PixelBytes(uint16_t(0xF800)),
         kTexFormatARGB32, {255, 255, 0, 0}},
        {"luminance weighs each channel apart", kTexFormatARGB32, PixelBytes(uint32_t(0x0000FFFF)), kLuminance, {76}},
        {"missing float colour channels become 1", kTexFormatRFloat, PixelBytes(0.5f), kTexFormatRGBAFloat, floatRed},
        {"alpha only into RGB gives black", kTexFormatAlpha8, PixelBytes(uint8_t(200)), kTexFormatRGB24, {0, 0, 0}},
        {"4444 nibbles widen by 17 through ARGB32", kTexFormatRGBA4444, PixelBytes(uint16_t(0x1234)),
         kTexFormatRGB24, {0x11, 0x22, 0x33}},
        {"float to bytes clamps and rounds", kTexFormatRGFloat, PixelBytes(std::array<float, 2>{2.0f, 0.5f}),
         kTexFormatRGBA32, {255, 128, 255, 255}},
    };
    for (Case& c : cases)
    {
        // Row converters, since luminance is no image format of its own.
        std::vector<uint8_t> bytes(c.expected.size(), 0xAB);
        ImageBlitter::PixelConverter converter(c.sourceFormat, c.destinationFormat);
        // The destination comes before the source here, the reverse of BlitImagePixels.
        ImageBlitter::ConvertRows(converter, bytes.data(), c.source.data(), 1);
        EXPECT_THAT(bytes, ElementsAreArray(c.expected)) << c.what;
    }
}

TEST(ImageBlitterTest, FloatToHalfRoundsToNearest)
{
    // 65504 is the largest finite half. 65520 lies midway between it and 65536 and becomes
    // infinity, while 65512 is nearer to 65504 and stays there. Near 32768 halves are 32 apart, so
    // 32784 is a tie and goes to the even 0x7800; the tie just above 1.0 goes up to the odd 0x3C01
    // instead.
    struct Case
    {
        float value;
        uint16_t half;
    } cases[] = {
        {65504.0f, 0x7BFF}, {65520.0f, 0x7C00}, {-65520.0f, 0xFC00}, {1.0f, 0x3C00},
        {1.0f + 0x1p-11f, 0x3C01}, // halfway, in the normal range, rounds up
        {32768.0f + 16.0f, 0x7800}, {65504.0f + 8.0f, 0x7BFF}, // the exact path rounds halfway to even
        {0x1p-24f, 0x0001},         // the smallest denormal
        {0x1p-26f, 0x0000},         {-0x1p-26f, 0x0000}, // below 2^-25, sign dropped
        {INFINITY, 0x7C00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageBlitter::FloatToHalf(c.value), c.half) << c.value;
    EXPECT_EQ(ImageBlitter::HalfToFloat(0x7BFF), 65504.0f);
    // The smallest denormal must survive the way back rather than become zero.
    EXPECT_EQ(ImageBlitter::HalfToFloat(0x0001), 0x1p-24f);
}

TEST(ImageBlitterTest, ImagesOfDifferentFormatsConvertTheirOverlap)
{
    Image source(2, 1, kTexFormatRGB565);
    const uint16_t pixels[2] = {0xF800, 0x001F};
    std::memcpy(source.GetImageData(), pixels, sizeof(pixels));
    Image destination(1, 1, kTexFormatARGB32);
    // The destination has room for one pixel, so the red one is converted and the blue one is
    // dropped.
    ImageBlitter::BlitImagePixels(source, destination, 0);
    EXPECT_THAT(Bytes(destination), ElementsAre(255, 255, 0, 0));
}

TEST(ImageBlitterTest, FilterZeroCopiesTheOverlapWithoutScaling)
{
    Image source(4, 4, kTexFormatARGB32);
    for (int i = 0; i < 64; ++i)
        source.GetImageData()[i] = static_cast<uint8_t>(i);
    Image destination(2, 2, kTexFormatARGB32);
    ImageBlitter::BlitImagePixels(source, destination, 0);
    // A source row is 16 bytes, so the second destination row starts at byte 16.
    EXPECT_THAT(Bytes(destination), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23));
}

TEST(ImageBlitterTest, ByteImagesScaleNearestAndBilinear)
{
    Image source(2, 1, kTexFormatAlpha8);
    source.GetImageData()[0] = 0;
    source.GetImageData()[1] = 200;
    Image nearest(4, 1, kTexFormatAlpha8);
    ImageBlitter::BlitImagePixels(source, nearest, 1);
    EXPECT_THAT(Bytes(nearest), ElementsAre(0, 0, 200, 200));
    // Growing spans the source end to end in 16.16 steps of 65536 / 3, so
    // the last position stops one step short of the second pixel.
    Image bilinear(4, 1, kTexFormatAlpha8);
    ImageBlitter::BlitImagePixels(source, bilinear, 2);
    // The positions are 0, 21845, 43690 and 65535. The values fit a blend weight cut to 8 bits:
    // 43690 / 256 gives 170, and 200 * 170 / 256 = 132.8 is stored as 132.
    EXPECT_THAT(Bytes(bilinear), ElementsAre(0, 66, 132, 199));
}

TEST(ImageBlitterTest, FloatScalingWorksOnlyBetweenFourFloatImagesOfOneFormat)
{
    Image source(2, 1, kTexFormatRGBAFloat);
    const float pixels[8] = {0, 0, 0, 0, 1, 2, 4, 8};
    std::memcpy(source.GetImageData(), pixels, sizeof(pixels));
    Image grown(3, 1, kTexFormatRGBAFloat);
    ImageBlitter::BlitImagePixels(source, grown, 2);
    const float* out = reinterpret_cast<const float*>(grown.GetImageData());
    // The middle of three pixels falls halfway between the two source pixels, so each channel is
    // half of the second one's.
    EXPECT_THAT(std::vector<float>(out + 4, out + 8), ElementsAre(0.5f, 1.0f, 2.0f, 4.0f));

    struct Case
    {
        int32_t from, to;
        const char* message;
    } cases[] = {
        {kTexFormatRGBAHalf, kTexFormatRGBAHalf, "Bilinear floating-point blitter is only supported for RGBA float formats"},
        {kTexFormatRGBAFloat, kTexFormatARGBFloat,
         "Bilinear floating-point blitter is not supported for different pixel formats"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        Image from(2, 2, c.from);
        std::memset(from.GetImageData(), 0x3C, from.GetRowBytes() * 2);
        Image to(3, 3, c.to);
        std::memset(to.GetImageData(), 0xAB, to.GetRowBytes() * 3);
        // The copy taken before the call proves that a refused blit leaves the destination as it
        // was.
        const std::vector<uint8_t> before = Bytes(to);
        ImageBlitter::BlitImagePixels(from, to, 2);
        EXPECT_THAT(log.TakeMessages(), ElementsAre(c.message));
        EXPECT_EQ(Bytes(to), before) << c.message;
    }
}

TEST(ImageBlitterTest, ClearWritesOnlyTheSelectedChannelsTheFormatHas)
{
    struct Case
    {
        const char* what;
        int32_t format;
        // A bit mask: 1 selects colour, 2 selects alpha and 3 both.
        int channels;
        std::vector<uint8_t> expected;
    } cases[] = {
        {"565 has no alpha", kTexFormatRGB565, 2, {0x55, 0x55}},
        {"colour keeps alpha", kTexFormatARGB32, 1, {0x55, 0x10, 0x20, 0x30}},
        {"alpha keeps colour", kTexFormatRGBA32, 2, {0x55, 0x55, 0x55, 0x40}},
        {"4444 takes the top bits", kTexFormatARGB4444, 3, {0x23, 0x41}},
    };
    for (const Case& c : cases)
    {
        Image image(1, 1, c.format);
        std::memset(image.GetImageData(), 0x55, image.GetRowBytes());
        // For ARGB4444 each channel keeps its top four bits: alpha 4, red 1, green 2 and blue 3
        // make 0x4123, stored low byte first as 0x23, 0x41.
        ImageBlitter::ClearImagePixels(image, ColorRGBA32(0x10, 0x20, 0x30, 0x40), c.channels);
        EXPECT_THAT(Bytes(image), ElementsAreArray(c.expected)) << c.what;
    }

    LogCapture log;
    Image floats(1, 1, kTexFormatRHalf);
    ImageBlitter::ClearImagePixels(floats, ColorRGBA32(1, 2, 3, 4), 3);
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Clearing float images not supported in player"));
}

TEST(ImageBlitterTest, FlipSwapsRows)
{
    // With an odd number of rows the middle one has no partner and must stay in place.
    Image image(1, 3, kTexFormatRGB24);
    for (int i = 0; i < 9; ++i)
        image.GetImageData()[i] = static_cast<uint8_t>(i);
    ImageBlitter::FlipImageRows(image);
    EXPECT_THAT(Bytes(image), ElementsAre(6, 7, 8, 3, 4, 5, 0, 1, 2));
}
} // namespace
