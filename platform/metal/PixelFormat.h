#pragma once

// Metal's pixel formats the kit stores (platform/metal), numbered as Metal
// numbers them, with the block layout each keeps in host memory.

#include "platform/metal/MetalTypes.h"

namespace metalkit
{
enum class PixelFormat : NSUInteger
{
    Invalid = 0,
    A8Unorm = 1,
    R8Unorm = 10,
    R8Unorm_sRGB = 11,
    R16Unorm = 20,
    R16Float = 25,
    RG8Unorm = 30,
    B5G6R5Unorm = 40,
    A1BGR5Unorm = 41,
    ABGR4Unorm = 42,
    BGR5A1Unorm = 43,
    R32Uint = 53,
    R32Float = 55,
    RG16Float = 65,
    RGBA8Unorm = 70,
    RGBA8Unorm_sRGB = 71,
    BGRA8Unorm = 80,
    BGRA8Unorm_sRGB = 81,
    RGB10A2Unorm = 90,
    RG11B10Float = 92,
    RG32Uint = 103,
    RG32Float = 105,
    RGBA16Float = 115,
    RGBA32Uint = 123,
    RGBA32Float = 125,
    PVRTC_RGB_2BPP = 160,
    PVRTC_RGB_2BPP_sRGB = 161,
    PVRTC_RGB_4BPP = 162,
    PVRTC_RGB_4BPP_sRGB = 163,
    PVRTC_RGBA_2BPP = 164,
    PVRTC_RGBA_2BPP_sRGB = 165,
    PVRTC_RGBA_4BPP = 166,
    PVRTC_RGBA_4BPP_sRGB = 167,
    EAC_R11Unorm = 170,
    EAC_R11Snorm = 172,
    EAC_RG11Unorm = 174,
    EAC_RG11Snorm = 176,
    EAC_RGBA8 = 178,
    EAC_RGBA8_sRGB = 179,
    ETC2_RGB8 = 180,
    ETC2_RGB8_sRGB = 181,
    ETC2_RGB8A1 = 182,
    ETC2_RGB8A1_sRGB = 183,
    ASTC_4x4_sRGB = 186,
    ASTC_5x5_sRGB = 188,
    ASTC_6x6_sRGB = 190,
    ASTC_8x8_sRGB = 194,
    ASTC_10x10_sRGB = 198,
    ASTC_12x12_sRGB = 200,
    ASTC_4x4_LDR = 204,
    ASTC_5x5_LDR = 206,
    ASTC_6x6_LDR = 208,
    ASTC_8x8_LDR = 212,
    ASTC_10x10_LDR = 216,
    ASTC_12x12_LDR = 218,
    Depth32Float = 252,
    Stencil8 = 253,
};

// How a format lays out its texels: blocks of blockWidth x blockHeight texels
// of bytesPerBlock bytes; PVRTC levels never shrink below minBlocks blocks a side.
struct PixelFormatLayout
{
    NSUInteger blockWidth = 1;
    NSUInteger blockHeight = 1;
    NSUInteger bytesPerBlock = 0;
    NSUInteger minBlocks = 1;
};

// The layout of a format the kit stores; bytesPerBlock 0 for one it does not.
PixelFormatLayout LayoutOf(PixelFormat format);

bool IsCompressed(PixelFormat format);
bool IsSRGB(PixelFormat format);

// Bytes of one row of blocks and of one image of a width x height level.
NSUInteger RowBytes(PixelFormat format, NSUInteger width);
NSUInteger ImageBytes(PixelFormat format, NSUInteger width, NSUInteger height);
} // namespace metalkit
