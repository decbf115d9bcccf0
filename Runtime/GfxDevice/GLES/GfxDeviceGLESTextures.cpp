// Texture uploads.

#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/TextureUploadGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <cstdint>

void GfxDeviceGLES::UploadTexture2D(TextureID texture, int dimension, const void* data, size_t dataSize, int width,
                                    int height, int format, int mipCount, uint32_t, int, int colorSpace)
{
    if (!m_Initialised)
        return;
    const GLuint name = PrepareTextureForUpload(texture, dimension);
    // The 0 is the size of one face, which only cube maps use, and the 1 is the depth of a flat
    // texture.
    UploadTextureGLES(m_Api, name, dimension, format, static_cast<const uint8_t*>(data), dataSize, 0, width, height,
                      1, mipCount, colorSpace);
}

void GfxDeviceGLES::UploadTextureSubData2D(TextureID texture, const void* data, size_t dataSize, int mipLevel, int x,
                                           int y, int width, int height, int format, int colorSpace)
{
    if (!m_Initialised)
        return;
    // The 2 is the dimension code for 2D textures. The cube and 3D uploads pass 4 and 3 in the
    // same place.
    const GLuint name = PrepareTextureForUpload(texture, 2);
    UploadTextureSubData2DGLES(m_Api, name, format, static_cast<const uint8_t*>(data), dataSize, mipLevel, x, y,
                               width, height, colorSpace);
}

void GfxDeviceGLES::UploadTextureCube(TextureID texture, const void* data, size_t dataSize, size_t faceDataSize,
                                      int size, int format, int mipCount, uint32_t, int colorSpace)
{
    if (!m_Initialised)
        return;
    const GLuint name = PrepareTextureForUpload(texture, 4);
    // Cube faces are square, so the one size serves as width and height. The face size goes along
    // with the total so that the data can be divided by face.
    UploadTextureGLES(m_Api, name, 4, format, static_cast<const uint8_t*>(data), dataSize, faceDataSize, size, size,
                      1, mipCount, colorSpace);
}

void GfxDeviceGLES::UploadTexture3D(TextureID texture, const void* data, size_t dataSize, int width, int height,
                                    int depth, int format, int mipCount, uint32_t)
{
    if (!m_Initialised)
        return;
    const GLuint name = PrepareTextureForUpload(texture, 3);
    // This method takes no colour space, so the shared upload gets 0 for it.
    UploadTextureGLES(m_Api, name, 3, format, static_cast<const uint8_t*>(data), dataSize, 0, width, height, depth,
                      mipCount, 0);
}

// A result of 1 by 1 is what callers get when no sparse texture was made. In that case
// PrepareTextureForUpload isn't called, so the texture id stays untouched.
GfxDevice::SparseTileSize GfxDeviceGLES::CreateSparseTexture(TextureID texture, int width, int height, int format,
                                                            int mipCount, int colorSpace)
{
    // Without page commitment the query of page sizes is not even valid.
    if (!m_Initialised || !m_Caps.hasSparseTextures)
        return {1, 1};
    const SparseTexturesGLES::TileSize tile = m_SparseTextures.Create(
        m_Api, texture, PrepareTextureForUpload(texture, 2), width, height, format, mipCount, colorSpace);
    return {tile.width, tile.height};
}

void GfxDeviceGLES::UploadSparseTextureTile(TextureID texture, int tileX, int tileY, int mip, const void* data,
                                            size_t dataSize)
{
    // Tiles are accepted only for textures that m_SparseTextures already holds, which
    // CreateSparseTexture sets up. Testing this first keeps other ids away from
    // PrepareTextureForUpload, and their tiles are dropped without a message.
    if (!m_Initialised || !m_SparseTextures.Contains(texture))
        return;
    m_SparseTextures.UploadTile(m_Api, texture, PrepareTextureForUpload(texture, 2), tileX, tileY, mip, data,
                                dataSize);
}
