/*
 * Streams a small texture from a file through the upload manager into the GLES device, then reads
 * the texels back from the driver and compares them with the bytes written. The data sits behind a
 * run of filler, so the offset into the file is tested too. The file system and the asynchronous
 * reads have to be up before anything is queued, and the test keeps updating the manager until its
 * handle is done.
 */
#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Meshes/AsyncUploadManager.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr float kEndlessSlice = 1e9f;

// Streamed uploads through the OpenGL ES device on Mesa: the texels the
// driver holds afterwards are the file's bytes.
class StreamedUploadOnMesa : public GLESDeviceOnMesa
{
protected:
    void SetUp() override
    {
        GLESDeviceOnMesa::SetUp();
        CreateFileSystem();
        // A read manager that already exists is used as it is, and m_OwnsReads makes sure TearDown
        // destroys only one created here.
        if (GetAsyncReadManager() == nullptr)
        {
            CreateAsyncReadManager();
            m_OwnsReads = true;
        }
    }
    void TearDown() override
    {
        // The upload manager goes first, while the reads, the file system and the device it works
        // with still exist.
        m_Manager.reset();
        if (m_OwnsReads)
            DestroyAsyncReadManager();
        DestroyFileSystem();
        GLESDeviceOnMesa::TearDown();
    }

    // Level 0 of the device texture, RGBA8 rows in data order.
    std::vector<uint8_t> ReadTexels(TextureID texture, int width, int height)
    {
        GLApi& api = Api();
        // OpenGL ES has no call to read a texture directly, so it is attached to a temporary
        // framebuffer and read from there.
        GLuint framebuffer = api.GenFramebuffer();
        api.BindFramebuffer(1, framebuffer);
        api.gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                    static_cast<GLuint>(device->GetNativeTexturePointer(texture)), 0);
        // Rows of four-byte texels always meet GL's default pack alignment of 4, so they arrive
        // without padding.
        std::vector<uint8_t> texels(size_t(width) * height * 4);
        api.gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        api.BindFramebuffer(1, 0);
        api.DeleteFramebuffer(framebuffer, 0);
        return texels;
    }

    TemporaryFolder folder;
    std::unique_ptr<AsyncUploadManager> m_Manager = std::make_unique<AsyncUploadManager>();

private:
    bool m_OwnsReads = false;
};

TEST_P(StreamedUploadOnMesa, TheDriversTexelsAreTheStreamFilesBytes)
{
    std::vector<uint8_t> pixels(8 * 4 * 4);
    // Since 9 is odd, the 128 bytes are all different modulo 256, so a shifted or swapped byte
    // can't go unnoticed.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 9 + 7);
    const std::string path = folder / "pixels.res";
    {
        std::ofstream file(path, std::ios::binary);
        // Filler that matches the offset of 64 below; a read from the start of the file would
        // bring back dashes.
        file << std::string(64, '-');
        file.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    }
    StreamedTextureUpload upload;
    upload.texture = device->CreateTextureID();
    upload.path = path;
    upload.offset = 64;
    upload.width = 8;
    upload.height = 4;
    upload.format = kTexFormatRGBA32;
    upload.imageSize = pixels.size();
    upload.uploadFlags = 3;

    const StreamedUploadHandle handle = m_Manager->Queue(upload);
    // Reading is asynchronous, so one Update may not be enough; the texels are valid only once the
    // handle reports done.
    while (!m_Manager->IsDone(handle))
        m_Manager->Update(*device, kEndlessSlice, 4);

    EXPECT_EQ(ReadTexels(upload.texture, 8, 4), pixels);
    EXPECT_EQ(Api().gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
    device->DeleteTexture(upload.texture);
}

INSTANTIATE_TEST_SUITE_P(Levels, StreamedUploadOnMesa, ::testing::Values(1, 2), LevelName);
} // namespace
