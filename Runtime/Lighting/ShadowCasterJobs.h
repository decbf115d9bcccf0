#pragma once

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Jobs/JobFenceCollection.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

class SharedLightData;
struct ShadowCascade;
struct ShadowCaster;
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

// Casters the culling left after the first lights were prepared, for lights
// the render loop shadows later: [first, end) of the results' shadowed
// lights, their casters also restricted to the layer mask.
void CullShadowCastersForAdditionalLights(ShadowedLight* lights, int32_t first, int32_t end, uint32_t layerMask,
                                          const RendererCullList lists[kRendererListCount], bool sceneHasLightmaps);

// Which cascades each caster may fall into (bit i for cascade i). Stable fit
// drops casters whose box is beside a cascade's sphere across the light;
// several cascades drop casters outside a cascade's slice volume. One close
// fit cascade keeps every caster in it. lightX, lightY: the light's axes.
void CalculateCascadeCasterMasks(ShadowCaster* casters, size_t casterCount, const ShadowCascade* cascades,
                                 int32_t cascadeCount, bool stableFit, const Vector3f& lightX, const Vector3f& lightY,
                                 const Vector3f& lightDirection, const ShadowCullData& cullData);
