/*
 * Uploads a 2D texture from its mip chain, leaving out top levels the device should not get. A
 * cursor first steps past the levels dropped by the global mip limit, then past those larger than
 * the device allows. What remains is uploaded, or a single grey pixel if even the last level is
 * too large.
 */
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <algorithm>

namespace
{
// The smallest top level the global mip limit may leave, in both sides.
constexpr int kMinLimitedTopSize = 8;

struct MipCursor
{
    const uint8_t* data;
    int width;
    int height;
    int skipped;

    void SkipLevel(int32_t format)
    {
        // The size of the level being left must be added before the sides are halved. Sides stop
        // at 1, so 8x1 is followed by 4x1.
        data += CalculateImageSize(width, height, format);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        ++skipped;
    }
};
} // namespace

void UploadTexture2DWithMipLimit(TextureID texture, const uint8_t* data, size_t dataSize, int width,
                                 int height, int mipCount, int32_t format, uint32_t uploadFlags,
                                 int usageMode, int colorSpace, int mipLimit, GfxDevice& device)
{
    const int last = mipCount - 1;
    // The last level is never skipped, so at least one remains to upload.
    int skip = std::min(mipLimit, last);
    // Lowers the skip until both sides keep 8 pixels: 64x16 with a limit of 3 would be 8x2, then
    // 16x4, and settles at one skipped level, 32x8.
    while (skip >= 1 && ((width >> skip) < kMinLimitedTopSize || (height >> skip) < kMinLimitedTopSize))
        --skip;

    MipCursor cursor{data, width, height, 0};
    while (cursor.skipped < skip)
        cursor.SkipLevel(format);
    const int maxSize = GetGraphicsCaps().maxTextureSize;
    // The device's maximum is a hard limit, so this loop ignores the 8 pixel minimum.
    while (cursor.skipped < last && (cursor.width > maxSize || cursor.height > maxSize))
        cursor.SkipLevel(format);

    if (cursor.width > maxSize || cursor.height > maxSize)
    {
        // Stored alpha, red, green, blue: an opaque grey that shows the texture is missing.
        static const uint8_t kPlaceholder[4] = {0xFF, 0x80, 0x80, 0xFF};
        device.UploadTexture2D(texture, 2, kPlaceholder, sizeof(kPlaceholder), 1, 1, kTexFormatARGB32, 1,
                               uploadFlags, usageMode, colorSpace);
        return;
    }
    const size_t consumed = static_cast<size_t>(cursor.data - data);
    // The size left is held at 0 when the skipped levels exceed dataSize, as the unsigned
    // subtraction would wrap to a huge number.
    device.UploadTexture2D(texture, 2, cursor.data, consumed <= dataSize ? dataSize - consumed : 0,
                           cursor.width, cursor.height, format, mipCount - cursor.skipped, uploadFlags,
                           usageMode, colorSpace);
}
