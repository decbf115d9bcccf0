/*
 * Maps each pixel format to its block layout in one switch, and derives row and image sizes from
 * that layout by rounding texels up to whole blocks. Uncompressed formats count as 1x1 blocks, so
 * the same arithmetic serves both kinds. IsSRGB keeps a separate list, so a new sRGB format has to
 * be added to both switches.
 */
#include "platform/metal/PixelFormat.h"

#include <algorithm>

namespace metalkit
{
PixelFormatLayout LayoutOf(PixelFormat format)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a format added without a layout.
    switch (format)
    {
    case PixelFormat::A8Unorm:
    case PixelFormat::R8Unorm:
    case PixelFormat::R8Unorm_sRGB:
    case PixelFormat::Stencil8:
        return {1, 1, 1, 1};
    case PixelFormat::R16Float:
    case PixelFormat::R16Unorm:
    case PixelFormat::RG8Unorm:
    case PixelFormat::B5G6R5Unorm:
    case PixelFormat::A1BGR5Unorm:
    case PixelFormat::ABGR4Unorm:
    case PixelFormat::BGR5A1Unorm:
        return {1, 1, 2, 1};
    case PixelFormat::R32Float:
    case PixelFormat::R32Uint:
    case PixelFormat::RG16Float:
    case PixelFormat::RGBA8Unorm:
    case PixelFormat::RGBA8Unorm_sRGB:
    case PixelFormat::BGRA8Unorm:
    case PixelFormat::BGRA8Unorm_sRGB:
    case PixelFormat::RGB10A2Unorm:
    case PixelFormat::RG11B10Float:
    case PixelFormat::Depth32Float:
        return {1, 1, 4, 1};
    case PixelFormat::RG32Float:
    case PixelFormat::RG32Uint:
    case PixelFormat::RGBA16Float:
        return {1, 1, 8, 1};
    case PixelFormat::RGBA32Float:
    case PixelFormat::RGBA32Uint:
        return {1, 1, 16, 1};
    case PixelFormat::PVRTC_RGB_2BPP:
    case PixelFormat::PVRTC_RGB_2BPP_sRGB:
    case PixelFormat::PVRTC_RGBA_2BPP:
    case PixelFormat::PVRTC_RGBA_2BPP_sRGB:
        // 8x4 texels in 8 bytes is 64 bits for 32 texels, or 2 bits each. The minimum of 2 blocks
        // a side makes even a 4x4 level take 2x2 blocks, 32 bytes.
        return {8, 4, 8, 2};
    case PixelFormat::PVRTC_RGB_4BPP:
    case PixelFormat::PVRTC_RGB_4BPP_sRGB:
    case PixelFormat::PVRTC_RGBA_4BPP:
    case PixelFormat::PVRTC_RGBA_4BPP_sRGB:
        return {4, 4, 8, 2};
    case PixelFormat::EAC_R11Unorm:
    case PixelFormat::EAC_R11Snorm:
    case PixelFormat::ETC2_RGB8:
    case PixelFormat::ETC2_RGB8_sRGB:
    case PixelFormat::ETC2_RGB8A1:
    case PixelFormat::ETC2_RGB8A1_sRGB:
        return {4, 4, 8, 1};
    case PixelFormat::EAC_RG11Unorm:
    case PixelFormat::EAC_RG11Snorm:
    case PixelFormat::EAC_RGBA8:
    case PixelFormat::EAC_RGBA8_sRGB:
    case PixelFormat::ASTC_4x4_sRGB:
    case PixelFormat::ASTC_4x4_LDR:
        return {4, 4, 16, 1};
    case PixelFormat::ASTC_5x5_sRGB:
    case PixelFormat::ASTC_5x5_LDR:
        // ASTC blocks stay at 16 bytes whatever their footprint, so larger blocks cost fewer bits
        // a texel: 128 / 25 is 5.12 here, and 128 / 144 is about 0.89 for 12x12.
        return {5, 5, 16, 1};
    case PixelFormat::ASTC_6x6_sRGB:
    case PixelFormat::ASTC_6x6_LDR:
        return {6, 6, 16, 1};
    case PixelFormat::ASTC_8x8_sRGB:
    case PixelFormat::ASTC_8x8_LDR:
        return {8, 8, 16, 1};
    case PixelFormat::ASTC_10x10_sRGB:
    case PixelFormat::ASTC_10x10_LDR:
        return {10, 10, 16, 1};
    case PixelFormat::ASTC_12x12_sRGB:
    case PixelFormat::ASTC_12x12_LDR:
        return {12, 12, 16, 1};
    case PixelFormat::Invalid:
        break;
    }
    // The default layout has 1x1 blocks of 0 bytes, so the size functions divide by 1, not 0, and
    // return 0 bytes.
    return {};
}

bool IsCompressed(PixelFormat format)
{
    // Width alone decides: the block formats above are at least 4 texels wide, and the others are
    // 1.
    return LayoutOf(format).blockWidth > 1;
}

bool IsSRGB(PixelFormat format)
{
    switch (format)
    {
    case PixelFormat::R8Unorm_sRGB:
    case PixelFormat::RGBA8Unorm_sRGB:
    case PixelFormat::BGRA8Unorm_sRGB:
    case PixelFormat::ASTC_4x4_sRGB:
    case PixelFormat::ASTC_5x5_sRGB:
    case PixelFormat::ASTC_6x6_sRGB:
    case PixelFormat::ASTC_8x8_sRGB:
    case PixelFormat::ASTC_10x10_sRGB:
    case PixelFormat::ASTC_12x12_sRGB:
    case PixelFormat::PVRTC_RGB_2BPP_sRGB:
    case PixelFormat::PVRTC_RGB_4BPP_sRGB:
    case PixelFormat::PVRTC_RGBA_2BPP_sRGB:
    case PixelFormat::PVRTC_RGBA_4BPP_sRGB:
    case PixelFormat::EAC_RGBA8_sRGB:
    case PixelFormat::ETC2_RGB8_sRGB:
    case PixelFormat::ETC2_RGB8A1_sRGB:
        return true;
    default:
        return false;
    }
}

namespace
{
NSUInteger BlocksAcross(NSUInteger texels, NSUInteger blockSize, NSUInteger minBlocks)
{
    // Rounds up, so a partly covered block counts whole: 10 texels in blocks of 4 give 13 / 4 = 3.
    // The minimum also applies to 0 texels, which still count as one block, or two for PVRTC.
    return std::max((texels + blockSize - 1) / blockSize, minBlocks);
}
} // namespace

NSUInteger RowBytes(PixelFormat format, NSUInteger width)
{
    const PixelFormatLayout layout = LayoutOf(format);
    return BlocksAcross(width, layout.blockWidth, layout.minBlocks) * layout.bytesPerBlock;
}

NSUInteger ImageBytes(PixelFormat format, NSUInteger width, NSUInteger height)
{
    const PixelFormatLayout layout = LayoutOf(format);
    // Rows here are rows of blocks, not of texels: a 10x10 ETC2_RGB8 image has 3 blocks of 8 bytes
    // across, 24 bytes a row, and 3 such rows, 72 bytes.
    return RowBytes(format, width) * BlocksAcross(height, layout.blockHeight, layout.minBlocks);
}
} // namespace metalkit
