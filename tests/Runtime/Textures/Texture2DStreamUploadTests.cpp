#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/StreamedTextureUpload.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/Runtime/Textures/StreamedTextureBytes.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryHome.h"

#include <gmock/gmock.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
using Bytes = dynamic_array<uint8_t>;

// Keeps what textures queue and which handles they wait for; a handle is done
// once waited for.
class RecordingUploader : public StreamedTextureUploader
{
public:
    StreamedUploadHandle Queue(const StreamedTextureUpload& upload) override
    {
        queued.push_back(upload);
        return {&queued, static_cast<uint32_t>(queued.size())};
    }
    bool IsDone(StreamedUploadHandle handle) const override
    {
        for (const StreamedUploadHandle& waited : waits)
        {
            if (waited.generation == handle.generation)
                return true;
        }
        return false;
    }
    void Wait(StreamedUploadHandle handle) override { waits.push_back(handle); }
    // The manager's own tests prove what a cancel does.
    void Cancel(StreamedUploadHandle) override {}

    std::vector<StreamedTextureUpload> queued;
    std::vector<StreamedUploadHandle> waits;
};

class Texture2DStreamUpload : public TextureTest
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        // Stream paths are resolved through it.
        CreateFileSystem();
        SetStreamedTextureUploader(&uploader);
    }
    void TearDown() override
    {
        SetStreamedTextureUploader(nullptr);
        DestroyFileSystem();
        TextureTest::TearDown();
    }

    // A texture read back from a stream that keeps its pixels elsewhere.
    Texture2D& ReadStreamed(int width, int height, uint32_t flags, uint32_t offset,
                            const std::string& path = "a.rs")
    {
        Texture2D& original = *Make<Texture2D>();
        EXPECT_TRUE(original.InitTexture(width, height, kTexFormatRGBA32, flags));
        original.SetName("brick");
        original.SetWrapMode(1);
        Bytes written;
        WriteObjectToVector(original, written);
        const uint32_t pixelBytes = static_cast<uint32_t>(original.GetSharedTextureData()->GetDataSize());
        Texture2D& texture = *Make<Texture2D>();
        ReadObjectFromVector(texture, WithPixelsInStream(written, pixelBytes, offset, path));
        return texture;
    }

    RecordingUploader uploader;
    TemporaryFolder folder;
};

TEST_F(Texture2DStreamUpload, StreamedPixelsAreQueuedAtLoadAndAwaitedAtAwake)
{
    LogCapture log;
    Texture2D& texture = ReadStreamed(8, 4, kTextureCreateMipMaps, 4096);
    EXPECT_THAT(log.Take(), IsEmpty());
    ASSERT_EQ(uploader.queued.size(), 1u);
    const StreamedTextureUpload& upload = uploader.queued[0];
    EXPECT_EQ(upload.texture, texture.GetTextureID());
    EXPECT_THAT(upload.path, EndsWith("a.rs"));
    EXPECT_EQ(upload.name, "brick");
    EXPECT_EQ(upload.offset, 4096u);
    EXPECT_EQ(upload.DataSize(), uint64_t(CalculateFullMipMapsSize(8, 4, kTexFormatRGBA32)));
    EXPECT_EQ(upload.width, 8);
    EXPECT_EQ(upload.height, 4);
    EXPECT_EQ(upload.mipCount, 4);
    EXPECT_EQ(upload.dimension, 2);
    EXPECT_EQ(upload.wrap, 1);
    EXPECT_EQ(upload.uploadFlags, 3u) << "a first upload";
    EXPECT_TRUE(texture.IsUploaded());
    EXPECT_TRUE(uploader.waits.empty()) << "loading does not wait";

    texture.AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_EQ(uploader.waits.size(), 1u);
    EXPECT_EQ(uploader.waits[0].generation, texture.GetStreamUploadHandle().generation);
    EXPECT_TRUE(device.uploads.empty()) << "the uploader sends the pixels, not the texture";
    EXPECT_EQ(texture.GetSharedTextureData(), nullptr);
    EXPECT_EQ(Texture::FindTextureByID(texture.GetTextureID()), &texture);
}

TEST_F(Texture2DStreamUpload, ATextureGivenAStreamWritesNoPixelsAndReadsBackQueued)
{
    Texture2D& original = *Make<Texture2D>();
    ASSERT_TRUE(original.InitTexture(4, 4, kTexFormatRGBA32, 0));
    Bytes withPixels;
    WriteObjectToVector(original, withPixels);
    StreamingInfo stream;
    stream.offset = 32;
    stream.size = 64;
    stream.path = "b.resS";
    original.SetStreamData(stream);
    Bytes streamed;
    WriteObjectToVector(original, streamed);
    EXPECT_EQ(withPixels.size() - streamed.size(), 64u - 8u) << "64 pixel bytes fewer, 8 more for the path";

    Texture2D& texture = *Make<Texture2D>();
    ReadObjectFromVector(texture, streamed);
    ASSERT_EQ(uploader.queued.size(), 1u);
    EXPECT_EQ(uploader.queued[0].offset, 32u);
    EXPECT_EQ(uploader.queued[0].DataSize(), 64u);
    EXPECT_THAT(uploader.queued[0].path, EndsWith("b.resS"));
}

TEST_F(Texture2DStreamUpload, AStreamedCubeIsQueuedAsSixClampedFaces)
{
    Cubemap& original = *Make<Cubemap>();
    ASSERT_TRUE(original.InitTexture(8, 8, kTexFormatRGBA32, 0));
    const uint32_t faceBytes = static_cast<uint32_t>(original.GetSharedTextureData()->GetImageSize());
    StreamingInfo stream;
    stream.size = faceBytes * 6;
    stream.path = "c.resS";
    original.SetStreamData(stream);
    Bytes streamed;
    WriteObjectToVector(original, streamed);

    Cubemap& cube = *Make<Cubemap>();
    ReadObjectFromVector(cube, streamed);
    ASSERT_EQ(uploader.queued.size(), 1u);
    const StreamedTextureUpload& upload = uploader.queued[0];
    EXPECT_EQ(upload.dimension, 4);
    EXPECT_EQ(upload.imageSize, faceBytes);
    EXPECT_EQ(upload.imageCount, 6);
    EXPECT_EQ(upload.wrap, 1);
    EXPECT_EQ(upload.width, 8);
    EXPECT_EQ(upload.uploadFlags, 3u);
}

TEST_F(Texture2DStreamUpload, PixelsThatMustBeConvertedFirstAreReadAtOnceAndUploadedByTheTexture)
{
    // Without non-power-of-two support a 6 x 6 texture is sampled at 8 x 8.
    caps->npotSupport = 0;
    std::vector<uint8_t> pixels(6 * 6 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 3 + 1);
    const std::string path = folder / "npot.resS";
    {
        std::ofstream file(path, std::ios::binary);
        file << std::string(12, '-');
        file.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    }
    LogCapture log;
    Texture2D& texture = ReadStreamed(6, 6, 0, 12, path);
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
    EXPECT_TRUE(uploader.queued.empty()) << "the uploader sends bytes only as stored";
    ASSERT_NE(texture.GetSharedTextureData(), nullptr);
    const SharedTextureData& data = *texture.GetSharedTextureData();
    EXPECT_TRUE(std::vector<uint8_t>(data.GetData(), data.GetData() + data.GetDataSize()) == pixels);
    texture.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(uploader.waits.empty());
    ASSERT_FALSE(device.uploads.empty());
    EXPECT_EQ(device.uploads[0].width, 8) << "converted to the device size";

    // A stream that does not hold them leaves the texture empty, with the reason.
    Texture2D& missing = ReadStreamed(6, 6, 0, 0, folder / "absent.resS");
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre(HasSubstr("keeps its pixels in the stream '" + folder / "absent.resS" +
                                      "', which cannot be loaded")));
    EXPECT_EQ(missing.GetSharedTextureData(), nullptr);
}

// The most bytes the texture label has held at once so far.
size_t PeakTextureLabelBytes()
{
    return GetMemoryLabelManager().AllocatorForLabel(kMemTexture)->PeakAllocatedBytes();
}

// A crafted texture claims far more pixels than its stream holds: it loads
// empty with the reason, and the memory it takes follows the bytes present.
TEST_F(Texture2DStreamUpload, AClaimedSizeBeyondTheStreamTakesNoMemoryForIt)
{
    // Offsets of the size fields in the stream of a texture with no name.
    constexpr size_t kWidthOffset = 4, kHeightOffset = 8, kImageSizeOffset = 12, kImageCountOffset = 28;
    const struct
    {
        const char* what;
        int32_t imageCount;
        const char* reason;
    } cases[] = {
        {"one image of 1 GiB", 1, "which cannot be loaded: the stream does not hold them"},
        {"four images of 1 GiB", 4, "has inconsistent image fields"},
    };
    const std::string path = folder / "short.resS";
    std::ofstream(path, std::ios::binary) << std::string(64, 'x');
    // Read at once rather than queued: the bytes are checked here.
    SetStreamedTextureUploader(nullptr);
    Texture2D& original = *Make<Texture2D>();
    ASSERT_TRUE(original.InitTexture(4, 4, kTexFormatRGBA32, 0));
    Bytes written;
    WriteObjectToVector(original, written);
    const Bytes streamed = WithPixelsInStream(written, 64, 0, path);
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        Bytes crafted(streamed);
        auto put = [&crafted](size_t offset, int32_t value) { memcpy(crafted.data() + offset, &value, 4); };
        put(kWidthOffset, 16384);
        put(kHeightOffset, 16384);
        put(kImageSizeOffset, 16384 * 16384 * 4);
        put(kImageCountOffset, test.imageCount);
        const size_t peakBefore = PeakTextureLabelBytes();
        LogCapture log;
        Texture2D& texture = *Make<Texture2D>();
        ReadObjectFromVector(texture, crafted);
        EXPECT_THAT(log.TakeMessages(), ElementsAre(HasSubstr(test.reason)));
        EXPECT_EQ(texture.GetSharedTextureData(), nullptr);
        EXPECT_LT(PeakTextureLabelBytes() - peakBefore, size_t(1) << 20);
    }
}
} // namespace
