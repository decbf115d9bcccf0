/*
 * Turns an object's packed pair of lightmap indices into two results that belong together: texture
 * ids in the device's built-in records, and bits in the pass context's state word that say which
 * of those records count. The scene's settings are first flattened into a source of plain
 * pointers, counts and modes, which then serves object after object without touching the settings
 * again. Decode values take a separate route, into the context's property sheet, and depend on the
 * scene alone.
 */
#include "Runtime/Camera/RenderLoops/LightmapBinding.h"

#include "Runtime/Camera/RenderLoops/PerDrawValueCaches.h"
#include "Runtime/GfxDevice/TextureDimension.h"
#include "Runtime/Lighting/LightmapSettings.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"

namespace
{
constexpr uint32_t kNoStaticLightmap = 0xFFFE;
constexpr uint32_t kNoDynamicLightmap = 0xFFFF;

// Clears the whole field before setting it, so that it holds one value at a time: a word of 0x2000
// given the static mask 0x6000 and the bits 0x4000 becomes 0x4000, not 0x6000.
void SetStateBits(GlobalShaderState& context, uint32_t mask, uint32_t bits)
{
    context.stateWord = (context.stateWord & ~mask) | bits;
}

uint32_t DirectionalityBits(const LightmapBindingSource& source, uint32_t staticIndex, uint32_t dynamicIndex)
{
    const bool anyLightmap = staticIndex < kNoStaticLightmap || dynamicIndex != kNoDynamicLightmap;
    // Tested before the directional mode, so an object without lightmaps, or a lightmaps mode of
    // 2, keeps the multiplier 1 even where the directional mode is 1 or 2.
    if (!anyLightmap || source.lightmapsMode == 2)
        return kLightmapDirectionality1;
    if (source.directionalMode == 2)
        return kLightmapDirectionality4;
    if (source.directionalMode == 1)
        return kLightmapDirectionality2;
    return kLightmapDirectionality1;
}
} // namespace

LightmapBindingSource MakeLightmapBindingSource(const LightmapSettings* settings, TextureID black)
{
    LightmapBindingSource source;
    source.defaultLightmap = {black, black};
    source.defaultDynamicLightmap = {black, black, black};
    if (settings == nullptr)
        return source;
    const auto& lightmaps = settings->GetLightmapTextures();
    // The source borrows the settings' arrays and owns nothing. It must be made anew once those
    // lists change or the settings go away.
    source.lightmaps = lightmaps.data();
    source.lightmapCount = lightmaps.size();
    const auto& dynamic = settings->GetDynamicGITextures();
    source.dynamicLightmaps = dynamic.data();
    source.dynamicLightmapCount = dynamic.size();
    source.lightmapsMode = settings->m_LightmapsMode;
    source.directionalMode = settings->GetDirectionalMode();
    return source;
}

void BindRendererLightmaps(GfxDevice& device, const LightmapBindingSource& source, uint32_t lightmapIndices,
                           GlobalShaderState& context)
{
    static const FastPropertyName kLightmap("orvex_Lightmap");
    static const FastPropertyName kLightmapInd("orvex_LightmapInd");
    static const FastPropertyName kDynamicLightmap("orvex_DynamicLightmap");
    static const FastPropertyName kDynamicDirectionality("orvex_DynamicDirectionality");
    static const FastPropertyName kDynamicNormal("orvex_DynamicNormal");

    // For example, 0xFFFF0003 splits into static index 3 and realtime index 0xFFFF: a baked
    // lightmap and no realtime one.
    const uint32_t staticIndex = lightmapIndices & 0xFFFFu;
    const uint32_t dynamicIndex = lightmapIndices >> 16;
    SetStateBits(context, kLightmapDirectionalityMask, DirectionalityBits(source, staticIndex, dynamicIndex));

    if (staticIndex >= kNoStaticLightmap)
    {
        // Just the state bits change here. The built-in texture records keep what an earlier
        // object bound.
        SetStateBits(context, kStaticLightmapMask, kStaticLightmapNone);
    }
    else
    {
        SetStateBits(context, kStaticLightmapMask, kStaticLightmapPresent);
        // An index past the list still counts as present, and takes the default pair: with three
        // lightmaps, index 2 reads the last entry and index 3 the default.
        const auto& entry = staticIndex < source.lightmapCount ? source.lightmaps[staticIndex] : source.defaultLightmap;
        WriteBuiltinTexture(device, kLightmap, entry.first, kTexDim2D);
        WriteBuiltinTexture(device, kLightmapInd, entry.second, kTexDim2D);
    }

    if (dynamicIndex == kNoDynamicLightmap)
    {
        SetStateBits(context, kDynamicLightmapMask, kDynamicLightmapNone);
        return;
    }
    SetStateBits(context, kDynamicLightmapMask, kDynamicLightmapPresent);
    const auto& entry = dynamicIndex < source.dynamicLightmapCount ? source.dynamicLightmaps[dynamicIndex]
                                                                    : source.defaultDynamicLightmap;
    WriteBuiltinTexture(device, kDynamicLightmap, entry[0], kTexDim2D);
    // Colour is bound for every realtime lightmap, direction for modes 1 and 2, the normal for
    // mode 2. A texture the mode leaves out keeps its earlier record.
    if (source.directionalMode == 1 || source.directionalMode == 2)
        WriteBuiltinTexture(device, kDynamicDirectionality, entry[1], kTexDim2D);
    if (source.directionalMode == 2)
        WriteBuiltinTexture(device, kDynamicNormal, entry[2], kTexDim2D);
}

void SetLightmapDecodeValues(const LightmapSettings* settings, GlobalShaderState& context)
{
    static const FastPropertyName kLightmapHDR("orvex_Lightmap_HDR");
    static const FastPropertyName kDynamicLightmapHDR("orvex_DynamicLightmap_HDR");
    // Without a property sheet there is nowhere to store the values, so the call does nothing.
    if (context.properties == nullptr)
        return;
    const TextureDecodeValues staticValues =
        settings != nullptr ? settings->GetLightmapDecodeValues() : GetTextureDecodeValues(0, false);
    const TextureDecodeValues dynamicValues = LightmapSettings::GetDynamicLightmapDecodeValues();
    context.properties->SetVector(kLightmapHDR, {staticValues.x, staticValues.y, staticValues.z, staticValues.w});
    context.properties->SetVector(kDynamicLightmapHDR,
                                  {dynamicValues.x, dynamicValues.y, dynamicValues.z, dynamicValues.w});
}
