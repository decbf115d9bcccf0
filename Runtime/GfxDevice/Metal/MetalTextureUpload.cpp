/*
 * Copies texture data into a Metal texture image by image, converting or decoding where the stored
 * format differs. The data is laid out as faces at a fixed stride, each holding its levels from
 * large to small and each level its depth slices, with nothing between them. One function counts
 * the bytes such a walk consumes, so that a caller can compare them with the data it has; the
 * writing walk makes no such check itself. Both use the same side and size helpers and must stay
 * in step.
 */
#include "Runtime/GfxDevice/Metal/MetalTextureUpload.h"

#include "Runtime/Textures/Decode/DecompressNativeTextureFormat.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/TextureFormatInfo.h"
#include "platform/metal/Texture.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace
{
// Metal's largest texture side; beyond it sizes would also overflow the
// engine's image size arithmetic.
constexpr int kLargestSide = 16384;
// Larger than any real buffer, so a comparison with the available bytes fails without a separate
// error value.
constexpr size_t kTooLarge = SIZE_MAX;

int LevelSide(int side, int level)
{
    // The shift is capped at 31 because shifting an int by 32 or more is undefined. A side of 5
    // gives 5, 2, 1 and then stays at 1.
    return std::max(side >> std::min(level, 31), 1);
}

int FaceCount(const MetalTextureUpload& upload)
{
    return upload.type == metalkit::TextureType::TypeCube ? 6 : 1;
}

int SliceCount(const MetalTextureUpload& upload)
{
    return upload.type == metalkit::TextureType::Type3D ? upload.depth : 1;
}

// Bytes of one image of a level in the data's format; kTooLarge when the
// engine's arithmetic saturated.
size_t SourceImageBytes(const MetalTextureUpload& upload, int level)
{
    const int bytes =
        CalculateImageSize(LevelSide(upload.width, level), LevelSide(upload.height, level), upload.format);
    return bytes == INT_MAX ? kTooLarge : size_t(bytes);
}

// Formats that need more than one block per side are passed to Metal as a whole image with a row
// stride of 0, as PVRTC requires.
bool UsesTightPvrtcLayout(metalkit::PixelFormat format)
{
    return metalkit::LayoutOf(format).minBlocks > 1;
}

// Brings one image of the data into the texture's layout: converted,
// decoded, or copied where it is shorter than what Metal reads (levels that
// are not whole blocks).
const uint8_t* PrepareImage(const MetalTextureUpload& upload, const MetalTextureFormat& format, int width,
                            int height, const uint8_t* source, size_t sourceBytes, size_t readBytes,
                            std::vector<uint8_t>& scratch)
{
    // The data is used in place when neither its format nor its length stands in the way.
    // Otherwise the result points into `scratch` and holds until the next call reuses it.
    if (!format.decoded && format.uploadFormat == upload.format && sourceBytes >= readBytes)
        return source;
    // Converted images take at most 4 bytes per pixel, so even 16384 by 16384 is 2^30 bytes and
    // fits the int result.
    const size_t preparedBytes = format.decoded || format.uploadFormat != upload.format
                                     ? size_t(CalculateImageSize(width, height, format.uploadFormat))
                                     : sourceBytes;
    // Sized to the larger of the two and zeroed, so when Metal reads past the end of a short image
    // it finds zeros inside the buffer.
    scratch.assign(std::max(preparedBytes, readBytes), 0);
    if (format.decoded)
        DecompressNativeTextureFormat(upload.format, width, height, source, sourceBytes, width, height,
                                      scratch.data());
    else if (format.uploadFormat != upload.format)
        ImageReference::BlitImage(ImageReference(width, height, CalculateRowBytes(width, format.uploadFormat),
                                                 format.uploadFormat, scratch.data()),
                                  ImageReference(width, height, CalculateRowBytes(width, upload.format),
                                                 upload.format, const_cast<uint8_t*>(source)),
                                  0);
    else
        std::memcpy(scratch.data(), source, sourceBytes);
    return scratch.data();
}
} // namespace

size_t MetalTextureUploadBytesRead(const MetalTextureUpload& upload, int levels)
{
    // Runs before any size is computed: the limits keep the products below small enough not to
    // overflow a 64-bit size_t.
    if (upload.width <= 0 || upload.height <= 0 || upload.depth <= 0 || upload.width > kLargestSide ||
        upload.height > kLargestSide || upload.depth > kLargestSide)
        return kTooLarge;
    size_t faceBytes = 0;
    for (int level = 0; level < levels; ++level)
    {
        const size_t image = SourceImageBytes(upload, level);
        // A 3D texture loses depth along with its sides: 8 slices at level 0 become 2 at level 2.
        const size_t slices = size_t(SliceCount(upload) > 1 ? LevelSide(upload.depth, level) : 1);
        if (image == kTooLarge)
            return kTooLarge;
        faceBytes += image * slices;
    }
    const size_t otherFaces = size_t(FaceCount(upload) - 1);
    // Dividing instead of multiplying tests for overflow without causing it; otherFaces must be
    // non-zero for that.
    if (otherFaces != 0 && upload.faceDataSize > (kTooLarge - faceBytes) / otherFaces)
        return kTooLarge;
    // The last face counts just the bytes it uses, not its full stride: six faces of 64 bytes
    // placed 80 apart need 5 * 80 + 64 = 464.
    return otherFaces * upload.faceDataSize + faceBytes;
}

size_t MetalRegionBytesRead(metalkit::PixelFormat format, size_t bytesPerRow, int width, int height)
{
    const metalkit::PixelFormatLayout layout = metalkit::LayoutOf(format);
    if (bytesPerRow == 0 || UsesTightPvrtcLayout(format))
        return metalkit::ImageBytes(format, width, height);
    // Rows are rows of blocks, rounded up: height 5 with 4-high blocks gives 2. The last one
    // counts without stride padding, so two rows of 12 bytes at stride 16 read 16 + 12 = 28.
    // Height must be at least 1, or rows - 1 wraps.
    const size_t rows = (size_t(height) + layout.blockHeight - 1) / layout.blockHeight;
    return (rows - 1) * bytesPerRow + metalkit::RowBytes(format, width);
}

void WriteMetalTextureLevels(metalkit::Texture& texture, const MetalTextureUpload& upload,
                             const MetalTextureFormat& format, int levels)
{
    const bool pvrtc = UsesTightPvrtcLayout(format.pixelFormat);
    std::vector<uint8_t> scratch;
    for (int face = 0; face < FaceCount(upload); ++face)
    {
        // Each face starts from its own stride, so unused bytes after a face's last written level
        // do not shift the next face.
        const uint8_t* source = upload.data + size_t(face) * upload.faceDataSize;
        for (int level = 0; level < levels; ++level)
        {
            const int width = LevelSide(upload.width, level);
            const int height = LevelSide(upload.height, level);
            const int slices = SliceCount(upload) > 1 ? LevelSide(upload.depth, level) : 1;
            const size_t sourceBytes = SourceImageBytes(upload, level);
            const size_t rowBytes = metalkit::RowBytes(format.pixelFormat, width);
            const size_t readBytes = MetalRegionBytesRead(format.pixelFormat, rowBytes, width, height);
            for (int slice = 0; slice < slices; ++slice)
            {
                const uint8_t* pixels =
                    PrepareImage(upload, format, width, height, source, sourceBytes, readBytes, scratch);
                metalkit::Region region = metalkit::RegionMake2D(0, 0, width, height);
                // Depth slices are addressed through the region's z origin, while the slice
                // argument below carries the cube face.
                region.origin.z = metalkit::NSUInteger(slice);
                texture.replaceRegionmipmapLevelslicewithBytesbytesPerRowbytesPerImage(
                    region, level, face, pixels, pvrtc ? 0 : rowBytes, pvrtc ? 0 : readBytes);
                // Advances by the size in the data's own format, even when a converted copy was
                // uploaded.
                source += sourceBytes;
            }
        }
    }
}
