/*
 * Checks how Texture2D reads and writes rectangles of pixels: from colour arrays, from the current
 * render target, and through PNG and JPG. The target is replaced by a device that writes each
 * pixel's own coordinates, so a value found in the texture tells where it came from. Refused calls
 * are checked by their log message and, for ReadPixels, by the absence of a device read. The
 * device is shared by all textures of a test, so its list of reads is cleared before each case.
 */
#include "Runtime/Textures/ImageLoad.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// A device whose current target holds, at each pixel, its own coordinates:
// ARGB (255, x, y, 0). Each read-back is recorded.
class ReadbackDevice : public TextureRecordingDevice
{
public:
    // The rectangle as the device receives it, after ReadPixels has cut it.
    struct Read
    {
        int left, bottom, width, height, destinationX, destinationY;
    };
    std::vector<Read> reads;

    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destinationX,
                       int destinationY) override
    {
        // Recorded before any pixel is written, so the entry shows the request itself.
        reads.push_back({left, bottom, width, height, destinationX, destinationY});
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Rows and columns are offset by the destination, while the stored values use the
                // source. A read from (3, 4) to (1, 1) puts 3 and 4 into the pixel at (1, 1).
                uint8_t* pixel = image.GetRowPtr(destinationY + y) + (destinationX + x) * 4;
                pixel[0] = 255;
                // Stored in a byte, so coordinates stay distinct up to 255; the rectangles in
                // these tests stay far below that.
                pixel[1] = static_cast<uint8_t>(left + x);
                pixel[2] = static_cast<uint8_t>(bottom + y);
                pixel[3] = 0;
            }
        return true;
    }
};

class Texture2DRectangleTest : public TextureTest
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        // Done after the base set-up, so that this device is the current one when the test body
        // runs.
        SetGfxDevice(&readback);
        // ReadPixels logs a complaint outside a frame, which would break the tests that expect an
        // empty log.
        readback.BeginFrame();
    }

    // A failed initialisation is reported but does not stop the test, since a helper that returns
    // a value cannot use ASSERT.
    Texture2D& MakeTexture(int width, int height, int32_t format, uint32_t flags = 0)
    {
        Texture2D& texture = *Make<Texture2D>();
        EXPECT_TRUE(texture.InitTexture(width, height, format, flags));
        return texture;
    }
    // ARGB32 pixel (x, y) of level 0 as (x, y) read from its red and green.
    static std::pair<int, int> SourceOf(Texture2D& texture, int x, int y)
    {
        ImageReference level;
        EXPECT_TRUE(texture.GetWritableImageReference(level, 0, 0));
        // Four bytes per pixel with alpha first, so red and green are bytes 1 and 2. Other formats
        // would give meaningless coordinates.
        const uint8_t* pixel = level.GetRowPtr(y) + x * 4;
        return {pixel[1], pixel[2]};
    }

    ReadbackDevice readback;
};

TEST_F(Texture2DRectangleTest, SetPixelsWritesARectangleOfOneLevelThatGetPixelsReadsBack)
{
    Texture2D& texture = MakeTexture(4, 4, kTexFormatRGBA32, kTextureCreateMipMaps);
    const std::vector<ColorRGBAf> colors = {ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 1, 0, 1),
                                            ColorRGBAf(0, 0, 1, 1), ColorRGBAf(1, 1, 1, 0)};
    // Four colours for a 2 by 2 rectangle at (2, 1) of level 0, row by row.
    texture.SetPixels(2, 1, 2, 2, 4, colors.data(), 0, 0);
    // Writes the last pixel of level 1, which is 2 by 2. Reading it back further down shows that
    // the two levels do not disturb each other.
    texture.SetPixels(1, 1, 1, 1, 1, colors.data(), 1, 0);
    ColorRGBA32 read[4] = {};
    ASSERT_TRUE(texture.GetPixels(2, 1, 2, 2, 0, 0, read));
    EXPECT_THAT(read, ElementsAre(ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 255),
                                  ColorRGBA32(0, 0, 255, 255), ColorRGBA32(255, 255, 255, 0)));
    ASSERT_TRUE(texture.GetPixels(1, 1, 1, 1, 1, 0, read));
    EXPECT_EQ(read[0], ColorRGBA32(255, 0, 0, 255)) << "level 1 is 2x2";

    struct Case
    {
        int mip, image;
        const char* message;
    };
    // A 4 by 4 texture has levels 0, 1 and 2, so 3 is the first invalid one. A plain 2D texture
    // has the single image 0.
    const Case refused[] = {
        {3, 0, "Invalid mip level"},
        {-1, 0, "Invalid mip level"},
        {0, 1, "SetPixels called on an undefined image (valid values are 0 - 0"},
    };
    for (const Case& c : refused)
    {
        LogCapture log;
        texture.SetPixels(0, 0, 1, 1, 1, colors.data(), c.mip, c.image);
        EXPECT_THAT(log.TakeMessages(), ElementsAre(c.message));
    }
    LogCapture log;
    EXPECT_FALSE(texture.GetPixels(0, 0, 1, 1, 0, 2, read));
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("GetPixels called on an undefined image (valid values are 0 - 0"));
    // Image 2 was refused a moment ago, but a width of 0 returns true before the image is looked
    // at.
    EXPECT_TRUE(texture.GetPixels(0, 0, 0, 5, 0, 2, read)) << "an empty rectangle is read at once";
    // 3 + 2 is 5, past the side of 4. This message is the sole one in the log, so the empty read
    // above was silent.
    texture.SetPixels(3, 3, 2, 2, 4, colors.data(), 0, 0);
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Texture rectangle is out of bounds"));
}

TEST_F(Texture2DRectangleTest, SetPixelsLeavesAnotherHolderOfThePixelsAlone)
{
    Texture2D& texture = MakeTexture(2, 2, kTexFormatRGBA32);
    const SharedTextureData* before = texture.GetSharedTextureData();
    // With a second reference on the block, writing in place would change pixels that someone else
    // is using.
    before->AddRef(); // the upload path, say, still holds the block
    // A copy of the bytes, because comparing the block with itself would prove nothing.
    std::vector<uint8_t> held(before->GetData(), before->GetData() + before->GetDataSize());
    const ColorRGBAf red(1, 0, 0, 1);
    texture.SetPixels(0, 0, 1, 1, 1, &red, 0, 0);
    // The texture has moved to a block of its own, and the old one keeps its content.
    EXPECT_NE(texture.GetSharedTextureData(), before);
    EXPECT_EQ(std::vector<uint8_t>(before->GetData(), before->GetData() + before->GetDataSize()), held);
    // Gives back the reference taken above; without this the block would leak.
    SharedTextureData* release = const_cast<SharedTextureData*>(before);
    SharedTextureData::Release(release);
}

TEST_F(Texture2DRectangleTest, ReadPixelsCutsTheRectangleToTheTargetAndTheTexture)
{
    struct Case
    {
        const char* name;
        int sourceX, sourceY, width, height, destinationX, destinationY;
        ReadbackDevice::Read read;
    };
    // From x -10 a width of 100 leaves 90, which the texture's 16 columns cut to 16. In the last
    // case 12 + 8 passes 16, leaving 4 columns, and 2 + 8 passes 4, leaving 2 rows.
    const Case cases[] = {
        {"inside", 3, 4, 2, 2, 1, 1, {3, 4, 2, 2, 1, 1}},
        {"left of the target", -10, 0, 100, 2, 0, 0, {0, 0, 16, 2, 0, 0}},
        {"below the target", 0, -1, 3, 3, 0, 0, {0, 0, 3, 2, 0, 0}},
        {"past the texture", 0, 0, 8, 8, 12, 2, {0, 0, 4, 2, 12, 2}},
    };
    for (const Case& c : cases)
    {
        Texture2D& texture = MakeTexture(16, 4, kTexFormatARGB32);
        readback.reads.clear();
        LogCapture log;
        texture.ReadPixels(0, c.sourceX, c.sourceY, c.width, c.height, c.destinationX, c.destinationY, false,
                           false);
        // Cutting is silent: a rectangle that is partly outside is not an error.
        EXPECT_THAT(log.TakeMessages(), IsEmpty()) << c.name;
        ASSERT_EQ(readback.reads.size(), 1u) << c.name;
        const ReadbackDevice::Read& read = readback.reads[0];
        EXPECT_EQ(std::vector<int>({read.left, read.bottom, read.width, read.height, read.destinationX,
                                    read.destinationY}),
                  std::vector<int>({c.read.left, c.read.bottom, c.read.width, c.read.height,
                                    c.read.destinationX, c.read.destinationY}))
            << c.name;
    }
}

TEST_F(Texture2DRectangleTest, ReadPixelsFlipsWhatItWroteAndRebuildsMipsWhenAsked)
{
    Texture2D& texture = MakeTexture(4, 4, kTexFormatARGB32, kTextureCreateMipMaps);
    // Taken before the read, as the initial content is not assumed to have any particular value.
    const std::pair<int, int> outside = SourceOf(texture, 0, 0);
    ImageReference top;
    ASSERT_TRUE(texture.GetWritableImageReference(top, 0, 2));
    // Level 2 of a 4 by 4 texture is the single pixel of 1 by 1, and its first byte is alpha. The
    // byte is copied because the level will be rewritten.
    const uint8_t topAlpha = top.GetImageData()[0];
    texture.ReadPixels(0, 0, 0, 2, 3, 1, 1, true, true);
    // Three rows are read from source row 0 to destination row 1. Flipped, destination row 1 holds
    // source row 2, and destination row 3 holds source row 0.
    EXPECT_EQ(SourceOf(texture, 1, 1), std::make_pair(0, 2)) << "the target's top row lands at the bottom";
    EXPECT_EQ(SourceOf(texture, 2, 3), std::make_pair(1, 0));
    EXPECT_EQ(SourceOf(texture, 0, 0), outside) << "outside the rectangle: untouched";
    // Fetched again after the read instead of trusting the earlier reference. The device wrote
    // alpha 255 into 6 of the 16 pixels, which has to show in the smallest level.
    ASSERT_TRUE(texture.GetWritableImageReference(top, 0, 2));
    EXPECT_NE(top.GetImageData()[0], topAlpha) << "the 1x1 level was rebuilt from the new pixels";
}

TEST_F(Texture2DRectangleTest, ReadPixelsRefusals)
{
    struct Case
    {
        int32_t format;
        int image, sourceWidth, destinationX, destinationY;
        const char* message;
    };
    // In a texture 4 wide, destination 4 is the first column outside. Unlike a source origin, a
    // destination outside the texture is refused and not cut.
    const Case cases[] = {
        {kTexFormatRGBA32, 0, 2, 0, 0,
         "Unsupported texture format for ReadPixels - needs to be ARGB32, RGB24, RGBAFloat or RGBAHalf"},
        {kTexFormatARGB32, 0, 2, 4, 0, "Trying to read pixels out of bounds"},
        {kTexFormatARGB32, 0, 2, 0, -1, "Trying to read pixels out of bounds"},
        {kTexFormatARGB32, 0, -2, 0, 0, "Negative read pixels rectangle width|height"},
        {kTexFormatARGB32, 1, 2, 0, 0, "ReadPixels called on undefined image 1 (valid values are 0 - 0"},
    };
    for (const Case& c : cases)
    {
        Texture2D& texture = MakeTexture(4, 4, c.format);
        readback.reads.clear();
        LogCapture log;
        texture.ReadPixels(c.image, 0, 0, c.sourceWidth, 2, c.destinationX, c.destinationY, false, false);
        EXPECT_THAT(log.TakeMessages(), ElementsAre(c.message));
        // The refusal comes before the device is asked, so the texture's pixels stay as they were.
        EXPECT_TRUE(readback.reads.empty()) << c.message;
    }
    // Outside a frame the back buffer is read all the same, with a complaint.
    readback.EndFrame();
    Texture2D& texture = MakeTexture(4, 4, kTexFormatRGB24);
    LogCapture log;
    texture.ReadPixels(0, 0, 0, 1, 1, 0, 0, false, false);
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("ReadPixels was called to read pixels from system frame buffer, while not inside "
                            "drawing frame."));
    // The loop's last case left the list empty, so this one read belongs to the call outside the
    // frame.
    EXPECT_EQ(readback.reads.size(), 1u);
}

TEST_F(Texture2DRectangleTest, EncodedPixelsLoadBackAndCompressedOnesAreRefused)
{
    Texture2D& texture = MakeTexture(3, 2, kTexFormatRGB24);
    // Each channel is 0 or 1, which becomes exactly 0 or 255, so the PNG check can ask for
    // equality.
    const std::vector<ColorRGBAf> colors = {ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 1, 0, 1),
                                            ColorRGBAf(0, 0, 1, 1), ColorRGBAf(1, 1, 0, 1),
                                            ColorRGBAf(0, 1, 1, 1), ColorRGBAf(1, 0, 1, 1)};
    texture.SetPixels(0, 0, 3, 2, 6, colors.data(), 0, 0);
    std::vector<uint8_t> png;
    ASSERT_TRUE(texture.EncodeToPNG(png));
    Texture2D& fromPng = *Make<Texture2D>();
    ASSERT_TRUE(LoadImage(fromPng, png.data(), png.size(), false, false));
    ColorRGBA32 read[6];
    ASSERT_TRUE(fromPng.GetPixels(0, 0, 3, 2, 0, 0, read));
    // RGB24 stores no alpha, so every pixel comes back with 255.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(read[i], ColorRGBA32(uint8_t(colors[i].r * 255), uint8_t(colors[i].g * 255),
                                       uint8_t(colors[i].b * 255), 255))
            << i;

    // JPEG is lossy: one flat colour comes back close.
    const std::vector<ColorRGBAf> flat(6, ColorRGBAf(0.2f, 0.6f, 0.4f, 1));
    texture.SetPixels(0, 0, 3, 2, 6, flat.data(), 0, 0);
    std::vector<uint8_t> jpg;
    ASSERT_TRUE(texture.EncodeToJPG(jpg, 95));
    Texture2D& fromJpg = *Make<Texture2D>();
    ASSERT_TRUE(LoadImage(fromJpg, jpg.data(), jpg.size(), false, false));
    ASSERT_TRUE(fromJpg.GetPixels(0, 0, 3, 2, 0, 0, read));
    // 0.2, 0.6 and 0.4 times 255 give 51, 153 and 102; the margin of 4 covers the loss.
    for (const ColorRGBA32& pixel : read)
    {
        EXPECT_NEAR(pixel.r, 51, 4);
        EXPECT_NEAR(pixel.g, 153, 4);
        EXPECT_NEAR(pixel.b, 102, 4);
    }

    Texture2D& compressed = MakeTexture(4, 4, kTexFormatETC1);
    LogCapture log;
    // The encoder needs plain pixels, so a block-compressed format returns false with a message.
    EXPECT_FALSE(compressed.EncodeToPNG(png));
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, "
                            "Alpha8 or one of float formats"));
}
} // namespace
