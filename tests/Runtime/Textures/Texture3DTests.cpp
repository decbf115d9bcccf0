#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Textures/Texture3D.h"
#include "tests/Runtime/Textures/OldLayoutRead.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <cstring>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
using Texture3DTest = TextureTest;

TEST_F(Texture3DTest, InitTextureChecksSizeFormatAndTotal)
{
    Texture3D& volume = *Make<Texture3D>();
    LogCapture log;
    EXPECT_TRUE(volume.InitTexture(2048, 2048, 2, kTexFormatARGB32, false));
    EXPECT_EQ(volume.GetDataSize(), 33554432u);
    EXPECT_FALSE(volume.InitTexture(4096, 4, 4, kTexFormatARGB32, false));
    EXPECT_FALSE(volume.InitTexture(4, 4, 4, kTexFormatDXT1, false));
    EXPECT_FALSE(volume.InitTexture(4, 6, 4, kTexFormatARGB32, false));
    EXPECT_FALSE(volume.InitTexture(2048, 2048, 128, kTexFormatARGB32, false));
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Texture3D has out of range width / height / depth",
                            "Invalid texture format for Texture3D", "Texture3D has non-power of two size",
                            "Texture3D is too large"));
    EXPECT_EQ(volume.GetDepth(), 2) << "a refused size keeps the previous one";
    EXPECT_EQ(volume.GetDataSize(), 33554432u);
}

TEST_F(Texture3DTest, UpdateImageDataRebuildsMipsAndUploadsWhenTheDeviceHasVolumes)
{
    Texture3D& volume = *Make<Texture3D>();
    ASSERT_TRUE(volume.InitTexture(2, 2, 2, kTexFormatAlpha8, true));
    memset(volume.GetImageDataPointer(), 0, 8);
    volume.GetImageDataPointer()[0] = 80;
    volume.UpdateImageData(true);
    EXPECT_EQ(volume.GetImageDataPointer()[8], 10) << "the 1x1x1 level averages the eight texels";
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].depth, 2);
    EXPECT_EQ(device.uploads[0].mipCount, 2);
    EXPECT_EQ(device.uploads[0].bytes.size(), 9u);

    caps->has3DTexture = false;
    volume.UpdateImageData(false);
    EXPECT_EQ(device.uploads.size(), 1u) << "kept on the processor side";
}

TEST_F(Texture3DTest, CreatedFromCodeWithoutPixelsIsNotUploaded)
{
    Texture3D& volume = *Make<Texture3D>();
    volume.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_TRUE(device.uploads.empty());
}

TEST_F(Texture3DTest, LoadsWhatItSavesAndRefusesFieldsThatDisagree)
{
    Texture3D& volume = *Make<Texture3D>();
    ASSERT_TRUE(volume.InitTexture(4, 4, 2, kTexFormatRGB24, true));
    for (uint32_t i = 0; i < volume.GetDataSize(); ++i)
        volume.GetImageDataPointer()[i] = static_cast<uint8_t>(i);
    dynamic_array<uint8_t> bytes;
    WriteObjectToVector(volume, bytes);
    Texture3D& copy = *Make<Texture3D>();
    ReadObjectFromVector(copy, bytes);
    ASSERT_EQ(copy.GetDataSize(), volume.GetDataSize());
    EXPECT_EQ(memcmp(copy.GetImageDataPointer(), volume.GetImageDataPointer(), volume.GetDataSize()), 0);
    EXPECT_EQ(copy.GetMipmapCount(), 3);

    // The depth field (after name length, width, height) claims 2048 slices.
    const int32_t depth = 2048;
    memcpy(bytes.data() + 12, &depth, sizeof(depth));
    Texture3D& tampered = *Make<Texture3D>();
    LogCapture log;
    ReadObjectFromVector(tampered, bytes);
    EXPECT_EQ(tampered.GetImageDataPointer(), nullptr);
    EXPECT_THAT(log.TakeMessages(), ElementsAre(HasSubstr("has inconsistent image fields")));
    tampered.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(device.uploads.empty());
}

struct Texture3DVersion1
{
    std::string m_Name;
    int32_t m_Width = 16;
    int32_t m_Height = 16;
    int32_t m_Depth = 4;
    int32_t m_Format = kTexFormatAlpha8;
    bool m_MipMap = true;
    uint32_t m_DataSize = 0;
    GLTextureSettings m_TextureSettings;
    std::vector<uint8_t> pixels;

    static const char* GetTypeString() { return "Texture3D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        TRANSFER(m_Name);
        transfer.Align();
        TRANSFER(m_Width);
        TRANSFER(m_Height);
        TRANSFER(m_Depth);
        TRANSFER(m_Format);
        TRANSFER(m_MipMap);
        transfer.Align();
        TRANSFER(m_DataSize);
        TRANSFER(m_TextureSettings);
        uint32_t count = static_cast<uint32_t>(pixels.size());
        transfer.TransferTypelessData("image data", count, 1);
        transfer.TransferTypelessDataData(count, pixels.data());
    }
};

TEST_F(Texture3DTest, VersionOneMipMapFlagLoadsEveryLevel)
{
    Texture3DVersion1 old;
    // 16x16x4, 8x8x2, 4x4x1, 2x2x1, 1x1x1
    old.pixels.assign(1024 + 128 + 16 + 4 + 1, 7);
    old.m_DataSize = static_cast<uint32_t>(old.pixels.size());
    Texture3D& volume = *Make<Texture3D>();
    ReadAsOldLayout(old, volume);
    EXPECT_EQ(volume.GetMipmapCount(), 5);
    EXPECT_EQ(volume.GetDataSize(), old.m_DataSize);
}
} // namespace
