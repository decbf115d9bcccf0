#include "tests/Runtime/Meshes/StreamedTextureFixture.h"

#include <gtest/gtest.h>

namespace streamed_textures
{
// A streamed texture destroyed before its pixels arrived: its device texture
// is gone, so the upload must not reach the device (it would fill a freed id,
// or one a newer texture was given), yet the request still finishes.
TEST_F(StreamedTextureUpload, ATextureDestroyedBeforeItsUploadNeverReachesTheDevice)
{
    struct Case
    {
        const char* what;
        int updatesBeforeDestroy;
    };
    const Case cases[] = {
        {"still queued", 0},
        {"read issued", 1},
    };
    AsyncUploadManager& manager = *GetAsyncUploadManager();
    for (const Case& test : cases)
    {
        const std::string path = folder / "destroyed.res";
        std::vector<uint8_t> pixels;
        Texture2D& texture = ReadStreamed(path, 0, pixels);
        WriteStreamFile(path, 0, pixels);
        const StreamedUploadHandle handle = texture.GetStreamUploadHandle();
        ASSERT_NE(handle.request, nullptr) << test.what;
        for (int update = 0; update < test.updatesBeforeDestroy; ++update)
            manager.Update(device, 1e9f, 4);
        DeleteObjectUnderLock(&texture);

        manager.Wait(handle);
        EXPECT_TRUE(manager.IsDone(handle)) << test.what;
        EXPECT_EQ(device.CountCalls("UploadTexture2D"), 0) << test.what;
        manager.Update(device, 1e9f, 4);
        EXPECT_FALSE(manager.HasRing()) << test.what << ": every request was counted finished";
    }
}
} // namespace streamed_textures
