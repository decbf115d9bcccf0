/*
 * Uploads, updates, registers and removes textures through MetalTextures and reads the results
 * back from the Metal texture or the captured log. An upload maps the engine format to a pixel
 * format, converts or decodes the data where needed and writes the levels. PatternBytes makes
 * repeatable input and ReadLevel copies a level out for comparison. Refusals are judged by the
 * logged message, by the record or return value, and in some tests by the device's validation log
 * staying empty.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Metal/MetalGraphicsCaps.h"
#include "Runtime/GfxDevice/Metal/MetalTextureFormats.h"
#include "Runtime/GfxDevice/Metal/MetalTextures.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/Decode/ASTCDecode.h"
#include "Runtime/Textures/Decode/ETCDecode.h"
#include "Runtime/Textures/TextureFormatInfo.h"
#include "platform/metal/Device.h"
#include "platform/metal/Faults.h"
#include "platform/metal/Texture.h"
#include "platform/metal/ValidationLog.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using metalkit::PixelFormat;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr TextureID kId = 11;

// The same count and seed give the same bytes, and a shorter count gives a prefix of the longer
// one, so expected data can be made again instead of kept.
std::vector<uint8_t> PatternBytes(size_t count, uint8_t seed)
{
    std::vector<uint8_t> bytes(count);
    uint32_t state = seed * 2654435761u + 1;
    for (uint8_t& byte : bytes)
    {
        state = state * 1664525u + 1013904223u;
        byte = uint8_t(state >> 24);
    }
    return bytes;
}

// Reads one whole level tightly packed, so the result compares directly with source bytes: level 1
// of an 8 by 8 RGBA32 texture is 4 by 4, 16 bytes a row and 64 in all. For a cube the slice is the
// face.
std::vector<uint8_t> ReadLevel(metalkit::Texture& texture, int level, int slice = 0)
{
    const metalkit::Size size = texture.LevelSize(level);
    const size_t rowBytes = metalkit::RowBytes(texture.pixelFormat(), size.width);
    std::vector<uint8_t> bytes(metalkit::ImageBytes(texture.pixelFormat(), size.width, size.height));
    texture.getBytesbytesPerRowbytesPerImagefromRegionmipmapLevelslice(
        bytes.data(), rowBytes, bytes.size(), metalkit::RegionMake2D(0, 0, size.width, size.height), level,
        slice);
    return bytes;
}

class MetalTexturesTest : public ::testing::Test
{
protected:
    MetalTexturesTest()
    {
        // Injected faults are shared by the whole process, so they are cleared both before a test
        // and after it.
        metalkit::ResetFaults();
        // Members are built before this body runs, so textures was given caps that are filled only
        // here, ahead of the first upload.
        FillMetalGraphicsCaps(caps, *device, 0);
        // Drops whatever filling the caps printed, because the decoding test compares the console
        // text exactly.
        log.TakeConsoleText();
    }
    ~MetalTexturesTest() override { metalkit::ResetFaults(); }

    LogCapture log;
    std::shared_ptr<metalkit::Device> device = std::make_shared<metalkit::Device>("texture device");
    GraphicsCaps caps;
    MetalTextures textures{*device, caps};
};

TEST_F(MetalTexturesTest, EngineFormatsMapToMetalPixelFormats)
{
    struct Case
    {
        int format;
        int colorSpace;
        PixelFormat pixelFormat;
        int uploadFormat;
        bool decoded;
    };
    // Decoded is true where a compressed format is unpacked on the processor; RGB24 and ARGB32
    // only have their bytes rearranged to RGBA32 and stay false. RHalf has no sRGB form, so color
    // space 1 changes nothing there. The unmapped Packed16 gives Invalid and keeps its own number
    // as upload format.
    const Case cases[] = {
        {kTexFormatRGB24, 0, PixelFormat::RGBA8Unorm, kTexFormatRGBA32, false},
        {kTexFormatARGB32, 1, PixelFormat::RGBA8Unorm_sRGB, kTexFormatRGBA32, false},
        {kTexFormatARGB4444, 0, PixelFormat::ABGR4Unorm, kTexFormatRGBA4444, false},
        {kTexFormatBGRA32, 1, PixelFormat::BGRA8Unorm_sRGB, kTexFormatBGRA32, false},
        {kTexFormatRHalf, 1, PixelFormat::R16Float, kTexFormatRHalf, false},
        {kTexFormatPVRTC4RGBA, 1, PixelFormat::PVRTC_RGBA_4BPP_sRGB, kTexFormatPVRTC4RGBA, false},
        {kTexFormatETC2RGBA8, 0, PixelFormat::EAC_RGBA8, kTexFormatETC2RGBA8, false},
        // Formats the device's caps leave unsupported are decoded, never sRGB.
        {kTexFormatETC1, 1, PixelFormat::RGBA8Unorm, kTexFormatRGBA32, true},
        {kTexFormatASTC8x8RGBA, 0, PixelFormat::RGBA8Unorm, kTexFormatRGBA32, true},
        {kTexFormatDXT1, 0, PixelFormat::RGBA8Unorm, kTexFormatRGBA32, true},
        {kTexFormatPacked16, 0, PixelFormat::Invalid, kTexFormatPacked16, false},
    };
    for (const Case& c : cases)
    {
        const MetalTextureFormat mapped = MetalTextureFormatFor(caps, c.format, c.colorSpace);
        EXPECT_EQ(mapped.pixelFormat, c.pixelFormat) << "format " << c.format;
        EXPECT_EQ(mapped.uploadFormat, c.uploadFormat) << "format " << c.format;
        EXPECT_EQ(mapped.decoded, c.decoded) << "format " << c.format;
    }
}

TEST_F(MetalTexturesTest, LevelsBelowTheFormatsSmallestSizeAreNotMade)
{
    struct Case
    {
        int format;
        bool cube;
        int mipCount;
        int levels;
    };
    // The base edge follows from a full chain: 9 levels mean 256, so PVRTC2 keeps 256, 128, 64, 32
    // and 16. ETC2 stops at 4, so 7 levels from 64 give 5. The last two start at 4 and 8, already
    // under PVRTC2's 16, and still keep their base level.
    const Case cases[] = {
        {kTexFormatPVRTC2RGB, false, 9, 5}, // 256 down to 16
        {kTexFormatPVRTC4RGB, true, 8, 4},  // a cube: 128 down to 16
        {kTexFormatPVRTC4RGB, false, 8, 5}, // 128 down to 8
        {kTexFormatETC2RGB, false, 7, 5},    {kTexFormatRGBA32, false, 9, 9},
        {kTexFormatPVRTC2RGBA, false, 3, 1}, {kTexFormatPVRTC2RGBA, false, 4, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MetalTextureLevelCount(c.format, c.cube, c.mipCount), c.levels)
            << "format " << c.format << " cube " << c.cube << " of " << c.mipCount;

    const std::vector<uint8_t> pvrtc(size_t(CalculateMipMapsSize(256, 256, kTexFormatPVRTC2RGB, 9)), 7);
    textures.Upload2D(kId, pvrtc.data(), pvrtc.size(), 256, 256, kTexFormatPVRTC2RGB, 9, 0);
    ASSERT_NE(textures.NativeTexture(kId), nullptr);
    EXPECT_EQ(textures.NativeTexture(kId)->mipmapLevelCount(), 5u);

    // The stride of a face spans all eight levels although four are made, so the next face has to
    // be found by this stride and not by the bytes used.
    const size_t face = size_t(CalculateMipMapsSize(128, 128, kTexFormatPVRTC4RGB, 8));
    const std::vector<uint8_t> cube(face * 6, 9);
    textures.UploadCube(kId + 1, cube.data(), cube.size(), face, 128, kTexFormatPVRTC4RGB, 8, 0);
    ASSERT_NE(textures.NativeTexture(kId + 1), nullptr);
    EXPECT_EQ(textures.NativeTexture(kId + 1)->mipmapLevelCount(), 4u);
    EXPECT_EQ(textures.NativeTexture(kId + 1)->textureType(), metalkit::TextureType::TypeCube);
    EXPECT_TRUE(device->Validation().Errors().empty());
}

TEST_F(MetalTexturesTest, ThreeBytePixelsAreConvertedToFourBeforeTheUpload)
{
    const std::vector<uint8_t> rgb = {10, 20, 30, 40, 50, 60};
    textures.Upload2D(kId, rgb.data(), rgb.size(), 2, 1, kTexFormatRGB24, 1, 0);
    metalkit::Texture* texture = textures.NativeTexture(kId);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelFormat(), PixelFormat::RGBA8Unorm);
    EXPECT_THAT(ReadLevel(*texture, 0), ElementsAre(10, 20, 30, 255, 40, 50, 60, 255));
}

TEST_F(MetalTexturesTest, EtcAndAstcAreDecodedOnTheProcessorWithAWarning)
{
    const struct
    {
        int format;
        int blockBytes;
        int edge;
        const char* warning;
    } cases[] = {
        {kTexFormatETC1, 8, 4, "WARNING: ETC texture format is not supported, decompressing texture\n"},
        {kTexFormatASTC4x4RGB, 16, 4,
         "WARNING: ASTC texture format is not supported, decompressing texture\n"},
    };
    const int size = 8;
    for (const auto& c : cases)
    {
        // An 8 by 8 image has 2 x 2 blocks of edge 4: 32 bytes for ETC1 and 64 for ASTC.
        const std::vector<uint8_t> blocks =
            PatternBytes(size_t(size / c.edge) * (size / c.edge) * c.blockBytes, uint8_t(c.format));
        // The expectation comes from the decoders themselves, so this checks the route to the
        // texture, not the decoding.
        std::vector<uint8_t> expected(size_t(size) * size * 4);
        if (c.format == kTexFormatETC1)
            DecodeETCImage(expected.data(), blocks.data(), blocks.size(), size, size, size, size);
        else
            DecodeASTCImage(expected.data(), blocks.data(), blocks.size(), size, size, c.edge, size, size);
        const TextureID id = kId + c.format;
        textures.Upload2D(id, blocks.data(), blocks.size(), size, size, c.format, 1, 0);
        metalkit::Texture* texture = textures.NativeTexture(id);
        ASSERT_NE(texture, nullptr) << "format " << c.format;
        EXPECT_EQ(texture->pixelFormat(), PixelFormat::RGBA8Unorm);
        EXPECT_EQ(ReadLevel(*texture, 0), expected) << "format " << c.format;
        EXPECT_EQ(log.TakeConsoleText(), c.warning);
    }
}

TEST_F(MetalTexturesTest, UploadsShorterThanTheirLevelsAndFacesAreRefusedBeforeAnyRead)
{
    const size_t chain = size_t(CalculateMipMapsSize(8, 8, kTexFormatRGBA32, 4));
    const size_t cubeFace = size_t(CalculateMipMapsSize(4, 4, kTexFormatRGBA32, 3));
    // Depth halves along with width and height: 4 slices of 64 bytes, 2 of 16 and one last pixel
    // of 4 make 292.
    const size_t volume = size_t(CalculateImageSize(4, 4, kTexFormatRGBA32)) * 4 +
                          size_t(CalculateImageSize(2, 2, kTexFormatRGBA32)) * 2 + 4;
    struct Case
    {
        const char* what;
        metalkit::TextureType type;
        int width, height, depth, mipCount;
        size_t faceDataSize;
        size_t exact;
    };
    const Case cases[] = {
        {"a 2D mip chain", metalkit::TextureType::Type2D, 8, 8, 1, 4, 0, chain},
        {"six cube faces", metalkit::TextureType::TypeCube, 4, 4, 1, 3, cubeFace, cubeFace * 6},
        {"the slices of a 3D chain", metalkit::TextureType::Type3D, 4, 4, 4, 3, 0, volume},
    };
    for (const Case& c : cases)
        for (const bool shortByOne : {true, false})
        {
            // Exactly sized on the heap: a read past the end is an error under ASan.
            const std::vector<uint8_t> data = PatternBytes(c.exact - (shortByOne ? 1 : 0), 3);
            // The short upload has an id to itself that must not gain a record; the exact one uses
            // kId + 1, which is removed at the end of each round so that the next texture type
            // starts fresh.
            const TextureID id = shortByOne ? kId : kId + 1;
            if (c.type == metalkit::TextureType::Type2D)
                textures.Upload2D(id, data.data(), data.size(), c.width, c.height, kTexFormatRGBA32,
                                  c.mipCount, 0);
            else if (c.type == metalkit::TextureType::TypeCube)
                textures.UploadCube(id, data.data(), data.size(), c.faceDataSize, c.width, kTexFormatRGBA32,
                                    c.mipCount, 0);
            else
                textures.Upload3D(id, data.data(), data.size(), c.width, c.height, c.depth, kTexFormatRGBA32,
                                  c.mipCount);
            if (shortByOne)
            {
                EXPECT_EQ(textures.Find(id), nullptr) << c.what;
                EXPECT_THAT(log.TakeMessages(), ElementsAre(HasSubstr("Texture upload refused"))) << c.what;
            }
            else
            {
                ASSERT_NE(textures.NativeTexture(id), nullptr) << c.what;
                EXPECT_TRUE(log.TakeMessages().empty()) << c.what;
                // The smallest level, on the sixth face for a cube, is stored last in the data, so
                // its match shows that the offsets before it added up.
                const metalkit::NSUInteger last = textures.NativeTexture(id)->mipmapLevelCount() - 1;
                const std::vector<uint8_t> lastLevel =
                    ReadLevel(*textures.NativeTexture(id), int(last),
                              c.type == metalkit::TextureType::TypeCube ? 5 : 0);
                EXPECT_TRUE(std::equal(lastLevel.begin(), lastLevel.end(), data.end() - lastLevel.size()))
                    << c.what << ": the last level is the data's last bytes";
            }
            textures.Remove(kId + 1);
        }
    EXPECT_TRUE(device->Validation().Errors().empty()) << "every accepted level reached Metal as it expects";
}

TEST_F(MetalTexturesTest, UploadsWithUnusableSizesAreRefused)
{
    const std::vector<uint8_t> data(64, 1);
    // Four separate reasons to refuse: no data, a negative width, a size of 40000 x 40000 x 16 =
    // 25.6 billion bytes that overflows 32 bits, and a face stride that exceeds size_t once
    // multiplied by six.
    textures.Upload2D(kId, nullptr, 64, 2, 2, kTexFormatRGBA32, 1, 0);
    textures.Upload2D(kId, data.data(), data.size(), -2, 2, kTexFormatRGBA32, 1, 0);
    textures.Upload2D(kId, data.data(), data.size(), 40000, 40000, kTexFormatRGBAFloat, 1, 0);
    textures.UploadCube(kId, data.data(), data.size(), SIZE_MAX / 4, 1, kTexFormatRGBA32, 1, 0);
    EXPECT_EQ(log.TakeMessages().size(), 4u);
    EXPECT_EQ(textures.Size(), 0u);
}

TEST_F(MetalTexturesTest, ASubRegionIsWrittenOnlyInsideItsLevelAndWithEnoughData)
{
    const std::vector<uint8_t> base(size_t(CalculateMipMapsSize(8, 8, kTexFormatRGBA32, 2)), 0);
    textures.Upload2D(kId, base.data(), base.size(), 8, 8, kTexFormatRGBA32, 2, 0);
    struct Case
    {
        const char* what;
        int level, x, y, width, height;
        size_t dataSize;
        bool accepted;
    };
    // Level 1 is 4 by 4, so an origin of 2 with an extent of 2 just fits, while 3 + 2 = 5 does
    // not. INT_MAX added to 4 would overflow an int, so the edge check must not depend on that
    // sum. Two by two RGBA32 pixels need 16 bytes, and 15 are refused.
    const Case cases[] = {
        {"the corner of level 1", 1, 2, 2, 2, 2, 16, true},
        {"past the right edge of level 1", 1, 3, 0, 2, 2, 16, false},
        {"past the bottom of level 0", 0, 0, 7, 1, 2, 8, false},
        {"a level the texture lacks", 2, 0, 0, 1, 1, 4, false},
        {"a negative origin", 0, -1, 0, 1, 1, 4, false},
        {"a width that wraps the edge", 0, 4, 0, INT_MAX, 1, 4, false},
        {"an empty region", 0, 0, 0, 0, 1, 4, false},
        {"data one byte short", 0, 0, 0, 2, 2, 15, false},
    };
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> data = PatternBytes(c.dataSize, 5);
        EXPECT_EQ(textures.UploadSubData2D(kId, data.data(), data.size(), c.level, c.x, c.y, c.width,
                                           c.height, kTexFormatRGBA32),
                  c.accepted)
            << c.what;
        EXPECT_EQ(log.TakeMessages().size(), c.accepted ? 0u : 1u) << c.what;
    }
    EXPECT_TRUE(device->Validation().Errors().empty()) << "nothing reached Metal's validation";
    const std::vector<uint8_t> level = ReadLevel(*textures.NativeTexture(kId), 1);
    const std::vector<uint8_t> written = PatternBytes(16, 5);
    // Row 2, column 2 of a level 4 pixels wide begins at byte 40, and the same column of row 3 at
    // byte 56; each row takes two pixels, 8 bytes of the data.
    EXPECT_TRUE(std::equal(written.begin(), written.begin() + 8, level.begin() + (2 * 4 + 2) * 4));
    EXPECT_TRUE(std::equal(written.begin() + 8, written.end(), level.begin() + (3 * 4 + 2) * 4));

    // An unknown id is turned down without a message, unlike the refusals above.
    EXPECT_FALSE(
        textures.UploadSubData2D(kId + 7, written.data(), written.size(), 0, 0, 0, 1, 1, kTexFormatRGBA32))
        << "an id without a texture";
    EXPECT_TRUE(log.TakeMessages().empty());
}

TEST_F(MetalTexturesTest, SubDataInANarrowerFormatThanTheTexturesIsRefused)
{
    // RGB24 is stored as RGBA: its rows of three bytes a pixel are too short.
    const std::vector<uint8_t> rgb(4 * 3, 1);
    textures.Upload2D(kId, rgb.data(), rgb.size(), 2, 2, kTexFormatRGB24, 1, 0);
    // A full upload widens these 12 bytes to 16; the partial one refuses the format instead of
    // converting it.
    EXPECT_FALSE(textures.UploadSubData2D(kId, rgb.data(), rgb.size(), 0, 0, 0, 2, 2, kTexFormatRGB24));
    EXPECT_THAT(log.TakeMessages(), ElementsAre(HasSubstr("Texture upload refused")));
}

TEST_F(MetalTexturesTest, ATextureMetalCannotMakeLosesItsId)
{
    // Registering null makes a record without a texture, which is enough to hold parameters. The
    // failed creation must take that whole record away, not just leave it without a texture.
    textures.Register(kId, nullptr);
    textures.SetParams(kId, 2, 1, 4, true);
    metalkit::Faults().nilTextures = 1;
    const std::vector<uint8_t> data(16, 1);
    textures.Upload2D(kId, data.data(), data.size(), 2, 2, kTexFormatRGBA32, 1, 0);
    EXPECT_EQ(textures.Find(kId), nullptr);
}

TEST_F(MetalTexturesTest, AnUploadOfTheSameShapeWritesIntoTheTextureAndAnotherShapeMakesANewOne)
{
    const std::vector<uint8_t> small(16, 1), large(64, 2);
    textures.Upload2D(kId, small.data(), small.size(), 2, 2, kTexFormatRGBA32, 1, 0);
    metalkit::Texture* first = textures.NativeTexture(kId);
    textures.Upload2D(kId, small.data(), small.size(), 2, 2, kTexFormatRGBA32, 1, 0);
    // Size, format and level count match, so the existing object is reused and pointers to it stay
    // good.
    EXPECT_EQ(textures.NativeTexture(kId), first);
    textures.Upload2D(kId, large.data(), large.size(), 4, 4, kTexFormatRGBA32, 1, 0);
    ASSERT_NE(textures.NativeTexture(kId), first);
    EXPECT_EQ(ReadLevel(*textures.NativeTexture(kId), 0), large);
}

TEST_F(MetalTexturesTest, SamplingParametersAreKeptPerIdAndIgnoredForUnknownIds)
{
    // Setting parameters does not create a record, so the id has to be registered or uploaded
    // first.
    textures.SetParams(kId, 2, 1, 8, true);
    EXPECT_EQ(textures.Find(kId), nullptr);
    textures.Register(kId, nullptr);
    EXPECT_EQ(std::memcmp(&textures.Find(kId)->sampler, "\0\0\0\0", 4), 0)
        << "a new record samples point, repeat";
    // An anisotropy of 300 is beyond a byte's range and is capped at 255; plain truncation would
    // leave 44.
    textures.SetParams(kId, 2, 1, 300, true);
    const MetalSamplerSettings& sampler = textures.Find(kId)->sampler;
    EXPECT_EQ(sampler.filter, 2);
    EXPECT_EQ(sampler.wrap, 1);
    EXPECT_EQ(sampler.anisotropy, 255);
    EXPECT_EQ(sampler.flags, MetalSamplerSettings::kHasMipmaps);
}

TEST_F(MetalTexturesTest, RegisteredTexturesAreNamedAndRemoved)
{
    metalkit::TextureDescriptor descriptor;
    // The test keeps its own reference, so the texture outlives its removal from the table.
    auto made = device->newTextureWithDescriptor(descriptor);
    textures.Register(kId, made);
    textures.SetName(kId, "camera frame");
    EXPECT_EQ(made->label(), "camera frame");
    EXPECT_EQ(textures.NativeTexture(kId), made.get());
    textures.Remove(kId);
    EXPECT_EQ(textures.NativeTexture(kId), nullptr);
    EXPECT_EQ(textures.Size(), 0u);
}
} // namespace
