#include "Runtime/Lighting/LightingHooks.h"

#include "Runtime/Camera/CullingHooks.h"
#include "Runtime/Lighting/LightCulling.h"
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
    hooks.cullLights = &CullLightsForCamera;
}

void RemoveLightingHooks()
{
    GetCullingHooks() = CullingHooks();
}
