/*
 * Turns the culling masks of the lights into a small table from layer to stencil bit. Build fills
 * it once; StencilBitOfLayer then serves the objects and ExclusionBitsOfLight the lights, and the
 * two agree because both read bitOfLayer.
 */
#include "Runtime/Camera/RenderLoops/DeferredLayerMap.h"

#include "Runtime/Lighting/VisibleLights.h"

#include <vector>

namespace
{
constexpr int kStencilLayerBits = 4;
} // namespace

DeferredLayerMap DeferredLayerMap::Build(const uint32_t* lightMasks, int count)
{
    DeferredLayerMap map;
    uint32_t shared = 0xFFFFFFFFu;
    bool anyLight = false;
    for (int index = 0; index < count; ++index)
    {
        // A zero mask would clear shared, making all 32 layers count as excluded and using up the
        // bits.
        if (lightMasks[index] == 0)
            continue;
        shared &= lightMasks[index];
        anyLight = true;
    }
    map.sharedMask = anyLight ? shared : 0xFFFFFFFFu;
    // With masks 0xFFFFFFFE and 0xFFFFFFDF, excluded is 0x21: layer 0 gets bit 3, layer 5 gets bit
    // 2, and the two lights' exclusion bits are 8 and 4.
    const uint32_t excluded = ~map.sharedMask;
    for (int layer = 0; layer < 32; ++layer)
    {
        map.bitOfLayer[layer] = -1;
        if ((excluded & (1u << layer)) == 0)
            continue;
        if (map.excludedCount < kStencilLayerBits)
            map.bitOfLayer[layer] = static_cast<int8_t>(kStencilLayerBits - 1 - map.excludedCount);
        // Counts unmapped layers too, so it can exceed four.
        ++map.excludedCount;
    }
    return map;
}

DeferredLayerMap DeferredLayerMap::Build(const VisibleLightList& lights)
{
    std::vector<uint32_t> masks;
    masks.reserve(lights.lights.size());
    for (const VisibleLight& light : lights.lights)
        masks.push_back(light.cullingMask);
    return Build(masks.data(), static_cast<int>(masks.size()));
}

uint8_t DeferredLayerMap::StencilBitOfLayer(int32_t layer) const
{
    if (layer < 0 || layer >= 32 || bitOfLayer[layer] < 0)
        return 0;
    return static_cast<uint8_t>(1u << bitOfLayer[layer]);
}

uint8_t DeferredLayerMap::ExclusionBitsOfLight(uint32_t cullingMask) const
{
    uint8_t bits = 0;
    for (int layer = 0; layer < 32; ++layer)
        if (bitOfLayer[layer] >= 0 && (cullingMask & (1u << layer)) == 0)
            bits |= static_cast<uint8_t>(1u << bitOfLayer[layer]);
    return bits;
}
