/*
 * Gives the upload tests an AsyncUploadManager that reads from files in memory and uploads to a
 * device that keeps the bytes. A test stores a file, queues a request made by Describe and calls
 * Update, which issues reads and uploads those that have finished. WaitForIssuedReads removes the
 * timing of the reader from a test, and UpdateUntilDone drives one request to its end.
 */
#pragma once

#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Meshes/AsyncUploadManager.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "Runtime/VirtualFileSystem/MemoryFileSystem.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

inline constexpr uint64_t kMB = 1048576;
// Larger than any slice a test could use up: uploads never stop for time.
inline constexpr float kEndlessSlice = 1e9f;
// Even with no time to spend, an update uploads one finished read, so tests use this to step
// through uploads one by one.
inline constexpr float kNoSlice = 0.0f;

// Different seeds below 256 give different bytes at every position. The i >> 10 term adds one per
// 1024 bytes, without which the data would repeat every 256: with seed 1, byte 0 is 31 and byte
// 1024 is 32.
inline std::vector<uint8_t> Pattern(size_t count, int seed)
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
        // Only the read fails. Opening the file and asking for its size still work, so the failure
        // comes after a request has been accepted.
        if (std::strstr(entry.path, "broken") != nullptr)
            return false;
        return MemoryFileSystem::ReadAt(entry, position, size, buffer, bytesRead);
    }

    // A failed ASSERT here returns from Store alone, and the calling test goes on.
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
        // The bytes are copied because the caller's memory can be reused after the upload.
        // Appending rather than replacing makes a second upload of the same texture visible.
        uploaded[texture].push_back(std::vector<uint8_t>(bytes, bytes + dataSize));
    }
    // Not passed on to the base class, so setting a name adds nothing there to the recorded calls.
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
        files.Store("streams:/marker", {1});
        // A read manager that already exists is shared and must outlive the test, so only one
        // created here is destroyed in TearDown.
        if (GetAsyncReadManager() == nullptr)
        {
            CreateAsyncReadManager();
            m_OwnsReads = true;
        }
    }
    void TearDown() override
    {
        // The order matters: the upload manager goes while its reader still exists, and the reader
        // goes while the files are still mounted.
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
        // Widened before multiplying so that large sizes do not overflow an int.
        upload.imageSize = uint64_t(width) * uint64_t(height) * 4;
        return upload;
    }

    // Returns once every read submitted so far has completed: the reader
    // serves requests in order, so a read submitted now completes after them.
    void WaitForIssuedReads()
    {
        uint8_t byte = 0;
        AsyncReadRequest marker;
        marker.path = "streams:/marker";
        marker.size = 1;
        marker.buffer = &byte;
        // The request and its one-byte buffer live on this stack frame, so the wait must finish
        // before returning.
        GetAsyncReadManager()->Request(marker);
        GetAsyncReadManager()->WaitForRequest(marker);
    }

    // Loops without a limit, so the request must be able to finish. A failed one counts as done
    // too.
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
    // Built with the fixture, before SetUp has made the file system or the reader.
    std::unique_ptr<AsyncUploadManager> m_Manager = std::make_unique<AsyncUploadManager>();
    bool m_OwnsReads = false;
};
