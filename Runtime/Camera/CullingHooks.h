#pragma once

#include "Runtime/Camera/CullingParameters.h"

class Camera;
class JobFenceCollection;
class Material;
class ShadowMapCache;
struct CullResults;
struct CullResultsLighting;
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
    // The script culling groups following this camera, inside the cull's
    // callback window (their events may disable or destroy renderers).
    void (*updateCullingGroups)(const SceneCullingParameters& parameters, int32_t cameraInstanceID) = nullptr;
    // Once a frame, after the off-screen cameras have rendered.
    void (*updateReflectionProbes)() = nullptr;
    // The light half of a cull (results.lighting, made here or taken from
    // the results' kept one): the camera's visible lights and shadow culling
    // record against results.parameters.
    void (*cullLighting)(Camera& camera, CullResults& results) = nullptr;
    // Once the visible nodes are final: each node's lights and, when asked,
    // the shadowed lights' casters; waitForLighting joins that work.
    void (*assignLighting)(CullResults& results, bool cullShadowCasters) = nullptr;
    void (*waitForLighting)(CullResultsLighting& lighting) = nullptr;
    void (*destroyLighting)(CullResultsLighting* lighting) = nullptr;
    // Empties a light half (joining its work and letting its lights go) but
    // keeps its storage, for the next cull of reused results to fill.
    void (*resetLighting)(CullResultsLighting& lighting) = nullptr;
    // After the camera has rendered: the shadowed lights' command buffers
    // give back the temporaries they took.
    void (*releaseLightCommandBufferTemporaries)(const CullResultsLighting& lighting) = nullptr;
    // Whether a directional light casts shadows into the camera's view.
    bool (*hasShadowedDirectionalLight)(const CullResultsLighting& lighting) = nullptr;
    // The render settings' skybox material, or null; and the skybox drawn
    // with it for the camera, which the sky's own code installs once it exists.
    Material* (*findSkyboxMaterial)() = nullptr;
    void (*drawSkybox)(Material& material, Camera& camera) = nullptr;
    // After a camera has drawn (when enabled or rendered on demand): the
    // realtime GI manager's update for it. The GI module installs it when
    // its manager exists.
    void (*updateRealtimeGIForCamera)(Camera& camera) = nullptr;
    // The camera's own cache of shadow maps, which its loops read and fill:
    // made on the camera's first render, cleared after each render unless
    // the camera renders in stereo, destroyed with the camera. The shadow
    // code installs the three together; without them a camera has none.
    ShadowMapCache* (*createShadowMapCache)() = nullptr;
    void (*clearShadowMapCache)(ShadowMapCache& cache) = nullptr;
    void (*destroyShadowMapCache)(ShadowMapCache* cache) = nullptr;
};

CullingHooks& GetCullingHooks();
