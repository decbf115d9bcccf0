/*
 * Checks loading PNG and JPEG data into a Texture2D and encoding images to both formats. Tests
 * build a file in memory, from PngTestFile, the engine's encoders or libjpeg, often damage it,
 * pass it to LoadImage and look at the texture. A refused file shows as a false return and an 8 x
 * 8 placeholder, which is why many tests check just the width. Texture rows run from bottom to top
 * while the files store the top row first, so row 0 of a texture is the last row of its file.
 */
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/ImageEncode.h"
#include "Runtime/Textures/ImageLoad.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Runtime/Textures/PngTestFiles.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

using ::testing::HasSubstr;

namespace
{
// Adds texture and pixel helpers to TextureTest, whose recording device and caps the tests use to
// see uploads and to set what the hardware supports.
class ImageCodecTest : public TextureTest
{
protected:
    Texture2D& NewTexture()
    {
        Texture2D& texture = *Make<Texture2D>();
        // Starting at 2 x 2 ARGB32 means that the 8 x 8 RGB24 placeholder can't be mistaken for an
        // untouched texture.
        EXPECT_TRUE(texture.InitTexture(2, 2, kTexFormatARGB32, 0));
        return texture;
    }
    // The pixel's bytes in the texture's own format.
    static std::vector<uint8_t> PixelAt(Texture2D& texture, int x, int y)
    {
        ImageReference image;
        EXPECT_TRUE(texture.GetWritableImageReference(image, 0, 0));
        // The result's length and channel order depend on the format: three bytes R, G, B for
        // RGB24, four bytes with alpha first for ARGB32.
        const int size = GetBytesPerPixel(image.GetFormat());
        const uint8_t* pixel = image.GetRowPtr(y) + x * size;
        return std::vector<uint8_t>(pixel, pixel + size);
    }
    // Lets a test list plain integers; each is cut to a byte, so values must lie in 0 to 255.
    static std::vector<uint8_t> Bytes(std::initializer_list<int> values)
    {
        return std::vector<uint8_t>(values.begin(), values.end());
    }
    // Fills the image (any format) with pixel (x, y) = (x * 40, y * 40, 200).
    static void FillGradient(Image& image)
    {
        // The pattern is written as RGB24 and then converted, so one loop serves every format.
        // Since x * 40 is cut to a byte, colours start to wrap at the eighth pixel (7 * 40 = 280);
        // the images here are at most five wide.
        Image rgb(image.GetWidth(), image.GetHeight(), kTexFormatRGB24);
        for (int y = 0; y < rgb.GetHeight(); ++y)
            for (int x = 0; x < rgb.GetWidth(); ++x)
            {
                uint8_t* pixel = rgb.GetRowPtr(y) + x * 3;
                pixel[0] = static_cast<uint8_t>(x * 40);
                pixel[1] = static_cast<uint8_t>(y * 40);
                pixel[2] = 200;
            }
        ImageReference::BlitImage(image, rgb, 0);
    }
};

TEST_F(ImageCodecTest, DataNoReaderAcceptsLeavesThePlaceholderLogsAndFails)
{
    // The inputs fail at different points: no data at all, a signature of another format, a PNG
    // signature that breaks off into zeros, and a JPEG that ends inside its frame header.
    const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a'};
    const std::vector<uint8_t> badPng = {0x89, 'P', 'N', 'G', 0, 0, 0, 0};
    const std::vector<uint8_t> badJpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00};
    const std::vector<uint8_t> empty;
    for (const std::vector<uint8_t>* data : {&empty, &gif, &badPng, &badJpeg})
    {
        LogCapture log;
        Texture2D& texture = NewTexture();
        EXPECT_FALSE(LoadImage(texture, data->data(), data->size(), false, false));
        EXPECT_EQ(texture.GetDataWidth(), 8);
        EXPECT_EQ(texture.GetDataHeight(), 8);
        EXPECT_EQ(texture.GetTextureFormat(), kTexFormatRGB24);
        // The mark's dot sits in the bottom rows, its hook at the top.
        EXPECT_EQ(PixelAt(texture, 3, 0), Bytes({255, 0, 0}));
        EXPECT_EQ(PixelAt(texture, 0, 0), Bytes({255, 255, 255}));
        EXPECT_EQ(PixelAt(texture, 4, 2), Bytes({255, 255, 255}));
        EXPECT_EQ(PixelAt(texture, 2, 7), Bytes({255, 0, 0}));
        const std::vector<LogCapture::Entry> entries = log.Take();
        ASSERT_FALSE(entries.empty());
        // A reader may log its own complaint first, so the test looks at the last entry alone.
        EXPECT_THAT(entries.back().message, HasSubstr("placeholder"));
        EXPECT_GT(device.CountCalls("UploadTexture2D"), 0) << "the placeholder is uploaded";
    }
    // A null pointer is refused even though the size says there are ten bytes.
    EXPECT_FALSE(LoadImage(NewTexture(), nullptr, 10, false, false));
}

TEST_F(ImageCodecTest, PngLayoutsLoadAsEightBitARGB32TopRowLast)
{
    struct Case
    {
        const char* name;
        PngTestFile file;
        std::vector<uint8_t> topLeft; // ARGB of the file's first pixel
    };
    PngTestFile rgb{2, 2, PNG_COLOR_TYPE_RGB, 8, {{10, 20, 30, 1, 2, 3}, {4, 5, 6, 7, 8, 9}}};
    PngTestFile grey{2, 2, PNG_COLOR_TYPE_GRAY, 8, {{77, 0}, {0, 0}}};
    // One-bit pixels are packed from the top bit down, so 0x80 is a white pixel followed by a
    // black one.
    PngTestFile grey1{2, 2, PNG_COLOR_TYPE_GRAY, 1, {{0x80}, {0x00}}};
    // Sixteen-bit channels are stored high byte first and the load keeps the high byte: red 0xABCD
    // becomes 0xAB and alpha 0x9ABC becomes 0x9A. The 0xFF pairs in the second row make its pixels
    // opaque, as the common alpha check below requires.
    PngTestFile wide{2,
                     2,
                     PNG_COLOR_TYPE_RGB_ALPHA,
                     16,
                     {{0xAB, 0xCD, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0, 0, 0, 0, 0, 0, 0, 0},
                      {0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}}};
    PngTestFile indexed{2, 2, PNG_COLOR_TYPE_PALETTE, 8, {{1, 0}, {0, 0}}};
    indexed.palette = {{0, 0, 0}, {200, 100, 50}};
    // Alpha per palette entry: index 0 is opaque and index 1, used by the first pixel, has 128.
    indexed.transparency = {255, 128};
    const Case cases[] = {
        {"RGB without alpha", rgb, {255, 10, 20, 30}},
        {"grey", grey, {255, 77, 77, 77}},
        {"1-bit grey", grey1, {255, 255, 255, 255}},
        {"16 bits per channel", wide, {0x9A, 0xAB, 0x12, 0x56}},
        {"palette with transparency", indexed, {128, 200, 100, 50}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = c.file.Write();
        Texture2D& texture = NewTexture();
        ASSERT_TRUE(LoadImage(texture, bytes.data(), bytes.size(), false, false));
        EXPECT_EQ(texture.GetTextureFormat(), kTexFormatARGB32);
        EXPECT_EQ(PixelAt(texture, 0, 1), c.topLeft) << "the file's top row is the texture's last";
        // Pixel (1, 0) is the bottom right one, which is opaque in each case, whether the file
        // states alpha or not.
        EXPECT_EQ(PixelAt(texture, 1, 0)[0], 255) << "no alpha in the file reads as opaque";
    }
}

TEST_F(ImageCodecTest, EncodedPngLoadsBackEveryPixel)
{
    for (int32_t format : {kTexFormatRGB24, kTexFormatRGBA32, kTexFormatRGB565, kTexFormatARGB4444})
    {
        SCOPED_TRACE(format);
        Image source(5, 3, format);
        FillGradient(source);
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodeImageToPNG(source, png));
        // Byte 25 is the header's colour type: RGB without alpha, else RGBA.
        EXPECT_EQ(png[25], HasAlphaTextureFormat(format) ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB);
        Texture2D& texture = NewTexture();
        ASSERT_TRUE(LoadImage(texture, png.data(), png.size(), false, false));
        ImageReference loaded;
        ASSERT_TRUE(texture.GetWritableImageReference(loaded, 0, 0));
        Image expected(5, 3, kTexFormatARGB32);
        // RGB565 and ARGB4444 lose precision when the gradient is stored, so the loaded pixels are
        // compared with the source converted to ARGB32 and not with the gradient's own numbers.
        ImageReference::BlitImage(expected, source, 0);
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(memcmp(loaded.GetRowPtr(y), expected.GetRowPtr(y), 5 * 4), 0) << "row " << y;
    }
}

TEST_F(ImageCodecTest, JpegLoadsAsRGB24AndATruncatedFileStillLoads)
{
    // Noise, so that the scan, not the tables, makes most of the file.
    Image flat(64, 64, kTexFormatRGB24);
    ImageReference::ClearImage(flat, ColorRGBA32(200, 40, 90, 255), 1);
    // Rows 0 to 31 keep the flat colour, so they can be checked against a known value after lossy
    // compression.
    for (int y = 32; y < 64; ++y)
        for (int x = 0; x < 64 * 3; ++x)
            flat.GetRowPtr(y)[x] = static_cast<uint8_t>(x * 31 + y * 17);
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(EncodeImageToJPG(flat, jpeg, 95));
    ASSERT_EQ(jpeg[0], 0xFF);

    Texture2D& whole = NewTexture();
    ASSERT_TRUE(LoadImage(whole, jpeg.data(), jpeg.size(), false, false));
    EXPECT_EQ(whole.GetTextureFormat(), kTexFormatRGB24);
    EXPECT_EQ(whole.GetDataWidth(), 64);
    // This pixel lies well inside the flat half, away from the noise; a tolerance of 3 allows for
    // JPEG's rounding.
    const std::vector<uint8_t> pixel = PixelAt(whole, 31, 15);
    EXPECT_NEAR(pixel[0], 200, 3);
    EXPECT_NEAR(pixel[1], 40, 3);
    EXPECT_NEAR(pixel[2], 90, 3);

    LogCapture quiet;
    Texture2D& truncated = NewTexture();
    // A third of the file is cut off. The load must still succeed at full size, but the pixels
    // aren't compared, since part of the picture data is gone.
    EXPECT_TRUE(LoadImage(truncated, jpeg.data(), jpeg.size() * 2 / 3, false, false));
    EXPECT_EQ(truncated.GetDataWidth(), 64);
    EXPECT_EQ(truncated.GetDataHeight(), 64);
}

TEST_F(ImageCodecTest, CompressRequestOnADXTDeviceKeepsTheDecodedPixels)
{
    // The device now offers DXT, so a result left in ARGB32 shows that the compress request was
    // not carried out.
    caps->hasS3TCCompression = true;
    Image source(4, 4, kTexFormatRGB24);
    FillGradient(source);
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeImageToPNG(source, png));
    Texture2D& texture = NewTexture();
    ASSERT_TRUE(LoadImage(texture, png.data(), png.size(), true, true));
    EXPECT_EQ(texture.GetTextureFormat(), kTexFormatARGB32);
    EXPECT_FALSE(texture.IsReadable());
    // The texture is no longer readable, so its pixels are checked in the upload that the device
    // recorded.
    ASSERT_FALSE(device.uploads.empty());
    const TextureRecordingDevice::Upload& upload = device.uploads.back();
    EXPECT_EQ(upload.format, kTexFormatARGB32);
    ASSERT_GE(upload.bytes.size(), 16u * 4);
    // Pixel (3, 2) of the upload: ARGB.
    const uint8_t* pixel = upload.bytes.data() + (2 * 4 + 3) * 4;
    EXPECT_EQ(Bytes({pixel[0], pixel[1], pixel[2], pixel[3]}), Bytes({255, 120, 80, 200}));
}

TEST_F(ImageCodecTest, HeadersClaimingMorePixelsThanTheFileCanHoldFall_back)
{
    LogCapture log;
    // A PNG header of 16000 x 16000 pixels followed by nothing.
    PngTestFile small{1, 1, PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3}}};
    std::vector<uint8_t> png = small.Write();
    // 0x3E80 is 16000, high byte first as PNG stores it; width sits at offset 16 and height at
    // offset 20.
    const uint8_t side[4] = {0, 0, 0x3E, 0x80};
    memcpy(png.data() + 16, side, 4);
    memcpy(png.data() + 20, side, 4);
    // 8 bytes of signature and 25 of header chunk: length 4, type 4, data 13 and checksum 4.
    png.resize(33); // signature and header chunk only
    Texture2D& texture = NewTexture();
    EXPECT_FALSE(LoadImage(texture, png.data(), png.size(), false, false));
    EXPECT_EQ(texture.GetDataWidth(), 8);

    // A JPEG whose frame header claims 60000 x 60000 and whose data is cut off.
    Image flat(16, 16, kTexFormatRGB24);
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(EncodeImageToJPG(flat, jpeg, 50));
    // Looks for the baseline frame marker. After its two bytes come a 2-byte length and a 1-byte
    // precision, so height is at i + 5 and width at i + 7. The bound keeps i + 8 inside the file.
    for (size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0)
        {
            // 0xEA60 is 60000, high byte first.
            jpeg[i + 5] = 0xEA, jpeg[i + 6] = 0x60, jpeg[i + 7] = 0xEA, jpeg[i + 8] = 0x60;
            break;
        }
    jpeg.resize(jpeg.size() / 2);
    Texture2D& claimed = NewTexture();
    EXPECT_FALSE(LoadImage(claimed, jpeg.data(), jpeg.size(), false, false));
    EXPECT_EQ(claimed.GetDataWidth(), 8);
}
} // namespace

namespace
{
// A progressive JPEG written by libjpeg itself (the engine writes baseline
// files only).
std::vector<uint8_t> ProgressiveJpeg(int side, int components = 3, bool flat = false)
{
    jpeg_compress_struct compressor;
    jpeg_error_mgr errors;
    // The standard handler ends the process on a fatal libjpeg error, so no error return is
    // checked below.
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory itself and leaves it to the caller to free.
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = static_cast<JDIMENSION>(side);
    compressor.image_height = static_cast<JDIMENSION>(side);
    compressor.input_components = components;
    compressor.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults are chosen from in_color_space, so the input fields must be set before this
    // call; the progressive scan script in turn replaces part of the defaults and has to follow
    // it.
    jpeg_set_defaults(&compressor);
    jpeg_simple_progression(&compressor);
    jpeg_start_compress(&compressor, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(side) * static_cast<size_t>(components), 128);
    // Writing a row advances next_scanline, which both ends the loop and varies the pattern from
    // row to row.
    while (compressor.next_scanline < compressor.image_height)
    {
        for (size_t x = 0; x < row.size() && !flat; ++x)
            row[x] = static_cast<JSAMPLE>(x * 7 + compressor.next_scanline * 3);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&compressor, rows, 1);
    }
    // Finishing flushes the remaining data and sets the final buffer and size, so neither may be
    // read earlier.
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    // Copied before the free below, which releases libjpeg's own buffer.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    free(buffer);
    return bytes;
}

// Every scan of a progressive file passes over the whole image, and a scan
// can be a few bytes: a file of repeated scans would cost time far beyond
// its size, so a file with more scans than any encoder writes is refused.
TEST_F(ImageCodecTest, AProgressiveJpegWithEndlessScansIsRefused)
{
    const std::vector<uint8_t> jpeg = ProgressiveJpeg(64);
    Texture2D& plain = NewTexture();
    // The unchanged file must load first, so that a later refusal can't come from progressive
    // files being refused as such.
    ASSERT_TRUE(LoadImage(plain, jpeg.data(), jpeg.size(), false, false));
    EXPECT_EQ(plain.GetDataWidth(), 64);

    // The last scan, from its start-of-scan marker to the end-of-image marker,
    // repeated 600 times.
    size_t lastScan = 0;
    for (size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA)
            lastScan = i;
    // Offset 0 holds the start-of-image marker, so 0 here means that no scan was found.
    ASSERT_GT(lastScan, 0u);
    std::vector<uint8_t> repeated(jpeg.begin(), jpeg.begin() + static_cast<ptrdiff_t>(lastScan));
    // Stopping two bytes before the end leaves out the end-of-image marker, which would otherwise
    // end the picture after the first copy; it is added back once at the very end.
    for (int copy = 0; copy < 600; ++copy)
        repeated.insert(repeated.end(), jpeg.begin() + static_cast<ptrdiff_t>(lastScan), jpeg.end() - 2);
    repeated.insert(repeated.end(), {0xFF, 0xD9});
    LogCapture quiet;
    Texture2D& endless = NewTexture();
    EXPECT_FALSE(LoadImage(endless, repeated.data(), repeated.size(), false, false));
    EXPECT_EQ(endless.GetDataWidth(), 8);
}

// A flat 16 x 16 JPEG whose frame header claims width x height, with
// `padding` bytes of segments of the given marker, which hold no pixels,
// before the frame or after the scan.
std::vector<uint8_t> JpegClaiming(int width, int height, uint8_t marker, size_t padding, bool afterScan)
{
    Image flat(16, 16, kTexFormatRGB24);
    std::vector<uint8_t> jpeg;
    EXPECT_TRUE(EncodeImageToJPG(flat, jpeg, 50));
    for (size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0)
        {
            // Height comes before width in the frame header, each as two bytes with the high one
            // first: 2048 becomes 0x08, 0x00.
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8), jpeg[i + 6] = static_cast<uint8_t>(height);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8), jpeg[i + 8] = static_cast<uint8_t>(width);
            break;
        }
    std::vector<uint8_t> segments;
    while (padding > 0)
    {
        // A segment's 16-bit length counts its own two bytes, so at most 65535 - 2 = 65533 bytes
        // of payload fit; longer padding is spread over several segments.
        const size_t payload = std::min<size_t>(padding, 65533);
        segments.insert(segments.end(), {0xFF, marker, static_cast<uint8_t>((payload + 2) >> 8),
                                         static_cast<uint8_t>(payload + 2)});
        segments.insert(segments.end(), payload, 'x');
        padding -= payload;
    }
    // The positions lie just behind the two-byte start-of-image marker or just before the two-byte
    // end-of-image marker, so the file's marker structure stays valid.
    jpeg.insert(afterScan ? jpeg.end() - 2 : jpeg.begin() + 2, segments.begin(), segments.end());
    return jpeg;
}

// Comments and application data are bytes present, but no pixels: a header
// claiming an image their size could pay for, over a few bytes of scan data,
// would be decoded in full (the missing rows flat) into a texture that size.
TEST_F(ImageCodecTest, BytesThatHoldNoPixelsDoNotPayForAJpegHeadersClaim)
{
    const struct
    {
        const char* name;
        int side;
        uint8_t marker;
        // At 2048 x 2048 pixels, 8000 bytes of padding come to about 524 pixels per byte of the
        // file's filler, while the real scan data still describes 16 x 16 pixels.
        size_t padding;
        bool afterScan;
    } cases[] = {
        {"a 33 KB comment before the frame", 16384, 0xFE, 33000, false},
        {"application data before the frame", 2048, 0xE1, 8000, false},
        {"a comment after the scan", 2048, 0xFE, 8000, true},
    };
    LogCapture quiet;
    for (const auto& c : cases)
    {
        const std::vector<uint8_t> jpeg = JpegClaiming(c.side, c.side, c.marker, c.padding, c.afterScan);
        Texture2D& texture = NewTexture();
        EXPECT_FALSE(LoadImage(texture, jpeg.data(), jpeg.size(), false, false)) << c.name;
        EXPECT_EQ(texture.GetDataWidth(), 8) << c.name;
    }

    // The most compressible files encoders write still load: flat baseline
    // colour, and flat progressive grey (one bit per block in each DC scan).
    Image flat(512, 512, kTexFormatRGB24);
    ImageReference::ClearImage(flat, ColorRGBA32(90, 90, 90, 255), 1);
    std::vector<uint8_t> baseline;
    ASSERT_TRUE(EncodeImageToJPG(flat, baseline, 50));
    // The second file is grey (one component) with each sample at 128, so its scans carry next to
    // nothing.
    for (const std::vector<uint8_t>& jpeg : {baseline, ProgressiveJpeg(512, 1, true)})
    {
        Texture2D& texture = NewTexture();
        EXPECT_TRUE(LoadImage(texture, jpeg.data(), jpeg.size(), false, false)) << jpeg.size() << " bytes";
        EXPECT_EQ(texture.GetDataWidth(), 512);
    }
}
} // namespace
