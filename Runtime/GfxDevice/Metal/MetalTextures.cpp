/*
 * Keeps one record per texture id, a Metal texture plus its sampler settings, and fills the
 * textures from raw pixel data. The three whole-texture uploads pack their arguments into a
 * MetalTextureUpload for Upload, which picks the format, checks the data size, reuses or makes the
 * texture and then writes the levels. UploadSubData2D instead writes into a texture the id already
 * has and makes none. Registered textures live in the same records, so a whole upload to such an
 * id writes into that texture or puts another in its place.
 */
#include "Runtime/GfxDevice/Metal/MetalTextures.h"

#include "Runtime/GfxDevice/Metal/MetalTextureUpload.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Textures/Decode/UnsupportedFormats.h"
#include "Runtime/Textures/TextureFormatInfo.h"
#include "Runtime/Utilities/FormatString.h"
#include "platform/metal/Device.h"
#include "platform/metal/Texture.h"

#include <algorithm>

namespace
{
// `needed` can be SIZE_MAX, the mark for a size that can never be met, and the message then prints
// that huge number.
void RefuseShortData(size_t given, size_t needed)
{
    ReportLogMessage(FormatString("Texture upload refused: %zu bytes of data given, the format, size and mip "
                                  "count need %zu",
                                  given, needed)
                         .c_str(),
                     0, "", 0, kLogModeError);
}

metalkit::TextureDescriptor DescriptorFor(const MetalTextureUpload& upload, metalkit::PixelFormat format,
                                          int levels)
{
    metalkit::TextureDescriptor descriptor;
    descriptor.textureType = upload.type;
    descriptor.pixelFormat = format;
    descriptor.width = metalkit::NSUInteger(upload.width);
    descriptor.height = metalkit::NSUInteger(upload.height);
    descriptor.depth = metalkit::NSUInteger(upload.type == metalkit::TextureType::Type3D ? upload.depth : 1);
    descriptor.mipmapLevelCount = metalkit::NSUInteger(levels);
    // Cube maps use 1 as well: Metal gets the six faces from the texture type, not from the array
    // length.
    descriptor.arrayLength = 1;
    return descriptor;
}

// An upload of another shape or format makes a texture of its own rather
// than writing into one that cannot hold it.
bool Fits(const metalkit::Texture& texture, const metalkit::TextureDescriptor& wanted)
{
    const metalkit::TextureDescriptor& made = texture.descriptor();
    // The level count must match exactly, so a texture made with 9 levels is not reused for an
    // upload of 1. A registered texture may be multisampled, and Metal cannot copy bytes from
    // memory into one of those, hence the sample count test.
    return made.textureType == wanted.textureType && made.pixelFormat == wanted.pixelFormat &&
           made.width == wanted.width && made.height == wanted.height && made.depth == wanted.depth &&
           made.mipmapLevelCount == wanted.mipmapLevelCount && made.sampleCount == 1;
}
} // namespace

void MetalTextures::Register(TextureID id, std::shared_ptr<metalkit::Texture> texture)
{
    // Only the texture is replaced; an id that already has sampler settings keeps them.
    m_Records[id].texture = std::move(texture);
}

void MetalTextures::Remove(TextureID id)
{
    m_Records.erase(id);
}

const TextureMetal* MetalTextures::Find(TextureID id) const
{
    // The pointer leads into the map. It survives inserts of other ids, since unordered_map does
    // not move its elements, but not the removal of this id.
    const auto found = m_Records.find(id);
    return found != m_Records.end() ? &found->second : nullptr;
}

metalkit::Texture* MetalTextures::NativeTexture(TextureID id) const
{
    const TextureMetal* record = Find(id);
    return record != nullptr ? record->texture.get() : nullptr;
}

std::shared_ptr<metalkit::Texture> MetalTextures::Shared(const metalkit::Texture* texture) const
{
    if (texture == nullptr)
        return nullptr;
    // A scan over the records, so its cost grows with the number of ids. If several ids hold the
    // texture, whichever comes first serves, as they share one owner count.
    for (const auto& [id, record] : m_Records)
        if (record.texture.get() == texture)
            return record.texture;
    return nullptr;
}

void MetalTextures::Upload2D(TextureID id, const void* data, size_t dataSize, int width, int height,
                             int format, int mipCount, int colorSpace)
{
    // An empty 2D image is ignored without an error, and the id keeps whatever texture it had.
    if (width == 0 || height == 0)
        return;
    Upload(id,
           {metalkit::TextureType::Type2D, format, static_cast<const uint8_t*>(data), dataSize, 0, width,
            height, 1, mipCount},
           colorSpace);
}

void MetalTextures::UploadCube(TextureID id, const void* data, size_t dataSize, size_t faceDataSize, int size,
                               int format, int mipCount, int colorSpace)
{
    Upload(id,
           {metalkit::TextureType::TypeCube, format, static_cast<const uint8_t*>(data), dataSize,
            faceDataSize, size, size, 1, mipCount},
           colorSpace);
}

void MetalTextures::Upload3D(TextureID id, const void* data, size_t dataSize, int width, int height,
                             int depth, int format, int mipCount)
{
    // The last argument is the colour space: 0 here, so a 3D upload never asks for sRGB storage.
    Upload(id,
           {metalkit::TextureType::Type3D, format, static_cast<const uint8_t*>(data), dataSize, 0, width,
            height, depth, mipCount},
           0);
}

void MetalTextures::Upload(TextureID id, const MetalTextureUpload& upload, int colorSpace)
{
    const MetalTextureFormat format = MetalTextureFormatFor(m_Caps, upload.format, colorSpace);
    // A mip count of 0 or less is treated as 1. The size check, the descriptor and the write all
    // use `levels` rather than upload.mipCount, so they agree on how much data is read.
    const int levels = MetalTextureLevelCount(
        format.uploadFormat, upload.type == metalkit::TextureType::TypeCube, std::max(upload.mipCount, 1));
    const size_t needed = MetalTextureUploadBytesRead(upload, levels);
    // This test comes before the record is touched: a refused upload neither creates an id nor
    // changes its present texture.
    if (upload.data == nullptr || upload.dataSize < needed)
    {
        RefuseShortData(upload.dataSize, needed);
        return;
    }
    if (format.decoded)
        WarnUnsupportedCompressedFormat(upload.format);

    const metalkit::TextureDescriptor wanted = DescriptorFor(upload, format.pixelFormat, levels);
    // A new id gets a record with default sampler settings here; a known id keeps its own.
    TextureMetal& record = m_Records[id];
    // Replacing the texture drops this record's share only, so a holder of a pointer from Shared
    // keeps the old texture alive.
    if (record.texture == nullptr || !Fits(*record.texture, wanted))
        record.texture = m_Device.newTextureWithDescriptor(wanted);
    if (record.texture == nullptr)
    {
        // Erasing the record leaves the reference `record` dangling, so nothing may use it after
        // this call.
        Remove(id);
        return;
    }
    WriteMetalTextureLevels(*record.texture, upload, format, levels);
}

bool MetalTextures::UploadSubData2D(TextureID id, const void* data, size_t dataSize, int mipLevel, int x,
                                    int y, int width, int height, int format)
{
    metalkit::Texture* texture = NativeTexture(id);
    if (texture == nullptr)
        return false;
    const bool levelExists = mipLevel >= 0 && metalkit::NSUInteger(mipLevel) < texture->mipmapLevelCount();
    const metalkit::Size level =
        levelExists ? texture->LevelSize(metalkit::NSUInteger(mipLevel)) : metalkit::Size{};
    // Compared in 64 bits: x + width must not wrap.
    const bool inside = x >= 0 && y >= 0 && width > 0 && height > 0 &&
                        int64_t(x) + width <= int64_t(level.width) &&
                        int64_t(y) + height <= int64_t(level.height);
    if (!inside)
    {
        ReportLogMessage(
            FormatString("Texture upload refused: region (%d, %d) %dx%d lies outside mip level %d "
                         "(%llux%llu)",
                         x, y, width, height, mipLevel, static_cast<unsigned long long>(level.width),
                         static_cast<unsigned long long>(level.height))
                .c_str(),
            0, "", 0, kLogModeError);
        return false;
    }
    const metalkit::PixelFormat pixelFormat = texture->pixelFormat();
    // A minimum of more than one block marks PVRTC, for which Metal wants 0 as the bytes per row.
    const bool tight = metalkit::LayoutOf(pixelFormat).minBlocks > 1;
    const size_t regionRow = metalkit::RowBytes(pixelFormat, metalkit::NSUInteger(width));
    // Compressed data is taken to have the texture's own row size. Uncompressed rows are measured
    // in the caller's format, which may differ from the texture's.
    const size_t rowBytes = tight                               ? 0
                            : IsCompressedTextureFormat(format) ? regionRow
                                                                : size_t(CalculateRowBytes(width, format));
    // Rows of the data's format narrower than the texture's would have Metal
    // read past each row into the next and past the end at the last.
    const size_t needed = !tight && rowBytes < regionRow
                              ? SIZE_MAX
                              : MetalRegionBytesRead(pixelFormat, rowBytes, width, height);
    // Rows that are too narrow are refused here too: 12 bytes per row for a texture that reads 16
    // makes `needed` SIZE_MAX, above any real data size.
    if (data == nullptr || dataSize < needed)
    {
        RefuseShortData(dataSize, needed);
        return false;
    }
    // The bytes go in unconverted, unlike in a whole upload; `format` has served only to find the
    // row length.
    texture->replaceRegionmipmapLevelwithBytesbytesPerRow(metalkit::RegionMake2D(x, y, width, height),
                                                          metalkit::NSUInteger(mipLevel), data, rowBytes);
    return true;
}

void MetalTextures::SetParams(TextureID id, int filter, int wrap, int anisotropy, bool hasMipmaps)
{
    // Settings for an unknown id are dropped; no record is made for them.
    const auto found = m_Records.find(id);
    if (found == m_Records.end())
        return;
    MetalSamplerSettings& sampler = found->second.sampler;
    // Clamping comes before the narrowing to a byte, so 256 becomes 255 instead of wrapping to 0,
    // and -1 becomes 0.
    sampler.filter = uint8_t(std::clamp(filter, 0, 255));
    sampler.wrap = uint8_t(std::clamp(wrap, 0, 255));
    sampler.anisotropy = uint8_t(std::clamp(anisotropy, 0, 255));
    sampler.flags = hasMipmaps ? MetalSamplerSettings::kHasMipmaps : 0;
}

void MetalTextures::SetName(TextureID id, const char* name)
{
    metalkit::Texture* texture = NativeTexture(id);
    if (texture != nullptr && name != nullptr)
        texture->setLabel(name);
}
