/*
 * Connects the camera code to the render loops through a table of function pointers filled once at
 * start-up. The adapters forward to RenderLoop, and the two that draw also pass it the global
 * shader state. Installation then sets up command-buffer execution and the depth pass hooks.
 */
#include "Runtime/Camera/RenderLoops/RenderLoopInstall.h"

#include "Runtime/Camera/RenderLoopHooks.h"
#include "Runtime/Camera/RenderLoops/CameraLoopSteps.h"
#include "Runtime/Camera/RenderLoops/CommandBufferExecution.h"
#include "Runtime/Camera/RenderLoops/DepthPass.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Shaders/GlobalShaderState.h"

#include <memory>

namespace
{
RenderLoop* CreateRenderLoop(Camera& camera)
{
    return new RenderLoop(std::make_unique<CameraLoopSteps>(camera));
}

void DeleteRenderLoop(RenderLoop* loop)
{
    // Not a plain delete: the camera can be destroyed by something its loop called, and freeing
    // the loop then would leave the running frames on a dead object.
    RenderLoop::GiveUp(loop);
}

void Render(RenderLoop& loop, int32_t renderingPath, CullResults& results, ShadowMapCache* shadowMaps,
            bool queuedRenderablesOff)
{
    loop.Render(renderingPath, results, shadowMaps, queuedRenderablesOff, GetGlobalShaderState());
}

void RenderImageFilterStage(RenderLoop& loop, RenderTexture* target, bool opaqueStage)
{
    loop.RenderImageFilterStage(target, opaqueStage, GetGlobalShaderState());
}

void ReleaseTemporaries(RenderLoop& loop)
{
    loop.ReleaseTemporaries();
}
} // namespace

void InstallRenderLoopHooks()
{
    RenderLoopHooks& hooks = GetRenderLoopHooks();
    hooks.createRenderLoop = &CreateRenderLoop;
    hooks.deleteRenderLoop = &DeleteRenderLoop;
    hooks.render = &Render;
    hooks.renderImageFilterStage = &RenderImageFilterStage;
    hooks.releaseTemporaries = &ReleaseTemporaries;
    InstallCommandBufferExecution();
    InstallDepthPassHooks();
}
