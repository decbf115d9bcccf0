/*
 * Runs streamed texture uploads with upload time slices of zero and below, and expects each upload
 * to finish within a few frames. The fixture sets up a recording device, the file system, the
 * reader and the upload manager; a test then stores a slice in the current quality level, queues
 * an upload and alternates update steps with waits for the reader.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Meshes/AsyncUploadManager.h"
#include "Runtime/Player/AsyncUploadsFromQuality.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/RecordingGfxDevice.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
class AsyncUploadTimeSlice : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterPlayerClasses(); }
    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        SetGfxDevice(&device);
        CreateFileSystem();
        // A reader that already exists is used as it is; m_OwnsReads makes TearDown destroy only
        // one created here.
        if (GetAsyncReadManager() == nullptr)
        {
            CreateAsyncReadManager();
            m_OwnsReads = true;
        }
        CreateAsyncUploadManager();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the upload manager goes before the reader, and the reader before
        // the file system.
        DestroyAsyncUploadManager();
        if (m_OwnsReads)
            DestroyAsyncReadManager();
        DestroyFileSystem();
        SetManagerInTable(kQualitySettings, nullptr);
        SetGfxDevice(nullptr);
        ObjectTablesFixture::TearDown();
    }

    // Changes only the level in force: the levels are copied, one entry is edited and the whole
    // list is stored again before the settings become the current manager.
    void UseTimeSlice(int32_t milliseconds)
    {
        QualitySettings* quality = Make<QualitySettings>();
        quality->Reset();
        std::vector<QualitySetting> levels = quality->GetLevels();
        levels[static_cast<size_t>(quality->GetQualityLevel())].asyncUploadTimeSlice = milliseconds;
        quality->SetLevels(levels);
        SetManagerInTable(kQualitySettings, quality);
    }

    // The reader serves reads in order: one more, waited for, follows every
    // read issued before it.
    void WaitForIssuedReads(const std::string& path)
    {
        uint8_t byte = 0;
        AsyncReadRequest marker;
        marker.path = path;
        marker.size = 1;
        marker.buffer = &byte;
        GetAsyncReadManager()->Request(marker);
        // The request and its one-byte buffer live in this stack frame, so the method can't return
        // before the read has ended.
        GetAsyncReadManager()->WaitForRequest(marker);
    }

    RecordingGfxDevice device;
    TemporaryFolder folder;

private:
    bool m_OwnsReads = false;
};

// The slice is a stored field of the quality level. Loads integrate a
// streamed texture only once its upload is done and step the uploads with
// this slice: one that never lets an upload through would hold them for ever.
TEST_F(AsyncUploadTimeSlice, EveryStoredSliceLetsTheUploadsThrough)
{
    const std::string path = folder / "pixels.res";
    {
        std::ofstream file(path, std::ios::binary);
        // 4 x 4 pixels of four bytes each make the 64 bytes the upload asks for.
        file << std::string(64, 'p');
    }
    for (const int32_t slice : {0, -5})
    {
        UseTimeSlice(slice);
        StreamedTextureUpload upload;
        upload.texture = 5;
        upload.path = path;
        upload.width = upload.height = 4;
        upload.format = kTexFormatRGBA32;
        upload.imageSize = 64;
        const StreamedUploadHandle handle = GetAsyncUploadManager()->Queue(upload);
        // The limit of eight frames turns a slice that blocks uploads into a failed check instead
        // of an endless loop.
        for (int frame = 0; frame < 8 && !GetAsyncUploadManager()->IsDone(handle); ++frame)
        {
            UpdateAsyncUploadsFromQuality();
            // With the read finished here, the next step depends on the slice and not on disk
            // speed.
            WaitForIssuedReads(path);
        }
        EXPECT_TRUE(GetAsyncUploadManager()->IsDone(handle)) << slice;
    }
    // One upload for each of the two slices, so none was skipped or repeated.
    EXPECT_EQ(device.CountCalls("UploadTexture2D"), 2);
}
} // namespace
