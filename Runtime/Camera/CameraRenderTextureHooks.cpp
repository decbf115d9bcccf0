/*
 * Connects render textures to the cameras through two plain functions in a hook table; both look
 * the render manager up on each call and do without it when there is none.
 */
#include "Runtime/Camera/CameraRenderTextureHooks.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/Textures/RenderTexture.h"

namespace
{
void DropReleasedTarget(RenderTexture& texture, RenderSurfaceBase* surface)
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->OnRenderTextureReleased(surface, texture);
}

// Writes x, y, width and height. False means there is neither a rendering camera nor a screen
// manager, and the rectangle is left untouched.
bool BackBufferViewport(int rect[4])
{
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    // The current camera may merely be the last one used, so the manager must also be rendering.
    if (camera != nullptr && manager->IsRendering())
    {
        const RectInt pixels = camera->GetScreenViewportRect();
        rect[0] = pixels.x;
        rect[1] = pixels.y;
        rect[2] = pixels.width;
        rect[3] = pixels.height;
        return true;
    }
    const ScreenManager* screen = GetScreenManager();
    if (screen == nullptr)
        return false;
    rect[0] = 0;
    rect[1] = 0;
    rect[2] = screen->GetWidth();
    rect[3] = screen->GetHeight();
    return true;
}
} // namespace

void InstallRenderTextureCameraHooks()
{
    RenderTextureCameraHooks hooks;
    hooks.surfaceReleased = &DropReleasedTarget;
    hooks.backBufferViewport = &BackBufferViewport;
    SetRenderTextureCameraHooks(hooks);
}

void RemoveRenderTextureCameraHooks()
{
    // An empty table takes both functions out again.
    SetRenderTextureCameraHooks({});
}
