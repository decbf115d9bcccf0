#pragma once

#include <cstdint>

// Render-texture format codes, shared by render textures, the device and the
// capability tables (indexed by code, 0 to kRenderTextureFormatCount - 1).
enum RenderTextureFormat : int32_t
{
    kRTFormatARGB32 = 0,
    kRTFormatDepth = 1,
    kRTFormatARGBHalf = 2,
    kRTFormatShadowMap = 3,
    kRTFormatRGB565 = 4,
    kRTFormatDefault = 7, // the device's default colour format
    kRTFormatA2R10G10B10 = 8,
    kRTFormatDefaultHDR = 9, // the device's default HDR format
    kRTFormatARGBFloat = 11,
    kRTFormatRGFloat = 12,
    kRTFormatRGHalf = 13,
    kRTFormatRFloat = 14,
    kRTFormatRHalf = 15,
    kRTFormatR8 = 16,
    kRTFormatARGBInt = 17,
    kRTFormatRGInt = 18,
    kRTFormatRInt = 19,
};

// Codes 22 and above are invalid.
constexpr int32_t kRenderTextureFormatCount = 22;
