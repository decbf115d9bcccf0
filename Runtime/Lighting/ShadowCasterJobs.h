#pragma once

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Jobs/JobFenceCollection.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

class SharedLightData;
struct ShadowCullData;
struct VisibleLight;

// One shadow-casting light of a camera's view: the camera's culling
// parameters turned towards the light, and per renderer list the renderers
// whose shadows may fall into the view. The fence completes once every list
// is culled; the casters are read only after it.
struct ShadowedLight
{
    ShadowedLight() = default;
    ShadowedLight(const ShadowedLight&) = delete;
    ShadowedLight& operator=(const ShadowedLight&) = delete;

    int32_t visibleLightIndex = -1;
    const SharedLightData* light = nullptr;
    SceneCullingParameters parameters;
    // Directional lights: the direction towards the light.
    Vector3f towardsLight = Vector3f(0.0f, 0.0f, 0.0f);
    std::vector<int32_t> casterIndices[kRendererListCount];
    CullingOutput casters[kRendererListCount];
    JobFenceCollection fence;
};

// The light's culling volume from the camera's parameters and shadow data.
void PrepareShadowLightCullParameters(const VisibleLight& light, int32_t visibleLightIndex,
                                      const ShadowCullData& cullData, const SceneCullingParameters& camera,
                                      ShadowedLight& out);

// Schedules the caster culling of every list of every light, each list in
// blocks of at least 4096 renderers packed in block order. sceneHasLightmaps:
// renderers with a lightmap drop out for mixed lights already baked.
void CullShadowCastersForLights(ShadowedLight* lights, int32_t count, const RendererCullList lists[kRendererListCount],
                                bool sceneHasLightmaps);
