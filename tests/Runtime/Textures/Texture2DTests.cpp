#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
class Texture2DTest : public TextureTest
{
protected:
    Texture2D& MakeTexture(int width, int height, int32_t format, uint32_t flags)
    {
        Texture2D& texture = *Make<Texture2D>();
        EXPECT_TRUE(texture.InitTexture(width, height, format, flags));
        return texture;
    }
};

TEST_F(Texture2DTest, InitTextureChecksSizeFormatAndMipCount)
{
    LogCapture log;
    Texture2D& texture = *Make<Texture2D>();
    EXPECT_TRUE(texture.InitTexture(16384, 1, kTexFormatAlpha8, 0));
    EXPECT_FALSE(texture.InitTexture(16385, 1, kTexFormatAlpha8, 0));
    EXPECT_FALSE(texture.InitTexture(4, 4, kTexFormatRGBFloat, 0));
    EXPECT_FALSE(texture.InitTexture(4, 4, kTexFormatCrunchA, 0));
    EXPECT_TRUE(texture.InitTexture(4, 4, 61, 0));
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Texture has out of range width / height",
                                                "TextureFormat is invalid!", "TextureFormat is invalid!"));
    EXPECT_EQ(texture.GetDataWidth(), 4) << "a refused call changes nothing";

    EXPECT_TRUE(texture.InitTexture(64, 64, kTexFormatRGBA32, kTextureCreateMipMaps, 1, 12));
    EXPECT_EQ(texture.GetMipmapCount(), 1) << "more levels than the chain has leave one";
    EXPECT_TRUE(texture.InitTexture(64, 64, kTexFormatRGBA32, kTextureCreateMipMaps));
    EXPECT_EQ(texture.GetMipmapCount(), 7);
    // 16384 x 16384 RGBAFloat is 4 GiB: overflowing sizes fail without a message.
    EXPECT_FALSE(texture.InitTexture(16384, 16384, kTexFormatRGBAFloat, 0));
    EXPECT_TRUE(log.TakeMessages().empty());
}

TEST_F(Texture2DTest, RestrictedNPOTWithMipsUploadsAFilteredAndAPaddedCopy)
{
    caps->npotSupport = 1;
    Texture2D& texture = MakeTexture(100, 60, kTexFormatRGBA32, kTextureCreateMipMaps);
    EXPECT_EQ(texture.GetGLWidth(), 128);
    EXPECT_EQ(texture.GetGLHeight(), 64);
    texture.UploadTexture(false);
    ASSERT_EQ(device.uploads.size(), 2u);
    const auto& scaled = device.uploads[0];
    const auto& padded = device.uploads[1];
    EXPECT_EQ(scaled.texture, texture.GetTextureID());
    EXPECT_EQ(padded.texture, texture.GetUnscaledTextureID());
    EXPECT_NE(padded.texture, scaled.texture);
    for (const auto* upload : {&scaled, &padded})
    {
        EXPECT_EQ(upload->width, 128);
        EXPECT_EQ(upload->height, 64);
        EXPECT_EQ(upload->mipCount, 8);
    }
    EXPECT_EQ(scaled.flags, 1u | 2u | 16u);
    EXPECT_EQ(padded.flags, 1u | 2u) << "the unscaled copy is never readable";
    EXPECT_FLOAT_EQ(texture.GetTexelSizeX(), 1.0f / 128) << "sampled at the device size";
}

TEST_F(Texture2DTest, PaddedCopyRepeatsTheLastColumnAndRow)
{
    caps->npotSupport = 1;
    Texture2D& texture = MakeTexture(3, 3, kTexFormatAlpha8, kTextureCreateMipMaps);
    ImageReference level;
    ASSERT_TRUE(texture.GetWritableImageReference(level, 0, 0));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            level.GetRowPtr(y)[x] = static_cast<uint8_t>(10 * y + x);
    texture.UploadTexture(false);
    ASSERT_EQ(device.uploads.size(), 2u);
    const std::vector<uint8_t>& padded = device.uploads[1].bytes;
    ASSERT_GE(padded.size(), 16u);
    EXPECT_THAT(std::vector<uint8_t>(padded.begin(), padded.begin() + 16),
                ElementsAre(0, 1, 2, 2, 10, 11, 12, 12, 20, 21, 22, 22, 20, 21, 22, 22));
}

TEST_F(Texture2DTest, RestrictedNPOTWithoutMipsUploadsAsItIsAndClamps)
{
    caps->npotSupport = 1;
    Texture2D& texture = MakeTexture(100, 60, kTexFormatRGBA32, 0);
    EXPECT_EQ(texture.GetSettings().m_WrapMode, 1);
    texture.UploadTexture(false);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].width, 100);
    EXPECT_EQ(device.uploads[0].height, 60);
    EXPECT_EQ(device.uploads[0].bytes.size(), 100u * 60 * 4);
}

TEST_F(Texture2DTest, UsageModeSixUploadsOnlyThePaddedCopy)
{
    caps->npotSupport = 1;
    Texture2D& texture = MakeTexture(100, 60, kTexFormatRGBA32, kTextureCreateMipMaps);
    texture.SetUsageMode(6);
    texture.UploadTexture(false);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].width, 128);
    EXPECT_EQ(device.uploads[0].height, 64);
    EXPECT_FALSE(texture.IsUnscaledUploaded());
    EXPECT_FLOAT_EQ(texture.GetTexelSizeX(), 1.0f / 128);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeY(), 1.0f / 64);
}

TEST_F(Texture2DTest, FullNPOTUploadsEveryUncompressedSizeAsItIs)
{
    Texture2D& texture = MakeTexture(100, 60, kTexFormatRGB24, kTextureCreateMipMaps);
    texture.UploadTexture(false);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].width, 100);
    EXPECT_EQ(device.uploads[0].mipCount, 7);
    EXPECT_EQ(device.uploads[0].bytes.size(),
              static_cast<size_t>(CalculateMipMapsSize(100, 60, kTexFormatRGB24, 7)));
}

TEST_F(Texture2DTest, GlobalMipLimitAppliesToUploads)
{
    Texture::SetGlobalMipLimit(3, false);
    Texture2D& texture = MakeTexture(64, 64, kTexFormatRGBA32, kTextureCreateMipMaps);
    texture.UploadTexture(false);
    Texture::SetGlobalMipLimit(0, false);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].width, 8);
    EXPECT_EQ(device.uploads[0].mipCount, 4);
}

TEST_F(Texture2DTest, NonReadableTextureDropsItsPixelsAndRefusesAccess)
{
    Texture2D& texture = MakeTexture(4, 4, kTexFormatRGBA32, 0);
    texture.SetReadable(false);
    texture.UploadTexture(false);
    EXPECT_EQ(texture.GetSharedTextureData(), nullptr);
    LogCapture log;
    texture.SetPixel(0, 1, 1, ColorRGBAf(1, 0, 0, 1));
    // Reported through the once-only log (which repeats nothing while the runtime runs).
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_THAT(messages[0],
                HasSubstr("is not readable, the texture memory can not be accessed from scripts"));
}

TEST_F(Texture2DTest, SetPixelChecksTheImageAndWrapsCoordinates)
{
    Texture2D& texture = MakeTexture(4, 4, kTexFormatRGBA32, 0);
    LogCapture log;
    texture.SetPixel(1, 0, 0, ColorRGBAf(1, 1, 1, 1));
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("SetPixel called on an undefined image (valid values are 0 - 0"));

    texture.SetPixel(0, -1, 0, ColorRGBAf(1, 0, 0, 1));
    ImageReference level;
    ASSERT_TRUE(texture.GetWritableImageReference(level, 0, 0));
    EXPECT_THAT(std::vector<uint8_t>(level.GetRowPtr(0) + 12, level.GetRowPtr(0) + 16),
                ElementsAre(255, 0, 0, 255))
        << "repeat wrap writes column 3";
}

TEST_F(Texture2DTest, ApplyRebuildsMipsAndCanMakeTheTextureUnreadable)
{
    Texture2D& texture = MakeTexture(2, 2, kTexFormatRGBA32, kTextureCreateMipMaps);
    const ColorRGBA32 pixels[4] = {{0, 0, 0, 0}, {100, 0, 0, 0}, {0, 200, 0, 0}, {0, 0, 40, 255}};
    texture.SetPixels32ForMip(0, pixels, 4);
    texture.Apply(true, false);
    ImageReference top;
    ASSERT_TRUE(texture.GetWritableImageReference(top, 0, 1));
    // The blitter's bilinear halving truncates each fixed-point blend (alpha 255 / 4 gives 63).
    EXPECT_THAT(std::vector<uint8_t>(top.GetImageData(), top.GetImageData() + 4),
                ElementsAre(25, 50, 10, 63));

    Texture2D& compressed = MakeTexture(4, 4, kTexFormatETC1, kTextureCreateMipMaps);
    LogCapture log;
    device.uploads.clear();
    compressed.Apply(true, true);
    EXPECT_EQ(device.uploads.size(), 1u);
    EXPECT_TRUE(log.TakeMessages().empty()) << "no mip rebuild was attempted";
    EXPECT_FALSE(compressed.IsReadable());
    EXPECT_EQ(compressed.GetSharedTextureData(), nullptr);
}

TEST_F(Texture2DTest, SetPixels32FromTheTexturesOwnPixels)
{
    Texture2D& texture = MakeTexture(2, 1, kTexFormatARGB32, 0);
    ImageReference level;
    ASSERT_TRUE(texture.GetWritableImageReference(level, 0, 0));
    const uint8_t stored[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    memcpy(level.GetImageData(), stored, 8);
    // The texture's own bytes read as RGBA32 and written back as ARGB32.
    texture.SetPixels32ForMip(0, reinterpret_cast<const ColorRGBA32*>(level.GetImageData()), 2);
    ASSERT_TRUE(texture.GetWritableImageReference(level, 0, 0));
    EXPECT_THAT(std::vector<uint8_t>(level.GetImageData(), level.GetImageData() + 8),
                ElementsAre(4, 1, 2, 3, 8, 5, 6, 7));
}
} // namespace

namespace
{
TEST_F(Texture2DTest, CompressedLevelsThatAreNotWholeBlocksConvertWithinTheirBytes)
{
    // 6x6 ETC1 stores 18 bytes for its top level (four blocks would be 32):
    // the padded copy takes only the whole blocks, and decoding the short
    // level leaves the scaled copy as it was made.
    caps->npotSupport = 1;
    Texture2D& texture = MakeTexture(6, 6, kTexFormatETC1, kTextureCreateMipMaps);
    EXPECT_EQ(texture.GetGLWidth(), 8);
    texture.UploadTexture(false);
    ASSERT_EQ(device.uploads.size(), 2u);
    EXPECT_EQ(device.uploads[0].format, kTexFormatRGBA32);
    EXPECT_EQ(device.uploads[0].width, 8);
    EXPECT_EQ(device.uploads[1].format, kTexFormatETC1);
    EXPECT_EQ(device.uploads[1].bytes.size(),
              static_cast<size_t>(CalculateMipMapsSize(8, 8, kTexFormatETC1, 4)));
}

TEST_F(Texture2DTest, EmptySizesUploadNothingAndReadAsDegenerate)
{
    Texture2D& texture = MakeTexture(0, 4, kTexFormatRGBA32, 0);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeX(), 1.0f);
    texture.UploadTexture(false);
    EXPECT_TRUE(device.uploads.empty());
    LogCapture log;
    texture.SetPixel(0, 0, 0, ColorRGBAf(1, 1, 1, 1));
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_THAT(messages[0], HasSubstr("is degenerate (dimensions 0x4)"));
}

// A side of 0 leaves no pixel block, though every level of the chain counts
// at least one pixel: no level may be handed out for writing or rebuilt.
TEST_F(Texture2DTest, AnEmptySideWithMipMapsHasNoLevelToWrite)
{
    for (const auto& [width, height] : {std::pair{16384, 0}, std::pair{0, 8}})
    {
        Texture2D& texture = MakeTexture(width, height, kTexFormatRGBA32, kTextureCreateMipMaps);
        ASSERT_GT(texture.GetMipmapCount(), 1) << width << "x" << height;
        LogCapture log;
        ImageReference level;
        for (int mip = 0; mip < texture.GetMipmapCount(); ++mip)
            EXPECT_FALSE(texture.GetWritableImageReference(level, 0, mip)) << width << "x" << height << " mip " << mip;
        texture.Apply(true, false);
    }
}
} // namespace

namespace
{
TEST_F(Texture2DTest, OddSizedChainsRebuildDownToOnePixel)
{
    Texture2D& texture = MakeTexture(5, 3, kTexFormatRGB24, kTextureCreateMipMaps);
    ASSERT_EQ(texture.GetMipmapCount(), 3);
    ImageReference level;
    ASSERT_TRUE(texture.GetWritableImageReference(level, 0, 0));
    for (int y = 0; y < 3; ++y)
        memset(level.GetRowPtr(y), 200, 15);
    texture.Apply(true, false);
    for (int mip = 1; mip < 3; ++mip)
    {
        ASSERT_TRUE(texture.GetWritableImageReference(level, 0, mip));
        EXPECT_EQ(level.GetWidth(), mip == 1 ? 2 : 1);
        for (int y = 0; y < level.GetHeight(); ++y)
            for (int x = 0; x < level.GetWidth() * 3; ++x)
                EXPECT_EQ(level.GetRowPtr(y)[x], 200) << "mip " << mip;
    }
}
} // namespace
