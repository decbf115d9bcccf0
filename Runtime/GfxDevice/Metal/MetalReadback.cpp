/*
 * Copies a rectangle of a texture's level 0 out of Metal into an image laid out the engine's way.
 * The rectangle is cut to the texture, read into a scratch buffer with Metal's row size, then
 * copied row by row in reverse order, which turns top-down rows into bottom-up ones. The texture's
 * pixel format picks the engine format, and that in turn sets the row size of the result.
 */
#include "Runtime/GfxDevice/Metal/MetalReadback.h"

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/TextureFormatInfo.h"
#include "platform/metal/Texture.h"

#include <algorithm>
#include <cstring>

int32_t EngineFormatForReadback(metalkit::PixelFormat format)
{
    switch (format)
    {
    case metalkit::PixelFormat::RGBA8Unorm:
    case metalkit::PixelFormat::RGBA8Unorm_sRGB:
        return kTexFormatRGBA32;
    case metalkit::PixelFormat::RGBA16Float:
        return kTexFormatRGBAHalf;
    case metalkit::PixelFormat::RGBA32Float:
        return kTexFormatRGBAFloat;
    default:
        return kTexFormatBGRA32;
    }
}

MetalReadback ReadBackTextureRegion(metalkit::Texture& texture, int x, int y, int width, int height)
{
    MetalReadback result;
    result.format = EngineFormatForReadback(texture.pixelFormat());
    const int textureWidth = static_cast<int>(texture.width());
    const int textureHeight = static_cast<int>(texture.height());
    // The start is clamped first because it is the lower bound of the end's clamp, which needs
    // ordered bounds.
    const int left = std::clamp(x, 0, textureWidth);
    const int bottom = std::clamp(y, 0, textureHeight);
    // Sums in 64 bits: a huge width or height must not wrap past the edge.
    const int right = static_cast<int>(std::clamp<int64_t>(int64_t{x} + width, left, textureWidth));
    // With a texture 100 high, y = 90 and height = 20 give bottom 90 and top 100, so 10 rows are
    // read. A negative height ends at bottom and counts as empty.
    const int top = static_cast<int>(std::clamp<int64_t>(int64_t{y} + height, bottom, textureHeight));
    // An empty cut still reports the format, with zero sizes and no pixels.
    if (right == left || top == bottom)
        return result;
    result.width = right - left;
    result.height = top - bottom;
    result.rowBytes = CalculateRowBytes(result.width, result.format);
    const auto metalRowBytes = metalkit::RowBytes(texture.pixelFormat(), static_cast<metalkit::NSUInteger>(result.width));
    std::vector<uint8_t> topDown(metalRowBytes * static_cast<size_t>(result.height));
    // Metal's rows run top-down: the engine's bottom row y is Metal's row
    // height - 1 - y.
    texture.getBytesbytesPerRowfromRegionmipmapLevel(
        topDown.data(), metalRowBytes,
        metalkit::RegionMake2D(static_cast<metalkit::NSUInteger>(left),
                               static_cast<metalkit::NSUInteger>(textureHeight - top),
                               static_cast<metalkit::NSUInteger>(result.width),
                               static_cast<metalkit::NSUInteger>(result.height)),
        0);
    result.pixels.resize(static_cast<size_t>(result.rowBytes) * result.height);
    // The two row sizes come from different format tables, so the copy takes the smaller and
    // overruns neither buffer.
    const size_t copied = std::min<size_t>(metalRowBytes, static_cast<size_t>(result.rowBytes));
    // For three rows, result row 0 takes scratch row 2, row 1 takes row 1 and row 2 takes row 0.
    for (int row = 0; row < result.height; ++row)
        std::memcpy(result.pixels.data() + static_cast<size_t>(row) * result.rowBytes,
                    topDown.data() + static_cast<size_t>(result.height - 1 - row) * metalRowBytes, copied);
    return result;
}
