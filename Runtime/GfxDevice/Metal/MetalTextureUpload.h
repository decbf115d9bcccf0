#pragma once

#include "Runtime/GfxDevice/Metal/MetalTextureFormats.h"
#include "platform/metal/MetalTypes.h"

#include <cstddef>
#include <cstdint>

namespace metalkit
{
class Texture;
}

// One upload of a whole texture: every level of every face (cube maps:
// six faces faceDataSize bytes apart), a 3D level holding its depth slices
// one image after the other.
struct MetalTextureUpload
{
    metalkit::TextureType type = metalkit::TextureType::Type2D;
    int format = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t faceDataSize = 0;
    int width = 0;
    int height = 0;
    int depth = 1;
    int mipCount = 1;
};

// The bytes of `data` the levels made read; SIZE_MAX for a size no texture
// can have.
size_t MetalTextureUploadBytesRead(const MetalTextureUpload& upload, int levels);

// Writes the first `levels` levels of every face into the texture, brought
// into its format first (converted or decoded) where the texture's format
// is not the data's.
void WriteMetalTextureLevels(metalkit::Texture& texture, const MetalTextureUpload& upload,
                             const MetalTextureFormat& format, int levels);

// Bytes of a whole-level or region image the texture's format reads from
// rows `bytesPerRow` apart (0: tightly packed PVRTC).
size_t MetalRegionBytesRead(metalkit::PixelFormat format, size_t bytesPerRow, int width, int height);
