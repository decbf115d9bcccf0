#pragma once

#include "Runtime/Jobs/JobTypes.h"
#include "Runtime/Lighting/LightCulling.h"
#include "Runtime/Lighting/RendererLightLists.h"
#include "Runtime/Lighting/ShadowCasterJobs.h"

#include <cstdint>
#include <memory>
#include <vector>

class Camera;
struct CullResults;

// The light half of one camera's cull: the visible lights with the shadow
// culling record, each visible node's lights (renderer i of the lists is
// visible node i) and one entry per shadow-casting light with its casters.
struct CullResultsLighting
{
    CullResultsLighting() = default;
    CullResultsLighting(const CullResultsLighting&) = delete;
    CullResultsLighting& operator=(const CullResultsLighting&) = delete;
    ~CullResultsLighting();

    LightCullResults lights;
    std::vector<LightListRenderer> nodeRenderers;
    RendererLightLists nodeLights;
    JobFence nodeLightsFence;
    std::unique_ptr<ShadowedLight[]> shadowedLights;
    int32_t shadowedLightCount = 0;
};

// Makes results.lighting and culls the camera's lights against the
// parameters' planes and mask.
void CullCameraLighting(Camera& camera, CullResults& results);
// Once the visible nodes are final: schedules each node's light list and,
// with cullShadowCasters, culls the casters of every shadowed light.
void AssignCullLighting(CullResults& results, bool cullShadowCasters);
void WaitForCullLighting(CullResultsLighting& lighting);
// Empties the light half as a new one is, keeping the storage of its lists.
void ResetCullLighting(CullResultsLighting& lighting);
void DestroyCullLighting(CullResultsLighting* lighting);
