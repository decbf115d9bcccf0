#pragma once

#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/Meshes/AsyncUploadManager.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/Runtime/Textures/StreamedTextureBytes.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

// Named apart from the engine's upload record, which the fixture shares a
// name with.
namespace streamed_textures
{
// Textures read from a stream whose pixels lie in a real file, uploaded by
// the engine's own manager when they awake.
class StreamedTextureUpload : public TextureTest
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        CreateFileSystem();
        if (GetAsyncReadManager() == nullptr)
        {
            CreateAsyncReadManager();
            m_OwnsReads = true;
        }
        CreateAsyncUploadManager();
    }
    void TearDown() override
    {
        DestroyAsyncUploadManager();
        if (m_OwnsReads)
            DestroyAsyncReadManager();
        DestroyFileSystem();
        TextureTest::TearDown();
    }

    // A mip-mapped 8 x 4 RGBA32 texture with its pixels at `offset` of `path`.
    Texture2D& ReadStreamed(const std::string& path, uint32_t offset, std::vector<uint8_t>& pixels)
    {
        Texture2D& original = *Make<Texture2D>();
        EXPECT_TRUE(original.InitTexture(8, 4, kTexFormatRGBA32, kTextureCreateMipMaps));
        const SharedTextureData* data = original.GetSharedTextureData();
        for (size_t i = 0; i < data->GetDataSize(); ++i)
            data->GetData()[i] = static_cast<uint8_t>(i * 5 + 3);
        pixels.assign(data->GetData(), data->GetData() + data->GetDataSize());
        dynamic_array<uint8_t> written;
        WriteObjectToVector(original, written);
        Texture2D& texture = *Make<Texture2D>();
        ReadObjectFromVector(texture,
                             WithPixelsInStream(written, static_cast<uint32_t>(pixels.size()), offset, path));
        return texture;
    }

    TemporaryFolder folder;

private:
    bool m_OwnsReads = false;
};

// Writes `pixels` at `offset` of a new file at `path`.
inline void WriteStreamFile(const std::string& path, uint32_t offset, const std::vector<uint8_t>& pixels)
{
    std::ofstream file(path, std::ios::binary);
    file << std::string(offset, 'x');
    file.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
}
} // namespace streamed_textures
