/*
 * Builds the light half of a camera cull in two steps that share results.lighting.
 * CullCameraLighting comes first and fills the visible lights; AssignCullLighting then snapshots
 * the visible nodes, schedules their light lists and prepares the shadow entries. Scheduled work
 * refers to storage inside the CullResultsLighting object, so the reset and the destructor both go
 * through WaitForCullLighting before that storage is emptied or freed.
 */
#include "Runtime/Lighting/CullResultsLighting.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightmapSettings.h"
#include "Runtime/Lighting/RendererProbes.h"
#include "Runtime/Lighting/ShadowCulling.h"

CullResultsLighting::~CullResultsLighting()
{
    // The members are destroyed after this body, so the fences have to be complete before it
    // returns.
    WaitForCullLighting(*this);
}

void CullCameraLighting(Camera& camera, CullResults& results)
{
    // Lighting already attached is used as it is, then the one the results kept, and only then is
    // a new one allocated.
    if (results.lighting == nullptr)
        results.lighting = results.TakeKeptLighting();
    if (results.lighting == nullptr)
        results.lighting = new CullResultsLighting();
    const SceneCullingParameters& scene = results.parameters.scene;
    CullLights(camera, scene.cullingPlanes, scene.cullingPlaneCount, scene.cullingMask,
               results.lighting->lights);
}

namespace
{
// Entry i must describe visible node i, because the light lists are indexed by that position. No
// node may be skipped here, even one that needs no lights.
void SnapshotVisibleNodes(const CullResults& results, std::vector<LightListRenderer>& out)
{
    const LightmapSettings* lightmaps = GetLightmapSettings();
    const bool hasCells = lightmaps != nullptr && lightmaps->HasLightProbeCells();
    const bool hasProbes = lightmaps != nullptr && lightmaps->HasLightProbes();
    out.clear();
    out.reserve(results.visibleNodes.size());
    for (const VisibleNode& node : results.visibleNodes)
    {
        LightListRenderer& entry = out.emplace_back();
        entry.renderer = node.renderer;
        entry.worldBounds = node.worldAABB;
        entry.localBounds = node.localAABB;
        entry.worldMatrix = node.worldMatrix;
        entry.transformType = node.transformType;
        entry.layer = node.renderer->GetLayer();
        // Only the low 16 bits of the packed pair are kept: 0x00020005 gives 5.
        entry.lightmapIndex = static_cast<uint16_t>(node.lightmapIndices & 0xFFFFu);
        entry.usesLightProbes = RendererUsesLightProbes(*node.renderer, hasCells, hasProbes);
    }
}

// PrepareShadowedLights asks this once to count and once to fill, so both passes must get the same
// answer or the array and its contents would disagree.
bool NeedsShadowEntry(const VisibleLight& light)
{
    return light.castsShadows && light.lightData->m_Shadows.m_Type != 0 && AreShadowsEnabled(light.type);
}

void PrepareShadowedLights(CullResults& results)
{
    CullResultsLighting& lighting = *results.lighting;
    std::vector<VisibleLight>& visible = lighting.lights.visibleLights.lights;
    int32_t count = 0;
    for (const VisibleLight& light : visible)
        count += NeedsShadowEntry(light) ? 1 : 0;
    // The array is allocated at its final size because visible lights keep raw pointers to its
    // entries; growing it later would leave those pointers dangling.
    lighting.shadowedLights.reset(count > 0 ? new ShadowedLight[static_cast<size_t>(count)] : nullptr);
    lighting.shadowedLightCount = count;
    int32_t next = 0;
    for (size_t i = 0; i < visible.size(); ++i)
    {
        if (!NeedsShadowEntry(visible[i]))
            continue;
        ShadowedLight& entry = lighting.shadowedLights[static_cast<size_t>(next++)];
        // The entry is given the light's position in the visible list, not its position among the
        // shadowed ones. With shadows on lights 1 and 4 only, entries 0 and 1 receive 1 and 4.
        PrepareShadowLightCullParameters(visible[i], static_cast<int32_t>(i), lighting.lights.shadowCullData,
                                         results.parameters.scene, entry);
        visible[i].shadowRecord = &entry;
    }
}
} // namespace

void AssignCullLighting(CullResults& results, bool cullShadowCasters)
{
    if (results.lighting == nullptr)
        return;
    CullResultsLighting& lighting = *results.lighting;
    SnapshotVisibleNodes(results, lighting.nodeRenderers);
    ScheduleRendererLightLists(lighting.nodeLightsFence, results.renderingPath, lighting.nodeRenderers,
                               lighting.lights.visibleLights, lighting.nodeLights);
    PrepareShadowedLights(results);
    // The entries and the lights' shadowRecord pointers exist even when no casters are culled.
    if (!cullShadowCasters || lighting.shadowedLightCount == 0)
        return;
    const LightmapSettings* lightmaps = GetLightmapSettings();
    const bool sceneHasLightmaps = lightmaps != nullptr && !lightmaps->m_Lightmaps.empty();
    CullShadowCastersForLights(lighting.shadowedLights.get(), lighting.shadowedLightCount, results.inputs,
                               sceneHasLightmaps);
}

void WaitForCullLighting(CullResultsLighting& lighting)
{
    CompleteJobFence(lighting.nodeLightsFence);
    for (int32_t i = 0; i < lighting.shadowedLightCount; ++i)
        lighting.shadowedLights[static_cast<size_t>(i)].fence.Complete();
}

void ResetCullLighting(CullResultsLighting& lighting)
{
    // Must come first: everything below empties or frees storage that pending jobs may still use.
    WaitForCullLighting(lighting);
    LightCullResults& lights = lighting.lights;
    lights.shadowCullData = ShadowCullData();
    lights.visibleLights.Clear();
    lights.localLightSpheres.clear();
    lighting.nodeRenderers.clear();
    // Building no lists (no lights, or no visible nodes) leaves them as they
    // are: the last cull's must not show through.
    lighting.nodeLights.entries.clear();
    lighting.nodeLights.offsets.clear();
    lighting.nodeLightsFence = JobFence();
    lighting.shadowedLights.reset();
    lighting.shadowedLightCount = 0;
}

void DestroyCullLighting(CullResultsLighting* lighting)
{
    delete lighting;
}
