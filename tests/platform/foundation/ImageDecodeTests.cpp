/*
 * Round-trips, damages and resizes small pictures built in memory, so no fixture files are needed.
 * Pixels go from a generator through the codec's own encoder, or through libpng's writer for
 * layouts that encoder does not produce, and the resulting bytes go to DecodePng. Damage is made
 * by editing the bytes of a good PNG, with the header checksum recomputed where only the size
 * claim should be wrong. Outputs for the refusal tests start out filled, which shows that a
 * failure clears them. The tests share no state and can run in any order.
 */
#include "platform/foundation/ImageCodec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using foundation::RgbaImage;

// A gtest ASSERT cannot be used in a function that returns a value, so a failed encode is recorded
// here and the caller goes on with whatever bytes it left.
std::vector<uint8_t> Encode(const RgbaImage& image)
{
    std::vector<uint8_t> png;
    EXPECT_TRUE(foundation::EncodePng(image.rgba.data(), image.width, image.height, png));
    return png;
}

// Every channel varies, so swapped channels, shifted rows or lost alpha show up in a comparison.
// Pixel 7 gives shade 7 * 37 = 259, masked to 3, and so the bytes 3, 252, 255, 120. Alpha cycles
// through 0, 60, 120, 180 and 240, which means a round trip must also keep the colour beneath
// fully transparent pixels.
RgbaImage Checkers(int32_t width, int32_t height)
{
    RgbaImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (size_t pixel = 0; pixel < image.rgba.size() / 4; ++pixel)
    {
        const uint8_t shade = static_cast<uint8_t>((pixel * 37) & 0xff);
        image.rgba[pixel * 4 + 0] = shade;
        image.rgba[pixel * 4 + 1] = static_cast<uint8_t>(255 - shade);
        image.rgba[pixel * 4 + 2] = static_cast<uint8_t>(pixel & 1 ? 255 : 0);
        image.rgba[pixel * 4 + 3] = static_cast<uint8_t>(pixel % 5 * 60);
    }
    return image;
}

// A PNG of another layout than the encoder writes, from libpng's own writer.
std::vector<uint8_t> EncodeAs(png_uint_32 format, const std::vector<uint8_t>& samples, int width, int height,
                              const std::vector<uint8_t>& colourMap = {})
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // The map holds three bytes an entry, so six bytes make two entries. Without a map the count
    // is 0 and the pointer below is null.
    image.colormap_entries = static_cast<png_uint_32>(colourMap.size() / 3);
    png_alloc_size_t size = 0;
    const void* map = colourMap.empty() ? nullptr : colourMap.data();
    // With no memory given, libpng only works out the size; the second call writes into a buffer
    // of that size. The 0 before the samples asks for no conversion to 8 bits, and the 0 after
    // them means rows are packed without padding.
    EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, samples.data(), 0, map), 0);
    std::vector<uint8_t> png(size);
    EXPECT_NE(png_image_write_to_memory(&image, png.data(), &size, 0, samples.data(), 0, map), 0);
    // The second call sets size to the bytes really written, so anything spare is dropped.
    png.resize(size);
    return png;
}

// The header's sides replaced, its checksum made right again, so only the
// claim is false.
std::vector<uint8_t> ClaimingSides(std::vector<uint8_t> png, uint32_t width, uint32_t height)
{
    // Signature (8), length (4), "IHDR" (4), then width and height.
    for (int byte = 0; byte < 4; ++byte)
    {
        // PNG stores integers with the highest byte first: a width of 40 becomes 0, 0, 0, 40 at
        // offsets 16 to 19, and the height follows at 20 to 23.
        png[16 + byte] = static_cast<uint8_t>(width >> (24 - 8 * byte));
        png[20 + byte] = static_cast<uint8_t>(height >> (24 - 8 * byte));
    }
    // A chunk's checksum covers its type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12, which puts the checksum itself at 29. Left stale, it would get the file refused
    // for damage before the sides mattered.
    const uLong crc = crc32(0, png.data() + 12, 17);
    for (int byte = 0; byte < 4; ++byte)
        png[29 + byte] = static_cast<uint8_t>(crc >> (24 - 8 * byte));
    return png;
}

// A chunk of an unknown kind, with a wrong checksum, before the header:
// libpng passes over it, while the header can no longer be read alone.
std::vector<uint8_t> HeaderBehindADamagedChunk(const std::vector<uint8_t>& png)
{
    std::vector<uint8_t> bytes(png.begin(), png.begin() + 8);
    // Length 1, type, one data byte and four checksum bytes make 13, moving IHDR from offset 8 to
    // 21. The lower-case first letter marks the chunk as ancillary, which lets a reader skip it.
    const uint8_t chunk[] = {0, 0, 0, 1, 'u', 'H', 'D', 'R', 0, 1, 2, 3, 4};
    bytes.insert(bytes.end(), std::begin(chunk), std::end(chunk));
    bytes.insert(bytes.end(), png.begin() + 8, png.end());
    return bytes;
}

TEST(ImageDecodeTests, WhatTheEncoderWroteReadsBackUnchanged)
{
    // The single pixel, the odd widths and the 2560-byte rows of the last size would expose a
    // wrong row stride or padding.
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{5, 3}, std::pair{3, 9}, std::pair{640, 2}})
    {
        const RgbaImage original = Checkers(width, height);
        RgbaImage decoded;
        std::string error;
        ASSERT_TRUE(foundation::DecodePng(Encode(original).data(), Encode(original).size(), decoded, &error))
            << width << "x" << height << ": " << error;
        EXPECT_EQ(decoded.width, width);
        EXPECT_EQ(decoded.height, height);
        EXPECT_EQ(decoded.rgba, original.rgba) << width << "x" << height;
    }
}

// Grey, colour without alpha and palette files all come out as four bytes a
// pixel, opaque where the file has no alpha.
TEST(ImageDecodeTests, OtherLayoutsExpandToOpaqueRgba)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> png;
        std::vector<uint8_t> expected;
    };
    // Expected bytes are written out by hand. Grey 128 repeats into three channels with alpha 255;
    // palette indexes 1, 0, 1 look up the second, first and second entries, giving blue 90, red
    // 200, blue 90.
    const Case cases[] = {
        {"grey",
         EncodeAs(PNG_FORMAT_GRAY, {0, 128, 255}, 3, 1),
         {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255}},
        {"colour",
         EncodeAs(PNG_FORMAT_RGB, {10, 20, 30, 40, 50, 60}, 2, 1),
         {10, 20, 30, 255, 40, 50, 60, 255}},
        {"palette",
         EncodeAs(PNG_FORMAT_RGB_COLORMAP, {1, 0, 1}, 3, 1, {200, 0, 0, 0, 0, 90}),
         {0, 0, 90, 255, 200, 0, 0, 255, 0, 0, 90, 255}},
    };
    for (const Case& c : cases)
    {
        RgbaImage decoded;
        ASSERT_TRUE(foundation::DecodePng(c.png.data(), c.png.size(), decoded)) << c.name;
        EXPECT_EQ(decoded.rgba, c.expected) << c.name;
    }
}

// Whatever is wrong with the bytes, the answer is a refusal with a reason and
// an empty picture; a header's size claim is refused before the pixels are
// read, so memory follows the bytes present.
TEST(ImageDecodeTests, DamagedShortAndOverclaimingFilesAreRefused)
{
    const std::vector<uint8_t> good = Encode(Checkers(40, 40));
    std::vector<uint8_t> flipped = good;
    // XOR with a non-zero value is certain to change the byte, whatever it was, where storing a
    // fixed value might not.
    flipped[flipped.size() / 2] ^= 0x55;
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The cuts fall at different stages: 8 bytes leave the signature, 20 end after the width and
    // before the height, and half the file ends later still. The claimed sides carry a matching
    // checksum, so their refusal has to come from the numbers.
    const Case cases[] = {
        {"empty", {}},
        {"not a PNG", std::vector<uint8_t>(64, 'x')},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"pixels cut", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"pixels damaged", flipped},
        {"side above the limit", ClaimingSides(good, foundation::kMaxImageSide + 1, 1)},
        {"sides the bytes cannot hold",
         ClaimingSides(good, foundation::kMaxImageSide, foundation::kMaxImageSide)},
        {"zero side", ClaimingSides(good, 0, 40)},
        {"header behind a damaged chunk", HeaderBehindADamagedChunk(good)},
    };
    for (const Case& c : cases)
    {
        // A consistent 3 x 3 picture of 36 bytes goes in, so the checks for emptiness below fail
        // if a refusal leaves the old contents.
        RgbaImage decoded{3, 3, std::vector<uint8_t>(36, 1)};
        std::string error;
        EXPECT_FALSE(foundation::DecodePng(c.bytes.data(), c.bytes.size(), decoded, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(decoded.width, 0) << c.name;
        EXPECT_TRUE(decoded.rgba.empty()) << c.name;
    }
}

// A flat picture packs far tighter than a busy one, and tighter still when
// its file has fewer samples a pixel than the decoded RGBA: a genuine file of
// the largest size the ad library takes must still read.
TEST(ImageDecodeTests, FlatPicturesOfEveryLayoutRead)
{
    // Decoded, each picture takes 4 MiB, while grey holds 1 MiB of samples and a one-entry palette
    // needs only a single bit a pixel. Deflate shrinks flat data about a thousandfold, so RGBA can
    // exceed the file by several thousand times. A plausibility check that compares file bytes
    // with RGBA bytes alone would refuse these.
    constexpr int kSide = 1024;
    const size_t pixels = static_cast<size_t>(kSide) * kSide;
    struct Case
    {
        const char* name;
        std::vector<uint8_t> png;
        uint8_t expectedRed;
    };
    const Case cases[] = {
        {"grey", EncodeAs(PNG_FORMAT_GRAY, std::vector<uint8_t>(pixels, 0), kSide, kSide), 0},
        {"colour", EncodeAs(PNG_FORMAT_RGB, std::vector<uint8_t>(pixels * 3, 255), kSide, kSide), 255},
        {"palette",
         EncodeAs(PNG_FORMAT_RGB_COLORMAP, std::vector<uint8_t>(pixels, 0), kSide, kSide, {70, 80, 90}), 70},
    };
    for (const Case& c : cases)
    {
        RgbaImage decoded;
        std::string error;
        ASSERT_TRUE(foundation::DecodePng(c.png.data(), c.png.size(), decoded, &error))
            << c.name << " (" << c.png.size() << " bytes): " << error;
        // The size must hold before the first and last bytes are read, hence an assertion that
        // stops the test.
        ASSERT_EQ(decoded.rgba.size(), pixels * 4) << c.name;
        EXPECT_EQ(decoded.rgba[0], c.expectedRed) << c.name;
        EXPECT_EQ(decoded.rgba.back(), 255) << c.name;
    }
}

// Averaging the four channels separately would let invisible green bleed into the edge, so colour
// has to be weighted by alpha.
TEST(ImageDecodeTests, ResizingKeepsAFlatColourAndTransparentPixelsLendNone)
{
    // Left half opaque red, right half fully transparent green.
    RgbaImage source{8, 4, std::vector<uint8_t>(8 * 4 * 4)};
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x)
        {
            uint8_t* pixel = &source.rgba[(static_cast<size_t>(y) * 8 + x) * 4];
            // The length is explicit because the literals contain zero bytes, at which a string
            // copy would stop.
            if (x < 4)
                std::memcpy(pixel, "\xff\x00\x00\xff", 4);
            else
                std::memcpy(pixel, "\x00\xff\x00\x00", 4);
        }
    RgbaImage resized;
    // Going from 8 columns to 3, each result column spans 8 / 3 = 2.67 source columns. The middle
    // one runs from 2.67 to 5.33, across the edge at 4, and is where green could leak in.
    ASSERT_TRUE(foundation::ResizeRgba(source, 3, 2, resized));
    ASSERT_EQ(resized.width, 3);
    ASSERT_EQ(resized.height, 2);
    ASSERT_EQ(resized.rgba.size(), 3u * 2 * 4);
    for (size_t pixel = 0; pixel < 6; ++pixel)
    {
        // A result pixel with alpha 0 shows no colour, so its green is left unchecked.
        if (resized.rgba[pixel * 4 + 3] > 0)
        {
            EXPECT_EQ(resized.rgba[pixel * 4 + 1], 0)
                << "pixel " << pixel << " took green from transparent pixels";
        }
    }
    // The first result column lies wholly within the red half and must stay fully red and opaque.
    EXPECT_EQ(resized.rgba[0], 255);
    EXPECT_EQ(resized.rgba[3], 255);
}

TEST(ImageDecodeTests, ResizingRefusesSidesOutOfRangeAndBrokenSources)
{
    const RgbaImage source = Checkers(4, 4);
    struct Case
    {
        RgbaImage from;
        int32_t width, height;
    };
    // The first three rows ask for bad sides of a good source; the others are bad sources with
    // good sides. A 4 x 4 picture needs 64 bytes, not 10. A width of 1 << 30 needs 2^32 bytes,
    // which wraps to 0 in 32-bit arithmetic and would then seem to fit in 16.
    const Case cases[] = {{source, 0, 4},
                          {source, 4, -1},
                          {source, foundation::kMaxImageSide + 1, 1},
                          {RgbaImage{}, 2, 2},
                          {RgbaImage{4, 4, std::vector<uint8_t>(10)}, 2, 2},
                          {RgbaImage{1 << 30, 1, std::vector<uint8_t>(16)}, 2, 2}};
    for (const Case& c : cases)
    {
        RgbaImage resized{1, 1, std::vector<uint8_t>(4)};
        EXPECT_FALSE(foundation::ResizeRgba(c.from, c.width, c.height, resized))
            << c.width << "x" << c.height;
        EXPECT_TRUE(resized.rgba.empty());
    }
}
} // namespace
