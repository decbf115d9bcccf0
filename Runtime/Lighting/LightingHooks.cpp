#include "Runtime/Lighting/LightingHooks.h"

#include "Runtime/Camera/CullingHooks.h"
#include "Runtime/Lighting/CullResultsLighting.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Lighting/SceneCulling.h"

namespace
{
void UpdateReflectionProbes()
{
    if (ReflectionProbes* probes = GetReflectionProbesPtr())
        probes->Update();
}
} // namespace

void InstallLightingHooks()
{
    CullingHooks& hooks = GetCullingHooks();
    hooks.scheduleSceneCulling = &ScheduleSceneCullingJobs;
    hooks.updateReflectionProbes = &UpdateReflectionProbes;
    hooks.cullLighting = &CullCameraLighting;
    hooks.assignLighting = &AssignCullLighting;
    hooks.waitForLighting = &WaitForCullLighting;
    hooks.destroyLighting = &DestroyCullLighting;
}

void RemoveLightingHooks()
{
    GetCullingHooks() = CullingHooks();
}
