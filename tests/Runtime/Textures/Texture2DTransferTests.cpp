#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Runtime/Textures/OldLayoutRead.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
using Bytes = dynamic_array<uint8_t>;

// Offsets in the stream of a texture with an empty name.
constexpr size_t kWidthOffset = 4;
constexpr size_t kImageSizeOffset = 12;
constexpr size_t kFormatOffset = 16;
constexpr size_t kMipCountOffset = 20;
constexpr size_t kImageCountOffset = 28;
constexpr size_t kByteCountOffset = 60;
constexpr size_t kPixelsOffset = 64;

void PutInt(Bytes& bytes, size_t offset, int32_t value)
{
    memcpy(bytes.data() + offset, &value, sizeof(value));
}

// The stream as a big-endian writer would have made it: every 4-byte field
// reversed, the pixel bytes as they are.
Bytes ToOtherByteOrder(const Bytes& bytes, uint32_t pixelBytes)
{
    Bytes swapped(bytes);
    auto reverse = [&](size_t offset) { std::reverse(swapped.data() + offset, swapped.data() + offset + 4); };
    for (size_t offset : {0, 4, 8, 12, 16, 20})
        reverse(offset);
    for (size_t offset = 28; offset <= kByteCountOffset; offset += 4)
        reverse(offset);
    const size_t streamData = kPixelsOffset + (pixelBytes + 3) / 4 * 4;
    for (size_t offset = streamData; offset < streamData + 12; offset += 4)
        reverse(offset);
    return swapped;
}

void ReadSwapped(Object& object, const Bytes& bytes)
{
    MemoryCacheReader provider(bytes);
    SwappedStreamReadTransfer transfer(kTransferOtherByteOrder, object.GetMemoryLabel());
    transfer.GetCachedReader().InitRead(provider, 0, bytes.size());
    object.Transfer(transfer);
    transfer.GetCachedReader().End();
}

std::vector<uint8_t> PixelsOf(const Texture2D& texture)
{
    const SharedTextureData* data = texture.GetSharedTextureData();
    if (data == nullptr)
        return {};
    return std::vector<uint8_t>(data->GetData(), data->GetData() + data->GetDataSize());
}

class Texture2DTransfer : public TextureTest
{
protected:
    Texture2D& Filled(int width, int height, int32_t format, uint32_t flags)
    {
        Texture2D& texture = *Make<Texture2D>();
        EXPECT_TRUE(texture.InitTexture(width, height, format, flags));
        const SharedTextureData* data = texture.GetSharedTextureData();
        for (size_t i = 0; i < data->GetDataSize(); ++i)
            data->GetData()[i] = static_cast<uint8_t>(i * 7 + 1);
        return texture;
    }
};

TEST_F(Texture2DTransfer, WhatTheWriterWritesReadsBackAndWritesAgainIdentically)
{
    Texture2D& original = Filled(8, 4, kTexFormatRGBA32, kTextureCreateMipMaps);
    original.SetName("brick");
    original.SetUsageMode(3);
    original.SetWrapMode(1);
    Bytes first;
    WriteObjectToVector(original, first);

    Texture2D& copy = *Make<Texture2D>();
    ReadObjectFromVector(copy, first);
    Bytes second;
    WriteObjectToVector(copy, second);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), second.begin(), second.end()));
    EXPECT_EQ(copy.GetDataWidth(), 8);
    EXPECT_EQ(copy.GetMipmapCount(), 4);
    EXPECT_EQ(copy.GetUsageMode(), 3);
    EXPECT_EQ(PixelsOf(copy), PixelsOf(original));
}

TEST_F(Texture2DTransfer, OtherByteOrderSwapsPixelsBySixteenBitUnitsForPackedFormatsOnly)
{
    Texture2D& packed = Filled(2, 1, kTexFormatRGB565, 0);
    Bytes bytes;
    WriteObjectToVector(packed, bytes);
    Texture2D& packedCopy = *Make<Texture2D>();
    ReadSwapped(packedCopy, ToOtherByteOrder(bytes, 4));
    EXPECT_EQ(packedCopy.GetDataWidth(), 2);
    EXPECT_THAT(PixelsOf(packedCopy), ElementsAre(8, 1, 22, 15));

    Texture2D& floats = Filled(1, 1, kTexFormatRGBAFloat, 0);
    WriteObjectToVector(floats, bytes);
    Texture2D& floatsCopy = *Make<Texture2D>();
    ReadSwapped(floatsCopy, ToOtherByteOrder(bytes, 16));
    EXPECT_EQ(PixelsOf(floatsCopy), PixelsOf(floats)) << "format 20 is not swapped";
}

// The stored layout of version 1, which had a mip-map flag in place of a count.
struct Texture2DVersion1
{
    std::string m_Name;
    int32_t m_Width = 64;
    int32_t m_Height = 64;
    int32_t m_CompleteImageSize = 0;
    int32_t m_TextureFormat = kTexFormatAlpha8;
    bool m_MipMap = true;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    int32_t m_ImageCount = 1;
    int32_t m_TextureDimension = 2;
    GLTextureSettings m_TextureSettings;
    int32_t m_LightmapFormat = 0;
    int32_t m_ColorSpace = 0;
    std::vector<uint8_t> pixels;
    StreamingInfo m_StreamData;

    static const char* GetTypeString() { return "Texture2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        TRANSFER(m_Name);
        transfer.Align();
        TRANSFER(m_Width);
        TRANSFER(m_Height);
        TRANSFER(m_CompleteImageSize);
        TRANSFER(m_TextureFormat);
        TRANSFER(m_MipMap);
        TRANSFER(m_IsReadable);
        TRANSFER(m_ReadAllowed);
        transfer.Align();
        TRANSFER(m_ImageCount);
        TRANSFER(m_TextureDimension);
        TRANSFER(m_TextureSettings);
        TRANSFER(m_LightmapFormat);
        TRANSFER(m_ColorSpace);
        uint32_t count = static_cast<uint32_t>(pixels.size());
        transfer.TransferTypelessData("image data", count, 1);
        transfer.TransferTypelessDataData(count, pixels.data());
        TRANSFER(m_StreamData);
    }
};

TEST_F(Texture2DTransfer, VersionOneMipMapFlagLoadsTheWholeChain)
{
    Texture2DVersion1 old;
    old.m_CompleteImageSize = CalculateFullMipMapsSize(64, 64, kTexFormatAlpha8);
    old.pixels.assign(old.m_CompleteImageSize, 0x5A);
    Texture2D& texture = *Make<Texture2D>();
    ReadAsOldLayout(old, texture);
    EXPECT_EQ(texture.GetMipmapCount(), 7);
    EXPECT_EQ(PixelsOf(texture), old.pixels);
}

TEST_F(Texture2DTransfer, SizeFieldsThatDisagreeLoadTheTextureEmpty)
{
    struct Tamper
    {
        const char* what;
        size_t offset;
        int32_t value;
    };
    const Tamper cases[] = {
        {"huge width", kWidthOffset, 16384},
        {"width beyond the limit", kWidthOffset, 16385},
        {"negative width", kWidthOffset, -4},
        {"invalid format", kFormatOffset, 23},
        {"more mips than the chain", kMipCountOffset, 30},
        {"image size beyond the chain", kImageSizeOffset, 0x7FFFFFF0},
        {"image size short of the levels", kImageSizeOffset, 16},
        {"image count", kImageCountOffset, 100000},
        {"zero images", kImageCountOffset, 0},
    };
    Texture2D& original = Filled(8, 8, kTexFormatRGBA32, kTextureCreateMipMaps);
    Bytes bytes;
    WriteObjectToVector(original, bytes);
    for (const Tamper& tamper : cases)
    {
        Bytes tampered(bytes);
        PutInt(tampered, tamper.offset, tamper.value);
        Texture2D& texture = *Make<Texture2D>();
        LogCapture log;
        ReadObjectFromVector(texture, tampered);
        EXPECT_EQ(texture.GetSharedTextureData(), nullptr) << tamper.what;
        EXPECT_EQ(texture.GetDataWidth(), 0) << tamper.what;
        const std::vector<std::string> messages = log.TakeMessages();
        ASSERT_FALSE(messages.empty()) << tamper.what;
        EXPECT_THAT(messages[0], HasSubstr("has inconsistent image fields")) << tamper.what;
        texture.AwakeFromLoad(kDidLoadFromDisk);
    }
    EXPECT_TRUE(device.uploads.empty()) << "nothing reaches the device";
}

TEST_F(Texture2DTransfer, AByteCountBeyondTheStreamReadsNoPixels)
{
    Texture2D& original = Filled(4, 4, kTexFormatRGBA32, 0);
    Bytes bytes;
    WriteObjectToVector(original, bytes);
    PutInt(bytes, kByteCountOffset, 0x7FFFFFFF);
    Texture2D& texture = *Make<Texture2D>();
    LogCapture log;
    ReadObjectFromVector(texture, bytes);
    EXPECT_TRUE(PixelsOf(texture).empty());
    texture.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(device.uploads.empty());
}

TEST_F(Texture2DTransfer, PixelsInASeparateStreamLoadEmptyWithAnError)
{
    Texture2D& original = Filled(4, 4, kTexFormatRGBA32, 0);
    Bytes bytes;
    WriteObjectToVector(original, bytes);
    // Rebuild the stream with no stored bytes and a stream path.
    Bytes streamed;
    streamed.assign(bytes.begin(), bytes.begin() + kByteCountOffset);
    const uint8_t tail[] = {0, 0, 0, 0, 0, 0, 0, 0, 64, 0, 0, 0, 4, 0, 0, 0, 'a', '.', 'r', 's'};
    for (uint8_t byte : tail)
        streamed.push_back(byte);
    Texture2D& texture = *Make<Texture2D>();
    LogCapture log;
    ReadObjectFromVector(texture, streamed);
    EXPECT_EQ(texture.GetSharedTextureData(), nullptr);
    EXPECT_THAT(log.TakeMessages(), ElementsAre(HasSubstr("keeps its pixels in the stream 'a.rs'")));
}
} // namespace
