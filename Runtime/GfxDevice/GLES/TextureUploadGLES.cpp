/*
 * Uploads texture data by choosing a format the context can take, measuring the source by the
 * image size rule and refusing data that is too short before any GL call. Images whose format
 * stays the same go to GL directly; the others pass through a scratch image, filled either by a
 * pixel conversion or by a decoder for compressed formats. Both upload functions derive the upload
 * format and the decode choice from the same caps, and both send their levels through
 * LevelUploader, which pads compressed data to whole blocks.
 */
#include "Runtime/GfxDevice/GLES/TextureUploadGLES.h"

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GLES/GLTextureBindingScope.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Textures/Decode/DecompressNativeTextureFormat.h"
#include "Runtime/Textures/Decode/UnsupportedFormats.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/TextureFormatInfo.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
constexpr int kUpdateUnit = 0;
constexpr int kColorSpaceSRGB = 1;

// Halves the side once per level and never goes below 1: a side of 5 gives 5, 2, 1, 1. The shift
// is capped at 31 because a larger one is undefined for an int.
int LevelSide(int side, int level)
{
    return std::max(side >> std::min(level, 31), 1);
}

// UploadFormatFor returns RGBA32 for exactly these formats, and the upload functions ask again to
// pick the decoder over the pixel conversion. The two answers must agree, or the scratch image
// would be filled in the wrong format.
bool IsDecodedOnTheProcessor(const GraphicsCaps& caps, int format)
{
    return IsCompressedTextureFormat(format) && !caps.supportsTextureFormat[format];
}

void Refuse(size_t given, size_t needed)
{
    ReportLogMessage(FormatString("Texture upload refused: %zu bytes of data given, the format, size and mip "
                                  "count need %zu",
                                  given, needed)
                         .c_str(),
                     0, "", 0, kLogModeError);
}

// The bytes a compressed level is handed to GL in: whole blocks, because a
// driver refuses an image size that is not (the size rule counts bits, so
// levels that are not whole blocks hold fewer bytes).
size_t WholeBlockBytes(const GLFormatRow& row, int format, int width, int height, size_t levelBytes)
{
    // Sides round up to whole blocks. With 4x4 blocks of 16 bytes, a 5x6 level takes 2 x 2 blocks,
    // so 64 bytes. An edge of 0 returns early, which also keeps the divisions valid.
    const int edge = GetBlockEdge(format);
    if ((row.flags & kGLFormatCompressed) == 0 || edge == 0)
        return levelBytes;
    return size_t((width + edge - 1) / edge) * size_t((height + edge - 1) / edge) * size_t(row.size);
}

// Hands one level to GL; a compressed level shorter than its whole blocks
// goes through a zero-padded copy.
struct LevelUploader
{
    GLApi& api;
    GLuint texture;
    int dimension;
    int format;
    int row;
    // Kept for the uploader's lifetime, so the levels of one texture share the buffer.
    dynamic_array<uint8_t> padded{kMemTempAlloc};

    void Image(int face, int level, int width, int height, int depth, const uint8_t* data, size_t levelBytes)
    {
        const size_t wholeBytes = WholeBlockBytes(api.GetTables().FormatRow(row), format, width, height, levelBytes);
        api.UploadTextureImage(texture, dimension, face, row, level, width, height, depth,
                               static_cast<int>(wholeBytes), Padded(data, levelBytes, wholeBytes));
    }
    void SubImage(int level, int x, int y, int width, int height, const uint8_t* data, size_t levelBytes)
    {
        const size_t wholeBytes = WholeBlockBytes(api.GetTables().FormatRow(row), format, width, height, levelBytes);
        api.UploadTextureSubImage(texture, dimension, row, level, x, y, 0, width, height, 1,
                                  static_cast<int>(wholeBytes), Padded(data, levelBytes, wholeBytes));
    }

private:
    // The returned pointer is either the caller's data or the shared buffer, which the next padded
    // level overwrites. It must be consumed by the GL call before another level is prepared.
    const uint8_t* Padded(const uint8_t* data, size_t levelBytes, size_t wholeBytes)
    {
        if (wholeBytes <= levelBytes)
            return data;
        padded.resize_with_value(wholeBytes, 0);
        std::memcpy(padded.data(), data, levelBytes);
        // The buffer may still hold an earlier level's bytes, so the tail is cleared explicitly
        // and does not depend on the fill value of the resize.
        std::memset(padded.data() + levelBytes, 0, wholeBytes - levelBytes);
        return padded.data();
    }
};

// Converts or decodes one image of the source format into the upload
// format; false when the source has no decoder.
bool PrepareImage(bool decode, int sourceFormat, int uploadFormat, int width, int height, int depth,
                  const uint8_t* source, size_t sourceBytes, uint8_t* destination)
{
    // Conversion handles all depth slices as consecutive images, while the decoder is given one
    // width by height image with equal source and destination sizes.
    if (!decode)
    {
        ConvertImages(sourceFormat, uploadFormat, width, height, depth, source, destination);
        return true;
    }
    return DecompressNativeTextureFormat(sourceFormat, width, height, source, sourceBytes, width, height,
                                        destination);
}
} // namespace

int UploadFormatFor(const GraphicsCaps& caps, int format)
{
    // Tested before the switch, so a compressed format the context lacks never reaches the default
    // case and comes back unchanged.
    if (IsDecodedOnTheProcessor(caps, format))
        return kTexFormatRGBA32;
    switch (format)
    {
    case kTexFormatAlpha8:
        // Alpha8 becomes RGBA32 only on a desktop context where the swizzle capability is not 2;
        // with that value, UploadTextureGLES sets a swizzle on the texture instead.
        return caps.gles.hasTextureSwizzleOrBGRA != 2 && !caps.gles.isES ? kTexFormatRGBA32 : format;
    case kTexFormatARGB4444:
        return kTexFormatRGBA4444;
    case kTexFormatARGB32:
        return kTexFormatRGBA32;
    case kTexFormatBGR24:
        return kTexFormatRGB24;
    case kTexFormatARGBFloat:
        // Prefers the format itself, then the float format with the other channel order, and gives
        // up float precision only when neither is supported.
        return caps.supportsTextureFormat[format]                 ? format
               : caps.supportsTextureFormat[kTexFormatRGBAFloat] ? kTexFormatRGBAFloat
                                                                  : kTexFormatRGBA32;
    case kTexFormatBGRA32:
        return caps.supportsTextureFormat[format] ? format : kTexFormatRGBA32;
    default:
        return format;
    }
}

size_t TextureLevelsByteSize(int format, int width, int height, int depth, int mipCount)
{
    // Past the full chain every level is 1x1x1: counted at once, so a huge
    // claimed mip count costs no more time than a true one.
    const int chain = std::min(mipCount, CalculateMipCount(width, height, depth));
    // For a 4x4 RGBA32 texture with 5 claimed levels the chain is 3 long: 64 + 16 + 4 bytes, plus
    // 2 x 4 for the levels past it, 92 in all. The factors are widened to size_t before
    // multiplying, so the products are not computed in int.
    size_t total = 0;
    for (int level = 0; level < chain; ++level)
        total += size_t(CalculateImageSize(LevelSide(width, level), LevelSide(height, level), format)) *
                 size_t(LevelSide(depth, level));
    if (mipCount > chain)
        total += size_t(mipCount - chain) * size_t(CalculateImageSize(1, 1, format));
    return total;
}

void ConvertImages(int sourceFormat, int destinationFormat, int width, int height, int count,
                   const uint8_t* source, uint8_t* destination)
{
    // Images are tightly packed on both sides, so each starts one image size after the previous
    // one, counted in its own format.
    const size_t sourceBytes = size_t(CalculateImageSize(width, height, sourceFormat));
    const size_t destinationBytes = size_t(CalculateImageSize(width, height, destinationFormat));
    for (int image = 0; image < count; ++image)
    {
        // The const is cast away only to build the reference; this image is the source of the
        // blit.
        const ImageReference from(width, height, CalculateRowBytes(width, sourceFormat), sourceFormat,
                                  const_cast<uint8_t*>(source + image * sourceBytes));
        const ImageReference to(width, height, CalculateRowBytes(width, destinationFormat), destinationFormat,
                                destination + image * destinationBytes);
        ImageReference::BlitImage(to, from, 0);
    }
}

size_t UploadTextureGLES(GLApi& api, GLuint texture, int dimension, int format, const uint8_t* data,
                         size_t dataSize, size_t faceStride, int width, int height, int depth, int mipCount,
                         int colorSpace)
{
    const GraphicsCaps& caps = api.GetCaps();
    const int faces = dimension == 4 ? 6 : 1;
    // Depth counts only for 3D textures; any value passed for a 2D or cube texture is replaced by
    // 1, so it cannot inflate the sizes below.
    depth = dimension == 3 ? std::max(depth, 1) : 1;
    mipCount = std::max(mipCount, 1);
    const size_t levelsBytes = TextureLevelsByteSize(format, width, height, depth, mipCount);
    // A face stride claimed past the data must not wrap the sum into a small one.
    const bool strideFits = faces == 1 || faceStride <= (SIZE_MAX - levelsBytes) / size_t(faces - 1);
    // The last face needs only its levels, not a full stride: a cube needs 5 strides plus one
    // face's levels. When that sum would overflow, SIZE_MAX stands in for it, so the size test
    // below refuses the data.
    const size_t needed = strideFits ? size_t(faces - 1) * faceStride + levelsBytes : SIZE_MAX;
    if (data == nullptr || width <= 0 || height <= 0 || dataSize < needed)
    {
        Refuse(dataSize, needed);
        return 0;
    }

    const int uploadFormat = UploadFormatFor(caps, format);
    const int row = api.GetTables().TextureFormatRow(uploadFormat, colorSpace == kColorSpaceSRGB);
    if (caps.gles.hasTextureSwizzleOrBGRA == 2 &&
        (format == kTexFormatAlpha8 || format == kTexFormatBGR24 || format == kTexFormatAlpha16 ||
         format == kTexFormatBGRA32))
    {
        // SetTextureSwizzle takes a dimension but no texture name, so the texture has to be bound
        // around the call.
        TextureBindingScope bound(api, kUpdateUnit, texture, dimension);
        api.SetTextureSwizzle(dimension, api.GetTables().FormatRow(row).layout);
    }
    const bool decode = IsDecodedOnTheProcessor(caps, format);
    if (decode)
        WarnUnsupportedCompressedFormat(format);
    // Storage is allocated before any level is sent, and the allocation may report fewer levels
    // than asked for. Those past its count are skipped in the loop.
    int levels = mipCount;
    if ((api.GetTables().FormatRow(row).flags & kGLFormatUsesStorage) != 0)
        levels = std::min(levels, api.AllocateTextureStorage(texture, dimension, row, mipCount, width, height, depth));

    // One scratch image serves every face and level.
    dynamic_array<uint8_t> scratch(kMemTempAlloc);
    const bool prepared = decode || uploadFormat != format;
    if (prepared)
    {
        // Sized for level 0, the largest, so smaller levels fit too. Decoding raises each side to
        // the decoder's minimum: with a minimum of 4, a 2x2 texture gets a 4x4 scratch image.
        const int minimum = decode ? GetMinDecodeSize(format) : 1;
        scratch.resize_with_value(
            size_t(depth) * size_t(CalculateImageSize(std::max(width, minimum), std::max(height, minimum), uploadFormat)),
            0);
    }
    LevelUploader uploader{api, texture, dimension, uploadFormat, row};
    size_t uploaded = 0;
    for (int face = 0; face < faces; ++face)
    {
        // Each face starts from its stride and not where the previous face's levels ended, so
        // padding between faces is allowed.
        const uint8_t* source = data + size_t(face) * faceStride;
        for (int level = 0; level < mipCount; ++level)
        {
            const int levelWidth = LevelSide(width, level);
            const int levelHeight = LevelSide(height, level);
            const int levelDepth = LevelSide(depth, level);
            const size_t sourceBytes = size_t(CalculateImageSize(levelWidth, levelHeight, format)) * size_t(levelDepth);
            if (level < levels)
            {
                const uint8_t* pixels = source;
                size_t pixelBytes = sourceBytes;
                if (prepared)
                {
                    PrepareImage(decode, format, uploadFormat, levelWidth, levelHeight, levelDepth, source,
                                 sourceBytes, scratch.data());
                    pixels = scratch.data();
                    pixelBytes = size_t(CalculateImageSize(levelWidth, levelHeight, uploadFormat)) * size_t(levelDepth);
                }
                // The face index is meaningful only for cubes; other dimensions pass -1.
                uploader.Image(dimension == 4 ? face : -1, level, levelWidth, levelHeight, levelDepth, pixels,
                               pixelBytes);
                // Counts bytes in the upload format, so a decoded 4x4 level adds 64 whatever its
                // compressed size was. Block padding is not included.
                uploaded += pixelBytes;
            }
            // Advances for skipped levels as well, always by the source format's size, since the
            // data holds every level the caller claimed.
            source += sourceBytes;
        }
    }
    return uploaded;
}

bool UploadTextureSubData2DGLES(GLApi& api, GLuint texture, int format, const uint8_t* data, size_t dataSize,
                                int level, int x, int y, int width, int height, int colorSpace)
{
    // The data holds just the rectangle, tightly packed; bytes beyond this size are ignored.
    const size_t needed = size_t(CalculateImageSize(width, height, format));
    if (data == nullptr || width <= 0 || height <= 0 || dataSize < needed)
    {
        Refuse(dataSize, needed);
        return false;
    }
    const GraphicsCaps& caps = api.GetCaps();
    const int uploadFormat = UploadFormatFor(caps, format);
    const int row = api.GetTables().TextureFormatRow(uploadFormat, colorSpace == kColorSpaceSRGB);
    // The offsets reach GL unchanged, so for a format that stays compressed the caller must give x
    // and y on block boundaries.
    LevelUploader uploader{api, texture, 2, uploadFormat, row};
    if (uploadFormat == format)
    {
        uploader.SubImage(level, x, y, width, height, data, needed);
        return true;
    }
    const bool decode = IsDecodedOnTheProcessor(caps, format);
    const int minimum = decode ? GetMinDecodeSize(format) : 1;
    dynamic_array<uint8_t> scratch(kMemTempAlloc);
    scratch.resize_with_value(
        size_t(CalculateImageSize(std::max(width, minimum), std::max(height, minimum), uploadFormat)), 0);
    PrepareImage(decode, format, uploadFormat, width, height, 1, data, needed, scratch.data());
    // The size comes from the real rectangle, not from the scratch image, which the decoder's
    // minimum may have made larger.
    uploader.SubImage(level, x, y, width, height, scratch.data(),
                      size_t(CalculateImageSize(width, height, uploadFormat)));
    return true;
}
