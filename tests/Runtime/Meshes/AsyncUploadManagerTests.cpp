#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Meshes/AsyncUploadManager.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "Runtime/VirtualFileSystem/MemoryFileSystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using testing::HasSubstr;

namespace
{
constexpr uint64_t kMB = 1048576;
// Larger than any slice a test could use up: uploads never stop for time.
constexpr float kEndlessSlice = 1e9f;
constexpr float kNoSlice = 0.0f;

std::vector<uint8_t> Pattern(size_t count, int seed)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>((i * 7 + static_cast<size_t>(seed) * 31 + (i >> 10)) & 0xFF);
    return bytes;
}

// Stream files in memory; reads of a file whose name contains "broken" fail
// although the file is there and long enough.
class StreamFiles : public MemoryFileSystem
{
public:
    StreamFiles() : MemoryFileSystem("streams:/") {}

    bool ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer,
                uint64_t* bytesRead) override
    {
        if (std::strstr(entry.path, "broken") != nullptr)
            return false;
        return MemoryFileSystem::ReadAt(entry, position, size, buffer, bytesRead);
    }

    void Store(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        FileEntryData entry;
        std::strcpy(entry.path, path.c_str());
        InitEntry(entry);
        ASSERT_TRUE(MemoryFileSystem::Open(entry, FileOpenMode::Write, 0));
        ASSERT_TRUE(Write(entry, bytes.size(), bytes.data(), nullptr));
        ASSERT_TRUE(MemoryFileSystem::Close(entry));
    }
};

// Keeps the bytes of every 2D upload by texture id.
class CapturingDevice : public RecordingGfxDevice
{
public:
    void UploadTexture2D(TextureID texture, int dimension, const void* data, size_t dataSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int usage,
                         int colorSpace) override
    {
        RecordingGfxDevice::UploadTexture2D(texture, dimension, data, dataSize, width, height, format,
                                            mipCount, uploadFlags, usage, colorSpace);
        const auto* bytes = static_cast<const uint8_t*>(data);
        uploaded[texture].push_back(std::vector<uint8_t>(bytes, bytes + dataSize));
    }
    void SetTextureName(TextureID texture, const char* name) override { names[texture] = name; }

    std::map<TextureID, std::vector<std::vector<uint8_t>>> uploaded;
    std::map<TextureID, std::string> names;
};

class AsyncUpload : public testing::Test
{
protected:
    void SetUp() override
    {
        caps->maxTextureSize = 8192;
        CreateFileSystem();
        GetFileSystem()->Mount(&files);
        if (GetAsyncReadManager() == nullptr)
        {
            CreateAsyncReadManager();
            m_OwnsReads = true;
        }
    }
    void TearDown() override
    {
        m_Manager.reset();
        if (m_OwnsReads)
            DestroyAsyncReadManager();
        GetFileSystem()->Unmount(&files);
        DestroyFileSystem();
    }

    // An RGBA32 texture of one level whose pixels lie at `offset` of `path`.
    static StreamedTextureUpload Describe(TextureID texture, const std::string& path, uint64_t offset,
                                          int width, int height)
    {
        StreamedTextureUpload upload;
        upload.texture = texture;
        upload.path = path;
        upload.name = "tex" + std::to_string(texture);
        upload.offset = offset;
        upload.width = width;
        upload.height = height;
        upload.format = kTexFormatRGBA32;
        upload.imageSize = uint64_t(width) * uint64_t(height) * 4;
        return upload;
    }

    // Returns once every read submitted so far has completed: the reader
    // serves requests in order, so a read submitted now completes after them.
    void WaitForIssuedReads()
    {
        files.Store("streams:/marker", {1});
        uint8_t byte = 0;
        AsyncReadRequest marker;
        marker.path = "streams:/marker";
        marker.size = 1;
        marker.buffer = &byte;
        GetAsyncReadManager()->Request(marker);
        GetAsyncReadManager()->WaitForRequest(marker);
    }

    void UpdateUntilDone(StreamedUploadHandle handle)
    {
        while (!manager().IsDone(handle))
            manager().Update(device, kEndlessSlice, 4);
    }

    AsyncUploadManager& manager() { return *m_Manager; }

    ScopedGraphicsCaps caps;
    StreamFiles files;
    CapturingDevice device;

private:
    std::unique_ptr<AsyncUploadManager> m_Manager = std::make_unique<AsyncUploadManager>();
    bool m_OwnsReads = false;
};

TEST_F(AsyncUpload, UploadsTheStoredBytesOnceThenFreesTheRingWhenIdle)
{
    const std::vector<uint8_t> file = Pattern(100 + 16 * 8 * 4, 1);
    files.Store("streams:/a.res", file);
    manager().Update(device, kEndlessSlice, 4);
    EXPECT_FALSE(manager().HasRing()) << "nothing queued, no ring";

    const StreamedUploadHandle handle = manager().Queue(Describe(7, "streams:/a.res", 100, 16, 8));
    EXPECT_FALSE(manager().IsDone(handle));
    manager().Update(device, kEndlessSlice, 4);
    EXPECT_TRUE(manager().HasRing());
    EXPECT_EQ(manager().GetRingSize(), 4 * kMB);
    EXPECT_EQ(manager().GetScheduledCount(), 1);
    UpdateUntilDone(handle);

    ASSERT_EQ(device.uploaded[7].size(), 1u);
    EXPECT_EQ(device.uploaded[7][0], std::vector<uint8_t>(file.begin() + 100, file.end()));
    EXPECT_EQ(device.names[7], "tex7");
    EXPECT_EQ(device.CountCalls("SetTextureParams"), 1);
    EXPECT_FALSE(manager().HasRing()) << "the update that finished the last request frees the ring";
    EXPECT_EQ(manager().GetScheduledCount(), 0);
    EXPECT_EQ(manager().GetCompletedCount(), 0);
    EXPECT_EQ(manager().GetLargestRingSize(), 4 * kMB);
    manager().Update(device, kEndlessSlice, 4);
    EXPECT_EQ(device.uploaded[7].size(), 1u) << "a finished request is not uploaded again";
}

TEST_F(AsyncUpload, ARequestLargerThanTheBufferSettingGrowsTheRingThenIsIssued)
{
    // 1280 x 1024 RGBA32: exactly 5 MB.
    const std::vector<uint8_t> file = Pattern(5 * kMB, 2);
    files.Store("streams:/big.res", file);
    const StreamedUploadHandle handle = manager().Queue(Describe(3, "streams:/big.res", 0, 1280, 1024));

    manager().Update(device, kNoSlice, 4);
    EXPECT_EQ(manager().GetRingSize(), 4 * kMB);
    EXPECT_EQ(manager().GetScheduledCount(), 0) << "held: the ring cannot take it yet";
    manager().Update(device, kNoSlice, 4);
    EXPECT_EQ(manager().GetRingSize(), 8 * kMB);
    EXPECT_EQ(manager().GetScheduledCount(), 1);

    UpdateUntilDone(handle);
    ASSERT_EQ(device.uploaded[3].size(), 1u);
    EXPECT_TRUE(device.uploaded[3][0] == file);
}

TEST_F(AsyncUpload, AReadThatCannotSucceedFinishesWithoutUploadOrRingGrowth)
{
    files.Store("streams:/short.res", Pattern(64, 3));
    files.Store("streams:/broken.res", Pattern(64, 4));
    struct Case
    {
        const char* what;
        StreamedTextureUpload upload;
    };
    StreamedTextureUpload pastTheEnd = Describe(1, "streams:/short.res", 32, 4, 4);
    StreamedTextureUpload hugeClaim = Describe(2, "streams:/short.res", 0, 4, 4);
    // Sizes from stored fields: 2^33 bytes in all, beyond 32 bits and the file.
    hugeClaim.imageSize = uint64_t{1} << 32;
    hugeClaim.imageCount = 2;
    const Case cases[] = {
        {"missing file", Describe(3, "streams:/absent.res", 0, 4, 4)},
        {"past the file's end", pastTheEnd},
        {"larger than the file", hugeClaim},
        {"read failed by the file system", Describe(4, "streams:/broken.res", 0, 4, 4)},
    };
    for (const Case& test : cases)
    {
        LogCapture log;
        const StreamedUploadHandle handle = manager().Queue(test.upload);
        UpdateUntilDone(handle);
        EXPECT_EQ(log.TakeConsoleText(), "async texture load: failed to load " + test.upload.name + " from " +
                                             test.upload.path + "\n")
            << test.what;
        EXPECT_EQ(device.CountCalls("UploadTexture2D"), 0) << test.what;
        EXPECT_LE(manager().GetLargestRingSize(), 4 * kMB) << test.what;
        manager().Update(device, kEndlessSlice, 4);
        EXPECT_FALSE(manager().HasRing()) << test.what << ": the counts still meet";
    }
}

TEST_F(AsyncUpload, AFailedReadKeepsItsRingSpaceUntilEarlierReadsAreUploaded)
{
    const std::vector<uint8_t> first = Pattern(kMB, 5);
    const std::vector<uint8_t> third = Pattern(kMB, 6);
    files.Store("streams:/first.res", first);
    files.Store("streams:/broken.res", Pattern(5 * kMB / 2, 7));
    files.Store("streams:/third.res", third);
    // 512 x 512 RGBA32 is 1 MB; 1024 x 640 is 2.5 MB.
    const StreamedUploadHandle one = manager().Queue(Describe(1, "streams:/first.res", 0, 512, 512));
    const StreamedUploadHandle two = manager().Queue(Describe(2, "streams:/broken.res", 0, 1024, 640));
    manager().Update(device, kNoSlice, 4);
    ASSERT_EQ(manager().GetScheduledCount(), 2);
    WaitForIssuedReads();

    // The first read waits for its upload while the second has failed; the
    // third must not be given the first one's bytes.
    const StreamedUploadHandle three = manager().Queue(Describe(3, "streams:/third.res", 0, 512, 512));
    manager().Update(device, kNoSlice, 4);
    WaitForIssuedReads();
    UpdateUntilDone(one);
    UpdateUntilDone(two);
    UpdateUntilDone(three);

    ASSERT_EQ(device.uploaded[1].size(), 1u);
    EXPECT_TRUE(device.uploaded[1][0] == first);
    ASSERT_EQ(device.uploaded[3].size(), 1u);
    EXPECT_TRUE(device.uploaded[3][0] == third);
    EXPECT_EQ(device.uploaded.count(2), 0u);
}

TEST_F(AsyncUpload, ManyMoreRequestsThanReadSlotsAllArriveInOrder)
{
    constexpr int kRequests = AsyncUploadManager::kReadSlots * 3 + 5;
    const std::vector<uint8_t> file = Pattern(kRequests * 64, 8);
    files.Store("streams:/many.res", file);
    std::vector<StreamedUploadHandle> handles;
    for (int index = 0; index < kRequests; ++index)
        handles.push_back(manager().Queue(Describe(100 + index, "streams:/many.res", index * 64, 4, 4)));
    for (const StreamedUploadHandle& handle : handles)
        UpdateUntilDone(handle);
    for (int index = 0; index < kRequests; ++index)
    {
        ASSERT_EQ(device.uploaded[100 + index].size(), 1u) << index;
        EXPECT_TRUE(device.uploaded[100 + index][0] ==
                    std::vector<uint8_t>(file.begin() + index * 64, file.begin() + index * 64 + 64))
            << index;
    }
    manager().Update(device, kEndlessSlice, 4);
    EXPECT_FALSE(manager().HasRing());
}

TEST_F(AsyncUpload, CubesGoUpAsOneCubeAndOtherDimensionsFailTheUpload)
{
    files.Store("streams:/faces.res", Pattern(6 * 64, 10));
    StreamedTextureUpload cube = Describe(9, "streams:/faces.res", 0, 4, 4);
    cube.dimension = 4;
    cube.imageCount = 6;
    StreamedTextureUpload volume = Describe(10, "streams:/faces.res", 0, 4, 4);
    volume.dimension = 3;
    LogCapture log;
    UpdateUntilDone(manager().Queue(cube));
    EXPECT_EQ(device.CountCalls("UploadTextureCube"), 1);
    EXPECT_EQ(device.CountCalls("UploadTexture2D"), 0);
    ASSERT_EQ(device.CountCalls("SetTextureParams"), 1);
    EXPECT_THAT(device.calls.back(), HasSubstr("SetTextureParams(9, 4,"));

    UpdateUntilDone(manager().Queue(volume));
    EXPECT_EQ(device.CountCalls("UploadTextureCube"), 1);
    EXPECT_EQ(device.CountCalls("SetTextureParams"), 1);
    EXPECT_EQ(log.Take(), (std::vector<LogCapture::Entry>{{"AsyncResourceUpload failed.", kLogTypeError}}));
}

TEST_F(AsyncUpload, ASliceUsedUpLeavesReadBytesForTheNextUpdate)
{
    files.Store("streams:/a.res", Pattern(64, 9));
    const StreamedUploadHandle handle = manager().Queue(Describe(5, "streams:/a.res", 0, 4, 4));
    manager().Update(device, kNoSlice, 4);
    WaitForIssuedReads();
    manager().Update(device, kNoSlice, 4);
    EXPECT_FALSE(manager().IsDone(handle));
    EXPECT_EQ(device.CountCalls("UploadTexture2D"), 0);
    manager().Update(device, kEndlessSlice, 4);
    EXPECT_TRUE(manager().IsDone(handle));
    EXPECT_EQ(device.CountCalls("UploadTexture2D"), 1);
}
} // namespace
