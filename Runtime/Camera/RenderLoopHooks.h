#pragma once

#include <cstdint>

class Camera;
class RenderLoop;
class RenderTexture;
class ShadowMapCache;
struct CullResults;

// The camera's calls into the render loops, which sit above it: the loops'
// library fills these when it is installed. An empty hook skips its step.
struct RenderLoopHooks
{
    // The camera's loop context, made with the camera and deleted with it.
    RenderLoop* (*createRenderLoop)(Camera& camera) = nullptr;
    void (*deleteRenderLoop)(RenderLoop* loop) = nullptr;
    // Draws the culled scene along the rendering path.
    void (*render)(RenderLoop& loop, int32_t renderingPath, CullResults& results, ShadowMapCache* shadowMaps,
                   bool queuedRenderablesOff) = nullptr;
    // One stage of the camera's image filters (opaque stage, or the final one).
    void (*renderImageFilterStage)(RenderLoop& loop, RenderTexture* target, bool opaqueStage) = nullptr;
    // Returns the loop's temporary textures to the pool.
    void (*releaseTemporaries)(RenderLoop& loop) = nullptr;
};

RenderLoopHooks& GetRenderLoopHooks();
