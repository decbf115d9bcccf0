#pragma once

#include "Runtime/Camera/CullingParameters.h"

class Camera;
class JobFenceCollection;
struct LightCullResults;
struct JobFence;

// The calls the cameras make into the lighting library, which sits above
// them: it fills these at start-up and clears them at shutdown. An empty hook
// skips its work (scene culling then leaves every output empty).
struct CullingHooks
{
    // Schedules the visibility tests of the non-empty lists into `outputs`;
    // the collection's fence completes once every output is final.
    void (*scheduleSceneCulling)(JobFenceCollection& fences, const JobFence& dependency,
                                 const SceneCullingParameters& parameters, const RendererCullList* lists,
                                 CullingOutput* outputs) = nullptr;
    // Once a frame, after the off-screen cameras have rendered.
    void (*updateReflectionProbes)() = nullptr;
    // The camera's lights and shadow culling data against its parameters.
    void (*cullLights)(Camera& camera, const SceneCullingParameters& parameters, LightCullResults& results) = nullptr;
};

CullingHooks& GetCullingHooks();
