#pragma once

// Stands in for MTLTexture and MTLTextureDescriptor (platform/metal): texels in
// host memory, every slice with its levels one after the other, a multisampled
// level as sampleCount images. Uploads and read-backs check the region, level
// and slice as Metal's validation does: a bad one is reported to the device's
// validation log and does nothing. One lock guards the texels, shared by the
// caller's uploads and the queue thread's passes and blits.

#include "platform/metal/MetalTypes.h"
#include "platform/metal/Object.h"
#include "platform/metal/PixelFormat.h"

#include <memory>
#include <mutex>
#include <vector>

namespace metalkit
{
class ValidationLog;

struct TextureDescriptor
{
    TextureType textureType = TextureType::Type2D;
    PixelFormat pixelFormat = PixelFormat::RGBA8Unorm;
    NSUInteger width = 1;
    NSUInteger height = 1;
    NSUInteger depth = 1;
    NSUInteger mipmapLevelCount = 1;
    NSUInteger sampleCount = 1;
    NSUInteger arrayLength = 1;
    NSUInteger resourceOptions = 0;
    NSUInteger usage = 1;

    static TextureDescriptor texture2DDescriptorWithPixelFormatwidthheightmipmapped(
        PixelFormat format, NSUInteger width, NSUInteger height, bool mipmapped);
};

// The texels of a texture, shareable with the pixel buffer a texture cache
// made the texture over.
struct TexelStorage
{
    std::mutex lock;
    std::vector<unsigned char> bytes;
};

class Texture : public Object
{
public:
    Texture(const TextureDescriptor& descriptor, std::shared_ptr<ValidationLog> validation,
            std::shared_ptr<TexelStorage> storage = nullptr);

    TextureType textureType() const { return m_Descriptor.textureType; }
    PixelFormat pixelFormat() const { return m_Descriptor.pixelFormat; }
    NSUInteger width() const { return m_Descriptor.width; }
    NSUInteger height() const { return m_Descriptor.height; }
    NSUInteger depth() const { return m_Descriptor.depth; }
    NSUInteger mipmapLevelCount() const { return m_Descriptor.mipmapLevelCount; }
    NSUInteger sampleCount() const { return m_Descriptor.sampleCount; }
    NSUInteger arrayLength() const { return m_Descriptor.arrayLength; }
    const TextureDescriptor& descriptor() const { return m_Descriptor; }

    void replaceRegionmipmapLevelwithBytesbytesPerRow(Region region, NSUInteger level, const void* bytes,
                                                      NSUInteger bytesPerRow);
    void replaceRegionmipmapLevelslicewithBytesbytesPerRowbytesPerImage(Region region, NSUInteger level,
                                                                        NSUInteger slice, const void* bytes,
                                                                        NSUInteger bytesPerRow,
                                                                        NSUInteger bytesPerImage);
    void getBytesbytesPerRowfromRegionmipmapLevel(void* bytes, NSUInteger bytesPerRow, Region region,
                                                 NSUInteger level);
    void getBytesbytesPerRowbytesPerImagefromRegionmipmapLevelslice(void* bytes, NSUInteger bytesPerRow,
                                                                   NSUInteger bytesPerImage, Region region,
                                                                   NSUInteger level, NSUInteger slice);

    // The kit's own side, for commands and tests.
    NSUInteger SliceCount() const;
    Size LevelSize(NSUInteger level) const;
    // Whether (region, level, slice) lies in the texture; reports what does not.
    bool CheckRegion(const char* call, Region region, NSUInteger level, NSUInteger slice) const;
    // Byte offset of a level's sample image within the storage, and its size.
    std::size_t ImageOffset(NSUInteger slice, NSUInteger level, NSUInteger sample = 0) const;
    std::size_t LevelImageBytes(NSUInteger level) const;
    TexelStorage& Texels() { return *m_Storage; }
    // A drawable's texture of a framebuffer-only layer: no CPU access.
    void SetFramebufferOnly(bool framebufferOnly) { m_FramebufferOnly = framebufferOnly; }
    // Whether the storage was valid for the descriptor (creation answers nil if not).
    bool IsValid() const { return m_Valid; }

    // Copies a checked region in (upload) or out, under the texel lock.
    void TransferRegion(bool upload, Region region, NSUInteger level, NSUInteger slice, unsigned char* bytes,
                        NSUInteger bytesPerRow, NSUInteger bytesPerImage);

private:

    TextureDescriptor m_Descriptor;
    std::shared_ptr<ValidationLog> m_Validation;
    std::shared_ptr<TexelStorage> m_Storage;
    std::vector<std::size_t> m_LevelOffsets;
    std::size_t m_SliceBytes = 0;
    bool m_Valid = false;
    bool m_FramebufferOnly = false;
};
} // namespace metalkit
