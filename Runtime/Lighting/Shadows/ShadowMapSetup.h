#pragma once

#include <cstdint>

struct GraphicsCaps;
struct ShadowQuality;
class SharedLightData;

// How a light's shadow map is laid out before its casters are drawn: size,
// format and, for directional lights, the cascade splits along the view.

// The light's own resolution (0 low .. 3 very high), or the quality level's
// while the light asks for the default (-1).
int32_t GetShadowResolution(const SharedLightData& light, const ShadowQuality& quality);

struct ShadowMapSizeInput
{
    int32_t lightType = 0;
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    // The light's screen rectangle as fractions of the view (local lights).
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    // 3 minus the resolution: the size is halved this many times.
    int32_t resolutionShift = 0;
};

// The square size before the cascade layout and the memory budget.
int32_t CalculateShadowMapSize(const ShadowMapSizeInput& input, const GraphicsCaps& caps);

// The render-texture format of the light's map, or -1 when the device can
// hold none (point lights need cube render targets and a colour format).
int32_t ChooseShadowMapFormat(int32_t lightType, const GraphicsCaps& caps);

// Halves the size until the map takes under 30% of the video memory not yet
// used by textures, never halving a side below 10. False when what is left
// is smaller than 5 texels: no shadow then.
bool FitShadowMapToBudget(int32_t& width, int32_t& height, int32_t format, bool isCube,
                          const GraphicsCaps& caps, int64_t allocatedBytes);

struct ShadowSplits
{
    int32_t cascadeCount = 1;
    // Near distance of each cascade and the far end; unused entries keep
    // growing so the list stays increasing.
    float distances[5] = {};
    float fractions[5] = {};
};

// Directional lights of a perspective camera split into the quality level's
// cascades (screen-space shadows only); everything else has one.
ShadowSplits CalculateShadowSplits(int32_t lightType, bool orthographic, float cameraNear,
                                   float shadowDistance, const ShadowQuality& quality,
                                   bool useScreenSpaceShadows);
