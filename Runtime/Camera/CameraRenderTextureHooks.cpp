#include "Runtime/Camera/CameraRenderTextureHooks.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/Textures/RenderTexture.h"

#include <vector>

namespace
{
void DropReleasedTarget(RenderTexture& texture, RenderSurfaceBase*)
{
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return;
    // Dropping a target moves the camera between the manager's lists.
    const std::vector<int32_t> cameras = manager->GetOffscreenCameras();
    for (int32_t id : cameras)
    {
        Camera* camera = PPtr<Camera>(id).Dereference();
        if (camera == nullptr || camera->GetTargetTexture() != texture.GetInstanceID())
            continue;
        if (!texture.IsPersistent())
            ReportLogMessage("Releasing render texture that is set as Camera.targetTexture!", 0, "", 0,
                             kLogModeError, camera->GetInstanceID());
        camera->SetTargetTexture(0);
    }
}

bool BackBufferViewport(int rect[4])
{
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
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
    SetRenderTextureCameraHooks({});
}
