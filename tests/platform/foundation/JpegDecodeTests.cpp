/*
 * Compresses generated gradients with libjpeg, then checks what the codec decodes, refuses and
 * reads from headers alone. JPEG is lossy, so pixels are compared within a tolerance rather than
 * exactly. False size claims are made by overwriting the sides inside good files, which keeps
 * everything else valid. The last test asks ReadImageHeader and DecodeImage about the same bytes,
 * since a readable header does not mean a decodable picture.
 */
#include "platform/foundation/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace
{
using foundation::ImageHeader;
using foundation::RgbaImage;

// A smooth picture (no sample wraps round), so that JPEG's losses stay
// small: `components` samples per pixel.
std::vector<uint8_t> Gradient(int width, int height, int components)
{
    // Samples are interleaved and rows unpadded. At x = 2, y = 1, c = 1 the sample is 6 + 2 + 40 =
    // 48.
    std::vector<uint8_t> samples(static_cast<size_t>(width) * height * components);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                samples[(static_cast<size_t>(y) * width + x) * components + c] =
                    static_cast<uint8_t>(x * 3 + y * 2 + c * 40);
    return samples;
}

// The order of the libjpeg calls matters throughout. The standard error manager ends the whole
// process on a fatal error, so callers must pass sizes and colour spaces that libjpeg can encode.
std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& samples, int width, int height,
                                J_COLOR_SPACE colourSpace, int components, bool progressive)
{
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before the compressor is created, because creation itself
    // can report errors.
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    // A null buffer makes libjpeg allocate one and enlarge it as needed. It belongs to this
    // function afterwards, which is why it is released with free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = static_cast<JDIMENSION>(width);
    compressor.image_height = static_cast<JDIMENSION>(height);
    compressor.input_components = components;
    compressor.in_color_space = colourSpace;
    // The defaults depend on the input colour space, so that is set first; quality and progression
    // then adjust the defaults and would be overwritten if they came earlier.
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, 100, TRUE);
    if (progressive)
        jpeg_simple_progression(&compressor);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height)
    {
        // Each write advances next_scanline, which both ends the loop and picks the row. The cast
        // is needed because libjpeg takes non-const rows, though it only reads them.
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + static_cast<size_t>(compressor.next_scanline) *
                                                                 width * components);
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    // The pointer and size are final only once compression has finished, since the buffer may move
    // while it grows.
    std::vector<uint8_t> jpeg(buffer, buffer + size);
    std::free(buffer);
    return jpeg;
}

// The frame header's sides replaced: only the claim is false.
std::vector<uint8_t> ClaimingSides(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height)
{
    // Starts after the two-byte start marker and looks for a baseline (C0) or progressive (C2)
    // frame marker. The bound keeps the last byte written, at + 8, inside the file.
    for (size_t at = 2; at + 9 < jpeg.size(); ++at)
    {
        if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2))
        {
            // Marker, length and precision take five bytes, then height comes before width, high
            // byte first: 16000 is 0x3E, 0x80. Unlike PNG, there is no checksum to correct.
            jpeg[at + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[at + 6] = static_cast<uint8_t>(height);
            jpeg[at + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[at + 8] = static_cast<uint8_t>(width);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

TEST(JpegDecodeTests, BaselineProgressiveAndGreyFilesReadAsOpaqueRgbaOfScaleOne)
{
    const struct
    {
        const char* name;
        J_COLOR_SPACE colourSpace;
        int components;
        bool progressive;
    } cases[] = {
        {"baseline colour", JCS_RGB, 3, false},
        {"progressive colour", JCS_RGB, 3, true},
        {"grey", JCS_GRAYSCALE, 1, false},
    };
    // The largest sample is 36 * 3 + 20 * 2 + 2 * 40 = 228, which fits a byte. The sides are not
    // multiples of 8, so the partly filled blocks at the edges are covered too.
    const int width = 37, height = 21; // no sample above 228
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> samples = Gradient(width, height, c.components);
        const std::vector<uint8_t> jpeg =
            EncodeJpeg(samples, width, height, c.colourSpace, c.components, c.progressive);
        RgbaImage image;
        std::string error;
        ASSERT_TRUE(foundation::DecodeImage(jpeg.data(), jpeg.size(), image, &error)) << error;
        EXPECT_EQ(image.width, width);
        EXPECT_EQ(image.height, height);
        EXPECT_EQ(image.scale, 1.0f);
        ASSERT_EQ(image.rgba.size(), static_cast<size_t>(width) * height * 4);
        int worst = 0;
        for (size_t pixel = 0; pixel < static_cast<size_t>(width) * height; ++pixel)
        {
            EXPECT_EQ(image.rgba[pixel * 4 + 3], 255);
            for (int channel = 0; channel < 3; ++channel)
            {
                // A grey file has one sample a pixel, which all three decoded channels must match.
                const int source = samples[pixel * c.components + (c.components == 1 ? 0 : channel)];
                worst = std::max(worst, std::abs(image.rgba[pixel * 4 + channel] - source));
            }
        }
        // Chroma is subsampled even at the best quality; a wrong channel
        // order or row stride would be off by far more.
        EXPECT_LE(worst, 24);
    }
}

// Refused before any pixel memory is taken where the header already tells:
// memory follows the bytes present, whatever the header claims.
TEST(JpegDecodeTests, DamagedUnconvertibleAndOverclaimingFilesAreRefused)
{
    const std::vector<uint8_t> good = EncodeJpeg(Gradient(16, 16, 3), 16, 16, JCS_RGB, 3, false);
    // Cutting at 30 bytes ends the file before its frame header. The 65535 claim exceeds libjpeg's
    // own side limit of 65500. The 16000 claim passes that limit but would need 1,024,000,000
    // bytes of RGBA from a file made for 16 x 16.
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"a PNG signature", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},
        {"the start marker alone", {0xFF, 0xD8, 0xFF}},
        {"cut inside the header", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"CMYK, which does not turn into RGB", EncodeJpeg(Gradient(8, 8, 4), 8, 8, JCS_CMYK, 4, false)},
        {"a claim of 65535 x 65535", ClaimingSides(good, 65535, 65535)},
        {"a claim far past what its bytes carry", ClaimingSides(good, 16000, 16000)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RgbaImage image{3, 3, std::vector<uint8_t>(36)};
        std::string error;
        // Calling the JPEG decoder directly means that it must turn away the PNG signature itself,
        // with no format detection in front of it.
        EXPECT_FALSE(foundation::DecodeJpeg(c.bytes.data(), c.bytes.size(), image, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(image.width, 0);
        EXPECT_TRUE(image.rgba.empty());
    }
}

// The header alone tells the claimed size, whatever the pixels; other
// formats have none and do not decode.
TEST(ImageHeaderTests, HeadersTellTheClaimedSizeWithoutDecoding)
{
    const std::vector<uint8_t> jpeg = EncodeJpeg(Gradient(9, 5, 3), 9, 5, JCS_RGB, 3, false);
    std::vector<uint8_t> png;
    const std::vector<uint8_t> pixels(7 * 3 * 4, 0x40);
    ASSERT_TRUE(foundation::EncodePng(pixels.data(), 7, 3, png));
    // Signature 8, length 4, type 4, data 13 and checksum 4 make 33 bytes, so this is a whole
    // header with no pixels behind it.
    std::vector<uint8_t> pngClaim(png.begin(), png.begin() + 33);
    for (size_t at : {16u, 20u})
    {
        // The bytes 0, 0, 0xff, 0xff read as 65535. The checksum is left as it was, and the table
        // still expects the header to be told.
        pngClaim[at] = 0;
        pngClaim[at + 1] = 0;
        pngClaim[at + 2] = 0xff;
        pngClaim[at + 3] = 0xff;
    }
    // A GIF also states its size, here 1 x 1, yet the table expects no header for it.
    const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0};
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool hasHeader;
        ImageHeader header;
        bool decodes;
    } cases[] = {
        {"a JPEG", jpeg, true, {9, 5}, true},
        {"a PNG", png, true, {7, 3}, true},
        {"a PNG's header claiming 65535 x 65535", pngClaim, true, {65535, 65535}, false},
        {"a JPEG's header claiming its format's largest sides",
         ClaimingSides(jpeg, 65500, 65500),
         true,
         {65500, 65500},
         false},
        {"a JPEG's header claiming sides past its format's",
         ClaimingSides(jpeg, 65535, 65535),
         false,
         {},
         false},
        {"a PNG cut inside its header",
         std::vector<uint8_t>(png.begin(), png.begin() + 20),
         false,
         {},
         false},
        {"a GIF", gif, false, {}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starting from 1 x 1 shows that a failed read resets the header to the empty one in the
        // table.
        ImageHeader header{1, 1};
        EXPECT_EQ(foundation::ReadImageHeader(c.bytes.data(), c.bytes.size(), header), c.hasHeader);
        EXPECT_EQ(header.width, c.header.width);
        EXPECT_EQ(header.height, c.header.height);
        RgbaImage image;
        EXPECT_EQ(foundation::DecodeImage(c.bytes.data(), c.bytes.size(), image), c.decodes);
        if (c.decodes)
        {
            EXPECT_EQ(image.width, c.header.width);
            EXPECT_EQ(image.scale, 1.0f);
        }
    }
}
} // namespace
