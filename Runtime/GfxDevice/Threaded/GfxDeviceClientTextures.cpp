/*
 * Records texture parameters and pixel uploads for the worker, or passes them straight to the real
 * device when m_Record is off. An upload is written as a group of sizes and settings followed by
 * the pixel data, so a reader knows the length before it reaches the bytes. Textures are named by
 * their id and need no handle to be translated.
 */
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientWrite.h"

namespace
{
// Bit 0 of the upload flags: the caller keeps the bytes alive and unchanged
// until the upload has run, so only their address travels.
bool ByPointer(uint32_t uploadFlags)
{
    // Other bits do not matter here: flags of 3 send the address, flags of 2 send the bytes.
    return (uploadFlags & 1) != 0;
}
} // namespace

void GfxDeviceClient::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisotropy,
                                       float mipBias, bool hasMipMap, int colorSpace, int shadowCompare)
{
    if (!m_Record)
    {
        return Forward(
            [&](GfxDevice& device)
            {
                device.SetTextureParams(texture, dimension, filter, wrap, anisotropy, mipBias, hasMipMap,
                                        colorSpace, shadowCompare);
            });
    }
    // The casts fix the width of each value in the stream, since WriteValues writes whatever type
    // it is given; the bool travels as 32 bits.
    WriteValues(kGfxCmdSetTextureParams, int32_t(texture), int32_t(dimension), int32_t(filter), int32_t(wrap),
                int32_t(anisotropy), mipBias, uint32_t(hasMipMap), int32_t(colorSpace),
                int32_t(shadowCompare));
}

// Replaces a rectangle of one mip level. There are no upload flags here, so the caller has no way
// to promise that the data stays alive.
void GfxDeviceClient::UploadTextureSubData2D(TextureID texture, const void* data, size_t dataSize,
                                             int mipLevel, int x, int y, int width, int height, int format,
                                             int colorSpace)
{
    if (!m_Record)
    {
        return Forward(
            [&](GfxDevice& device)
            {
                device.UploadTextureSubData2D(texture, data, dataSize, mipLevel, x, y, width, height, format,
                                              colorSpace);
            });
    }
    GfxCommandOut out(*m_Writer, kGfxCmdUploadTextureSubData2D);
    out.Group()
        .Put(int32_t(texture))
        .Put(uint32_t(dataSize))
        .Put(int32_t(mipLevel))
        .Put(int32_t(x))
        .Put(int32_t(y))
        .Put(int32_t(width))
        .Put(int32_t(height))
        .Put(int32_t(format))
        .Put(int32_t(colorSpace));
    // False puts the bytes themselves into the stream, so the caller may reuse its memory after
    // the call even though the upload runs later.
    out.Data(data, dataSize, false);
    out.Finish();
}

void GfxDeviceClient::UploadTextureCube(TextureID texture, const void* data, size_t dataSize,
                                        size_t faceDataSize, int size, int format, int mipCount,
                                        uint32_t uploadFlags, int colorSpace)
{
    if (!m_Record)
    {
        return Forward(
            [&](GfxDevice& device)
            {
                device.UploadTextureCube(texture, data, dataSize, faceDataSize, size, format, mipCount,
                                         uploadFlags, colorSpace);
            });
    }
    GfxCommandOut out(*m_Writer, kGfxCmdUploadTextureCube);
    // Both sizes travel as 32 bits, so dataSize and faceDataSize have to fit in that. The flags go
    // along because a reader must know whether bytes or an address follow.
    out.Group()
        .Put(int32_t(texture))
        .Put(uint32_t(dataSize))
        .Put(uint32_t(faceDataSize))
        .Put(int32_t(size))
        .Put(int32_t(format))
        .Put(int32_t(mipCount))
        .Put(uploadFlags)
        .Put(int32_t(colorSpace));
    // With bit 0 set, the caller's memory has to outlive this call, until the upload has run.
    out.Data(data, dataSize, ByPointer(uploadFlags));
    out.Finish();
}

void GfxDeviceClient::UploadTexture3D(TextureID texture, const void* data, size_t dataSize, int width,
                                      int height, int depth, int format, int mipCount, uint32_t uploadFlags)
{
    if (!m_Record)
    {
        return Forward(
            [&](GfxDevice& device) {
                device.UploadTexture3D(texture, data, dataSize, width, height, depth, format, mipCount,
                                       uploadFlags);
            });
    }
    GfxCommandOut out(*m_Writer, kGfxCmdUploadTexture3D);
    out.Group()
        .Put(int32_t(texture))
        .Put(uint32_t(dataSize))
        .Put(int32_t(width))
        .Put(int32_t(height))
        .Put(int32_t(depth))
        .Put(int32_t(format))
        .Put(int32_t(mipCount))
        .Put(uploadFlags);
    // The choice made here has to agree with the flags written above; a reader expecting the other
    // form would lose its place in the stream.
    out.Data(data, dataSize, ByPointer(uploadFlags));
    out.Finish();
}
