#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Metal/MetalSamplers.h"
#include "platform/metal/MetalTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

struct GraphicsCaps;
struct MetalTextureUpload;

namespace metalkit
{
class Device;
class Texture;
} // namespace metalkit

// What the device keeps for a texture id.
struct TextureMetal
{
    std::shared_ptr<metalkit::Texture> texture;
    MetalSamplerSettings sampler;
};

// The Metal textures behind texture ids: uploads from the texture classes
// (converted or decoded where Metal has no form of the data's format) and
// textures others made (render surfaces, video and camera frames).
class MetalTextures
{
public:
    MetalTextures(metalkit::Device& device, const GraphicsCaps& caps) : m_Device(device), m_Caps(caps) {}

    // The id's record takes the texture; a new id starts with point, repeat sampling.
    void Register(TextureID id, std::shared_ptr<metalkit::Texture> texture);
    void Remove(TextureID id);
    const TextureMetal* Find(TextureID id) const;
    metalkit::Texture* NativeTexture(TextureID id) const;
    // The share of `texture` some id holds; null when none does.
    std::shared_ptr<metalkit::Texture> Shared(const metalkit::Texture* texture) const;

    // Uploads check the data against the format, size, levels and faces
    // before reading any: short data is refused with an error. A texture
    // Metal cannot make loses the id. colorSpace 1 stores sRGB.
    void Upload2D(TextureID id, const void* data, size_t dataSize, int width, int height, int format,
                  int mipCount, int colorSpace);
    void UploadCube(TextureID id, const void* data, size_t dataSize, size_t faceDataSize, int size,
                    int format, int mipCount, int colorSpace);
    void Upload3D(TextureID id, const void* data, size_t dataSize, int width, int height, int depth,
                  int format, int mipCount);
    // Replaces a rectangle of one level, the data in the texture's layout;
    // a rectangle outside the level or short data is refused with an error.
    // False when nothing was written.
    bool UploadSubData2D(TextureID id, const void* data, size_t dataSize, int mipLevel, int x, int y,
                         int width, int height, int format);

    void SetParams(TextureID id, int filter, int wrap, int anisotropy, bool hasMipmaps);
    void SetName(TextureID id, const char* name);
    size_t Size() const { return m_Records.size(); }

private:
    void Upload(TextureID id, const MetalTextureUpload& upload, int colorSpace);

    metalkit::Device& m_Device;
    const GraphicsCaps& m_Caps;
    std::unordered_map<TextureID, TextureMetal> m_Records;
};
