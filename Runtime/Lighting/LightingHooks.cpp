/*
 * Connects the camera code to the lighting library through a table of function pointers, so that
 * culling, skybox, shadow cache and fog work can be called without naming lighting types directly.
 * Small adapters in the unnamed namespace look up the current manager or settings at call time and
 * cope with their absence; other hooks point straight at library functions. Installing fills the
 * shared table, the flare fog source and the shadow services, and removing undoes all three.
 */
#include "Runtime/Lighting/LightingHooks.h"

#include "Runtime/Camera/CullingHooks.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Lighting/CullResultsLighting.h"
#include "Runtime/Lighting/CullingGroupUpdate.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/SceneCulling.h"
#include "Runtime/Lighting/Skybox.h"
#include "Runtime/Lighting/ShadowMapCache.h"
#include "Runtime/Lighting/Shadows/LightingShadowServices.h"
#include "Runtime/Shaders/Material.h"

namespace
{
void UpdateReflectionProbes()
{
    if (ReflectionProbes* probes = GetReflectionProbesPtr())
        probes->Update();
}

// A light gets an entry only while the settings let its type cast shadows.
bool HasShadowedDirectionalLight(const CullResultsLighting& lighting)
{
    for (int32_t i = 0; i < lighting.shadowedLightCount; ++i)
    {
        // Entries may have no light, so the pointer is checked before the type.
        const SharedLightData* light = lighting.shadowedLights[static_cast<size_t>(i)].light;
        if (light != nullptr && light->m_Type == kLightDirectional)
            return true;
    }
    return false;
}

Material* FindSkyboxMaterial()
{
    const RenderSettings* settings = GetRenderSettings();
    // The result is null both without render settings and when the material reference doesn't
    // resolve.
    return settings != nullptr ? settings->m_SkyboxMaterial.Dereference() : nullptr;
}

void ReleaseLightCommandBufferTemporaries(const CullResultsLighting& lighting)
{
    for (int32_t i = 0; i < lighting.shadowedLightCount; ++i)
        if (const SharedLightData* light = lighting.shadowedLights[static_cast<size_t>(i)].light)
            light->m_CommandBuffers.ReleaseAllTemporaries();
}
ShadowMapCache* CreateShadowMapCache()
{
    // Ownership passes to the caller, who must hand the cache back through the destroy hook below
    // so that new and delete stay paired in this library.
    return new ShadowMapCache();
}

void DestroyShadowMapCache(ShadowMapCache* cache)
{
    delete cache;
}

void ClearShadowMapCache(ShadowMapCache& cache)
{
    cache.Clear();
}

void UpdateCameraCullingGroups(const SceneCullingParameters& parameters, int32_t cameraInstanceID)
{
    CullingGroupList* groups = GetCullingGroupsPtr();
    // Without a culling group list there is nothing to update and no event reaches script.
    if (groups == nullptr)
        return;
    const CullingGroupView view{cameraInstanceID, parameters.cullingPlanes, parameters.cullingPlaneCount};
    UpdateCullingGroups(*groups, view, &SendCullingGroupEventsToScript);
}

float FlareFogFactor(float distance)
{
    const RenderSettings* settings = GetRenderSettings();
    // The factor is 0 while no render settings exist.
    return settings != nullptr ? settings->CalcFogFactor(distance) : 0.0f;
}
} // namespace

void InstallLightingHooks()
{
    CullingHooks& hooks = GetCullingHooks();
    hooks.scheduleSceneCulling = &ScheduleSceneCullingJobs;
    hooks.updateReflectionProbes = &UpdateReflectionProbes;
    hooks.updateCullingGroups = &UpdateCameraCullingGroups;
    hooks.cullLighting = &CullCameraLighting;
    hooks.assignLighting = &AssignCullLighting;
    hooks.waitForLighting = &WaitForCullLighting;
    hooks.destroyLighting = &DestroyCullLighting;
    hooks.resetLighting = &ResetCullLighting;
    hooks.releaseLightCommandBufferTemporaries = &ReleaseLightCommandBufferTemporaries;
    hooks.findSkyboxMaterial = &FindSkyboxMaterial;
    // The lambda captures nothing, so it converts to a plain function pointer.
    hooks.drawSkybox = [](Material& material, Camera& camera) { DrawSkybox(material, camera); };
    hooks.hasShadowedDirectionalLight = &HasShadowedDirectionalLight;
    hooks.createShadowMapCache = &CreateShadowMapCache;
    hooks.destroyShadowMapCache = &DestroyShadowMapCache;
    hooks.clearShadowMapCache = &ClearShadowMapCache;
    SetFlareFogFactorSource(&FlareFogFactor);
    InstallShadowServices();
}

void RemoveLightingHooks()
{
    ReleaseSkyboxBuffers();
    SetFlareFogFactorSource(nullptr);
    RemoveShadowServices();
    // Assigning a fresh table resets every hook at once, including any that were set elsewhere.
    GetCullingHooks() = CullingHooks();
}
