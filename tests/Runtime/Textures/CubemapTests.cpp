/*
 * Checks how a cubemap is created, uploaded, given mip levels and serialized, with a test device
 * that records what reaches it. A cubemap is a 2D texture of six images, one per face, each with
 * its own mip chain. InitTexture rejects bad shapes with a message, and UploadTexture checks
 * again, because pixels can also arrive without passing through InitTexture.
 */
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/ImageReference.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
using CubemapTest = TextureTest;

TEST_F(CubemapTest, FacesMustBeSquarePowersOfTwo)
{
    Cubemap& cube = *Make<Cubemap>();
    LogCapture log;
    // 64 by 32 fails for not being square, 48 by 48 for not being a power of two, and each attempt
    // logs exactly one message.
    EXPECT_FALSE(cube.InitTexture(64, 32, kTexFormatRGBA32, 0));
    EXPECT_FALSE(cube.InitTexture(48, 48, kTexFormatRGBA32, 0));
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Cubemap faces must be square", "Texture has non-power of two size"));
    EXPECT_TRUE(cube.InitTexture(8, 8, kTexFormatRGBA32, kTextureCreateMipMaps, 1));
    EXPECT_EQ(cube.GetImageCount(), 6) << "the caller's image count is not used";
    EXPECT_EQ(cube.GetDimension(), 4);
}

TEST_F(CubemapTest, UploadsSixFacesAsOneCubeWithClampedWrap)
{
    Cubemap& cube = *Make<Cubemap>();
    ASSERT_TRUE(cube.InitTexture(8, 8, kTexFormatRGBA32, kTextureCreateMipMaps));
    // Set on purpose to a mode other than the expected one: the upload itself turns it into 1.
    cube.SetWrapMode(0);
    cube.UploadTexture(false);
    ASSERT_EQ(device.uploads.size(), 1u);
    // One face has 64 + 16 + 4 + 1 = 85 pixels of 4 bytes, 340 in all, so the single upload
    // carries 2040 bytes.
    const int faceBytes = CalculateMipMapsSize(8, 8, kTexFormatRGBA32, 4);
    EXPECT_EQ(device.uploads[0].bytes.size(), static_cast<size_t>(6 * faceBytes));
    EXPECT_EQ(device.uploads[0].mipCount, 4);
    EXPECT_EQ(device.uploads[0].flags, 3u);
    EXPECT_EQ(cube.GetSettings().m_WrapMode, 1);
    EXPECT_EQ(Texture::FindTextureByID(cube.GetTextureID()), &cube);
    cube.UploadTexture(false);
    // The bit of value 2 is set only on the first upload, when the device does not have the
    // texture yet.
    EXPECT_EQ(device.uploads[1].flags, 1u) << "already on the device";
}

TEST_F(CubemapTest, PixelsThatAreNotSixSquareFacesNeverReachTheDevice)
{
    struct Shape
    {
        int width, height, images;
    };
    // Each shape breaks one rule only: the first is not square but has six images, the second is
    // square but has one.
    for (const Shape& shape : {Shape{4, 2, 6}, Shape{4, 4, 1}})
    {
        // As a file could describe them: the cube checks are the loader's.
        Cubemap& cube = *Make<Cubemap>();
        // Naming the base class goes round the cubemap's own InitTexture, which would refuse these
        // shapes.
        ASSERT_TRUE(
            cube.Texture2D::InitTexture(shape.width, shape.height, kTexFormatRGBA32, 0, shape.images));
        LogCapture log;
        cube.UploadTexture(false);
        EXPECT_THAT(log.TakeMessages(), ElementsAre("GetGLWidth() != GetGLHeight() || GetImageCount() != 6"));
    }
    EXPECT_TRUE(device.uploads.empty());
}

TEST_F(CubemapTest, MipsAreRebuiltOnEveryFace)
{
    Cubemap& cube = *Make<Cubemap>();
    ASSERT_TRUE(cube.InitTexture(2, 2, kTexFormatAlpha8, kTextureCreateMipMaps));
    for (int face = 0; face < 6; ++face)
    {
        ImageReference top;
        ASSERT_TRUE(cube.GetWritableImageReference(top, face, 0));
        // A 2 by 2 face of one byte per pixel is 4 bytes. With a uniform value per face the
        // averaged 1 by 1 level must hold that value again, 30 for face 3, so a mix-up between
        // faces shows.
        memset(top.GetImageData(), face * 10, 4);
    }
    cube.RebuildMipMap();
    for (int face = 0; face < 6; ++face)
    {
        ImageReference small;
        ASSERT_TRUE(cube.GetWritableImageReference(small, face, 1));
        EXPECT_EQ(small.GetImageData()[0], face * 10);
    }
}

TEST_F(CubemapTest, SourceTexturesSurviveSavingAndLoading)
{
    Cubemap& cube = *Make<Cubemap>();
    ASSERT_TRUE(cube.InitTexture(4, 4, kTexFormatRGB24, 0));
    Texture2D& source = *Make<Texture2D>();
    // The reference is kept by instance ID, which is what has to come through the round trip.
    cube.GetSourceTextures().push_back(PPtr<Texture2D>(source.GetInstanceID()));
    dynamic_array<uint8_t> bytes;
    WriteObjectToVector(cube, bytes);

    Cubemap& copy = *Make<Cubemap>();
    ReadObjectFromVector(copy, bytes);
    ASSERT_EQ(copy.GetSourceTextures().size(), 1u);
    EXPECT_EQ(copy.GetSourceTextures()[0].GetInstanceID(), source.GetInstanceID());
    EXPECT_EQ(copy.GetImageCount(), 6);
    // Reading restores the pixels and the upload follows on awakening. The first cube was never
    // uploaded, so the one call counted is the copy's.
    copy.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(device.CountCalls("UploadTextureCube"), 1);
}
} // namespace
