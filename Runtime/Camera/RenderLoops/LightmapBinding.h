#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

class GfxDevice;
class LightmapSettings;
struct GlobalShaderState;

// The renderer lighting bits of a pass context's state word: whether the
// object has a static lightmap (bits 13-14), how directional its lightmaps
// are (bits 15-17: a multiplier of 1, 2 or 4) and whether it has a realtime
// lightmap (bits 18-19). Bits outside these are never touched.
enum RendererLightmapState : uint32_t
{
    kStaticLightmapNone = 0x2000,
    kStaticLightmapPresent = 0x4000,
    kStaticLightmapMask = 0x6000,
    kLightmapDirectionality1 = 0x8000,
    kLightmapDirectionality2 = 0x10000,
    kLightmapDirectionality4 = 0x20000,
    kLightmapDirectionalityMask = 0x38000,
    kDynamicLightmapNone = 0x40000,
    kDynamicLightmapPresent = 0x80000,
    kDynamicLightmapMask = 0xC0000,
};

// What the binding reads of a scene's lightmap settings: the device ids of
// its baked lightmaps (colour, directional) and realtime lightmaps (colour,
// direction, normal), the entries that stand in for an index beyond a list,
// and the two modes.
struct LightmapBindingSource
{
    const std::pair<TextureID, TextureID>* lightmaps = nullptr;
    size_t lightmapCount = 0;
    std::pair<TextureID, TextureID> defaultLightmap{0, 0};
    const std::array<TextureID, 3>* dynamicLightmaps = nullptr;
    size_t dynamicLightmapCount = 0;
    std::array<TextureID, 3> defaultDynamicLightmap{0, 0, 0};
    int32_t lightmapsMode = 0;
    int32_t directionalMode = 0;
};

// The settings' lists with the black texture as the default entries, the
// stored lightmaps mode and the settings' directional mode; without settings
// the lists are empty and both modes 0.
LightmapBindingSource MakeLightmapBindingSource(const LightmapSettings* settings, TextureID black);

// Binds an object's lightmaps (static index in the low half of
// `lightmapIndices`, realtime index in the high half; 0xFFFE and 0xFFFF mean
// none) to the device's built-in lightmap textures and records what it bound
// in the context's state word.
void BindRendererLightmaps(GfxDevice& device, const LightmapBindingSource& source, uint32_t lightmapIndices,
                           GlobalShaderState& context);

// "orvex_Lightmap_HDR" from the settings' decode values (the defaults without
// settings) and "orvex_DynamicLightmap_HDR", in the context's global values.
void SetLightmapDecodeValues(const LightmapSettings* settings, GlobalShaderState& context);
