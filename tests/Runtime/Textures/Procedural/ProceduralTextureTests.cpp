/*
 * Checks which pixels a procedural texture sends to the device and what it keeps in memory
 * afterwards. Waking uploads baked data or a placeholder, IntegrateResult() uploads a generated
 * result, and reloading drops the contents and has the materials generate again. The tests read
 * the list of recorded uploads by index, so each upload, the placeholder included, shifts the ones
 * after it.
 */
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Textures/Image.h"
#include "tests/Runtime/Textures/Procedural/ProceduralFixture.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
using Bytes = std::vector<uint8_t>;

// A 2 x 2 RGBA32 picture with one mip level below it.
dynamic_array<uint8_t> BakedPixels(size_t count = 20)
{
    // Four texels and then one, at 4 bytes each, make the default of 20. The values run from 1 to
    // 20, so a shifted or zeroed upload would show.
    dynamic_array<uint8_t> pixels;
    for (size_t i = 0; i < count; ++i)
        pixels.push_back(static_cast<uint8_t>(i + 1));
    return pixels;
}

class ProceduralTextureTest : public ProceduralTest
{
protected:
    // Sized by the engine's own mip calculation: 4 x 4 with three levels is (16 + 4 + 1) * 4 = 84
    // bytes.
    std::vector<uint8_t> Result(int width, int height, int mips)
    {
        std::vector<uint8_t> pixels(
            static_cast<size_t>(CalculateMipMapsSize(width, height, kTexFormatRGBA32, mips)));
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 3);
        return pixels;
    }

    // The result only points into `pixels`, so the vector must outlive the IntegrateResult() call
    // that uses it.
    GeneratedTexture Generated(std::vector<uint8_t>& pixels, int width, int height, uint8_t mips)
    {
        GeneratedTexture result;
        result.description.width = static_cast<uint16_t>(width);
        result.description.height = static_cast<uint16_t>(height);
        result.description.mipCount = mips;
        result.buffer = pixels.data();
        return result;
    }
};
} // namespace

TEST_F(ProceduralTextureTest, BakedDataUploadsOnceAndEmptiesWhileWithoutItThePlaceholderShows)
{
    ProceduralTexture& baked = MakeTexture();
    baked.SetBakedData(BakedPixels(), {2, 2, 2, kTexFormatRGBA32});
    baked.AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].width, 2);
    EXPECT_EQ(device.uploads[0].mipCount, 2);
    const dynamic_array<uint8_t> expected = BakedPixels();
    EXPECT_EQ(device.uploads[0].bytes, Bytes(expected.begin(), expected.end()));
    EXPECT_EQ(baked.GetOutputRecord().uploadState, kSubstanceUploadBaked);
    // After the upload the copy in memory is released. The size and mip count below must therefore
    // be kept apart from the data.
    EXPECT_TRUE(baked.GetBakedData().empty());
    EXPECT_EQ(baked.GetDataWidth(), 2);
    EXPECT_EQ(baked.GetMipmapCount(), 2);
    // Waking again finds no baked data but must not fall back to the placeholder over the uploaded
    // picture.
    baked.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(device.uploads.size(), 1u) << "uploaded once";

    ProceduralTexture& bare = MakeTexture();
    bare.AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_EQ(device.uploads.size(), 2u);
    // A single four-byte pixel stands in until a result arrives.
    EXPECT_EQ(device.uploads[1].bytes, (Bytes{0xFF, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(device.uploads[1].format, kTexFormatARGB32);
    EXPECT_EQ(device.uploads[1].flags, 1u);
    EXPECT_EQ(bare.GetOutputRecord().uploadState, kSubstanceUploadPlaceholder);
}

TEST_F(ProceduralTextureTest, BakedDataItsDescriptionDoesNotFitShowsThePlaceholderInstead)
{
    struct Case
    {
        const char* what;
        size_t bytes;
        TextureParameters parameters;
        const char* message;
    };
    // The needed size is computed from the description: 2 x 2 with two levels takes 20 bytes, so
    // 19 are refused. A mip count beyond what the size allows, or a negative side, yields 0 needed
    // bytes instead of an overflowing number. The row without a width has an empty message, and
    // its log is not checked.
    const Case cases[] = {
        {"one byte short", 19, {2, 2, 2, kTexFormatRGBA32}, "baked data holds 19 bytes where 20 are needed"},
        {"more mips than the size has", 20, {2, 2, 0x7FFFFFFF, kTexFormatRGBA32}, "where 0 are needed"},
        {"no width", 20, {0, 2, 1, kTexFormatRGBA32}, ""},
        {"a negative height", 20, {2, -2, 1, kTexFormatRGBA32}, "where 0 are needed"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        // Cleared for each row so that index 0 is this texture's upload.
        device.uploads.clear();
        ProceduralTexture& texture = MakeTexture();
        texture.SetBakedData(BakedPixels(c.bytes), c.parameters);
        texture.AwakeFromLoad(kDidLoadFromDisk);
        ASSERT_EQ(device.uploads.size(), 1u) << c.what;
        EXPECT_EQ(device.uploads[0].bytes, (Bytes{0xFF, 0x00, 0x00, 0xFF})) << c.what;
        EXPECT_EQ(texture.GetOutputRecord().uploadState, kSubstanceUploadPlaceholder) << c.what;
        const std::vector<std::string> messages = log.TakeMessages();
        // ElementsAre with one matcher also demands that nothing else was logged.
        if (*c.message != 0)
        {
            EXPECT_THAT(messages, ElementsAre(HasSubstr(c.message))) << c.what;
        }
    }
}

TEST_F(ProceduralTextureTest, AResultOfTheSameShapeUpdatesInPlace)
{
    ProceduralTexture& texture = MakeTexture();
    texture.AwakeFromLoad(kDidLoadFromDisk);
    // Three levels, 4, 2 and 1 texels wide, are the full chain, so the mip counts 0 and 3 below
    // describe the same shape.
    std::vector<uint8_t> pixels = Result(4, 4, 3);
    texture.IntegrateResult(Generated(pixels, 4, 4, 0)); // 0: the full chain
    texture.IntegrateResult(Generated(pixels, 4, 4, 3));
    std::vector<uint8_t> small = Result(2, 2, 1);
    texture.IntegrateResult(Generated(small, 2, 2, 1));
    // The placeholder comes first, followed by the three results.
    ASSERT_EQ(device.uploads.size(), 4u);
    EXPECT_EQ(device.uploads[1].flags, 2u);
    EXPECT_EQ(device.uploads[1].mipCount, 3);
    EXPECT_EQ(device.uploads[1].bytes, pixels);
    // The second result matches the first in size and levels, so the device texture is kept; the 2
    // x 2 result after it changes the shape and carries the same flags as the first.
    EXPECT_EQ(device.uploads[2].flags, 0u);
    EXPECT_EQ(device.uploads[3].flags, 2u);
    EXPECT_EQ(texture.GetOutputRecord().uploadState, kSubstanceUploadGenerated);
    EXPECT_FALSE(texture.HasMipMap());
}

TEST_F(ProceduralTextureTest, ARawResultOfAReadableMaterialCanBeReadBackAndACompressedOneCannot)
{
    LogCapture log;
    for (int32_t format : {kSubstanceFormatRaw, kSubstanceFormatCompressed})
    {
        SubstanceTextureOutput record;
        record.format = format;
        ProceduralTexture& texture = MakeTexture(record);
        ProceduralMaterial& material = MakeMaterial("walls", kProceduralLoadGenerate, &texture);
        material.GetData().flags |= kProceduralReadable;
        // Waking the material makes it the texture's owner, and it comes before the result because
        // the readable flag belongs to the material.
        material.AwakeFromLoad(kDidLoadFromDisk);
        texture.AwakeFromLoad(kDidLoadFromDisk);
        std::vector<uint8_t> pixels = Result(2, 2, 2);
        texture.IntegrateResult(Generated(pixels, 2, 2, 2));
        // Only the top level is kept for reading, 2 * 2 * 4 = 16 of the 20 bytes, in both formats.
        // The refusal below is therefore due to the format and not to missing data.
        ASSERT_EQ(texture.GetBakedData().size(), 16u);

        Image image(2, 2, kTexFormatRGBA32);
        // Drops what was logged so far, leaving only the messages of the copy.
        log.Take();
        const bool copied = texture.CopyToImage(image, 0, false, 0);
        EXPECT_EQ(copied, format == kSubstanceFormatRaw);
        if (copied)
        {
            EXPECT_EQ(Bytes(image.GetImageData(), image.GetImageData() + 16),
                      Bytes(pixels.begin(), pixels.begin() + 16));
            EXPECT_TRUE(log.TakeMessages().empty());
        }
        else
        {
            // The first message names the owning material and the setting to change; the general
            // one follows.
            EXPECT_THAT(
                log.TakeMessages(),
                ElementsAre("Substance walls should be set to RAW in order to use GetPixels32 on its texture "
                            "outputs.",
                            "Texture data not accessible."));
        }
    }
}

TEST_F(ProceduralTextureTest, AStoredFormatOutsideTheFourReadsAsCompressed)
{
    SubstanceTextureOutput record;
    // Not one of the known formats. The value is replaced during reading, which is why the record
    // goes through a write and a read.
    record.format = 7;
    ProceduralTexture& texture = MakeTexture(record);
    dynamic_array<uint8_t> bytes;
    WriteObjectToVector(texture, bytes);
    ProceduralTexture& copy = *Make<ProceduralTexture>();
    ReadObjectFromVector(copy, bytes);
    EXPECT_EQ(copy.GetOutputRecord().format, kSubstanceFormatCompressed);
    // The replaced format then leads to a usable texture format when the generation format is
    // worked out.
    copy.ComputeGenerationFormat();
    EXPECT_EQ(copy.GetOutputRecord().generationFormat, kTexFormatPVRTC4RGBA);
}

TEST_F(ProceduralTextureTest, ReloadingEveryTextureRegeneratesEveryProceduralMaterial)
{
    UseRecordingSystem();
    ProceduralTexture& texture = MakeTexture();
    ProceduralMaterial& material = MakeMaterial("floor", kProceduralLoadGenerate, &texture);
    material.AwakeFromLoad(kDidLoadFromDisk);
    texture.AwakeFromLoad(kDidLoadFromDisk);
    std::vector<uint8_t> pixels = Result(2, 2, 1);
    texture.IntegrateResult(Generated(pixels, 2, 2, 1));
    // Loading has already queued a generation, which must not be mistaken for the one the reload
    // asks for.
    system.calls.clear();
    const size_t uploads = device.uploads.size();

    Texture::ReloadAllTextures(true, true, false);
    // The reload waits for running work before it drops the textures, queues the material and then
    // waits again, so that the new results are due before it returns.
    EXPECT_THAT(system.calls, ElementsAre("wait", "generate floor", "wait"));
    // The recording system delivers no result, so the texture stays in its emptied state, without
    // an upload and with a width of 0.
    EXPECT_EQ(texture.GetOutputRecord().uploadState, kSubstanceUploadNothing);
    EXPECT_EQ(texture.GetDataWidth(), 0);
    EXPECT_EQ(device.uploads.size(), uploads) << "the result is generated again, not uploaded from memory";
}
