/*
 * Loads a texture whose pixels lie in a separate file and checks what reaches the device once it
 * awakes. The fixture builds the texture and its expected bytes, AwakeFromLoad runs the upload,
 * and the device's upload list shows the outcome, with and without the file.
 */
#include "tests/Runtime/Meshes/StreamedTextureFixture.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

using ::testing::IsEmpty;

namespace streamed_textures
{
TEST_F(StreamedTextureUpload, AStreamedTextureArrivesOnTheDeviceWithItsFilesBytesOnceAwake)
{
    const std::string path = folder / "pixels.res";
    std::vector<uint8_t> pixels;
    LogCapture log;
    Texture2D& texture = ReadStreamed(path, 100, pixels);
    {
        std::ofstream file(path, std::ios::binary);
        // The padding has to match the offset of 100 given to ReadStreamed.
        file << std::string(100, 'x');
        file.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    }
    EXPECT_TRUE(device.uploads.empty()) << "nothing is read while the object loads";

    texture.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_THAT(log.Take(), IsEmpty());
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].texture, texture.GetTextureID());
    // 8 x 4 halves to 4 x 2, 2 x 1 and 1 x 1, which makes four levels.
    EXPECT_EQ(device.uploads[0].mipCount, 4);
    EXPECT_TRUE(device.uploads[0].bytes == pixels);
    EXPECT_EQ(texture.GetSharedTextureData(), nullptr);
    EXPECT_FALSE(GetAsyncUploadManager()->HasRing()) << "nothing left outstanding";
}

TEST_F(StreamedTextureUpload, AStreamFileThatIsGoneLeavesTheTextureUnsentButAwake)
{
    const std::string path = folder / "absent.res";
    std::vector<uint8_t> pixels;
    LogCapture log;
    Texture2D& texture = ReadStreamed(path, 0, pixels);
    texture.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(log.TakeConsoleText(), "async texture load: failed to load  from " + path + "\n");
    EXPECT_TRUE(device.uploads.empty());
    // A failed read still finishes its request.
    EXPECT_TRUE(GetAsyncUploadManager()->IsDone(texture.GetStreamUploadHandle()));
}
} // namespace streamed_textures
