/*
 * Sends a streamed texture to the device as a 2D or cube texture according to its dimension, then
 * applies its sampling settings. Any other dimension returns false before the device is touched.
 */
#include "Runtime/Meshes/StreamedTextureDeviceUpload.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Textures/Texture.h"

namespace
{
constexpr int kDimension2D = 2;
constexpr int kDimensionCube = 4;

void ApplySampling(GfxDevice& device, TextureID texture, int dimension, const StreamedTextureUpload& upload)
{
    // The flag is true only when there are mips below the first: a count of 1 gives false.
    device.SetTextureParams(texture, dimension, upload.filter, upload.wrap, upload.anisotropy, upload.mipBias,
                            upload.mipCount > 1, upload.colorSpace, upload.shadowSampling);
}

void Upload2D(GfxDevice& device, TextureID texture, const StreamedTextureUpload& upload, const uint8_t* data)
{
    UploadTexture2DWithMipLimit(texture, data, static_cast<size_t>(upload.imageSize), upload.width,
                                upload.height, upload.mipCount, upload.format, upload.uploadFlags,
                                upload.usage, upload.colorSpace, upload.mipLimit, device);
    ApplySampling(device, texture, kDimension2D, upload);
}
} // namespace

bool UploadStreamedTexture(GfxDevice& device, const StreamedTextureUpload& upload, const uint8_t* data)
{
    switch (upload.dimension)
    {
    case kDimension2D:
        Upload2D(device, upload.texture, upload, data);
        // Zero means there is no second texture. Otherwise the same bytes are uploaded again, with
        // their own sampling call, since settings belong to each texture.
        if (upload.secondTexture != 0)
            Upload2D(device, upload.secondTexture, upload, data);
        return true;
    case kDimensionCube:
        // A cube needs both the size of all the data and that of one image, and a single edge
        // length. Unlike the 2D path, it applies no mip limit.
        device.UploadTextureCube(upload.texture, data, static_cast<size_t>(upload.DataSize()),
                                 static_cast<size_t>(upload.imageSize), upload.width, upload.format,
                                 upload.mipCount, upload.uploadFlags, upload.colorSpace);
        ApplySampling(device, upload.texture, kDimensionCube, upload);
        return true;
    default:
        return false;
    }
}
