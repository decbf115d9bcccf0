/*
 * Bridges grab passes to the render manager and the temporary texture pool through a table of
 * three functions. Each function looks up its manager or pool anew on every call, so the table
 * holds no pointer that could outlive them.
 */
#include "Runtime/Camera/GrabPassCameraServices.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingMath.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/Shaders/Shaderform/GrabPass.h"

namespace
{
// False means that no camera is rendering, and `out` is then untouched.
bool DescribeCurrentCamera(GrabPassCamera& out)
{
    const RenderManager* manager = GetRenderManagerPtr();
    const Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return false;
    const Rectf pixels = camera->GetPixelRect();
    out.pixelWidth = pixels.width;
    out.pixelHeight = pixels.height;
    // The device takes viewport rectangles as they are, so nothing adjusts it.
    const RectInt render = RectfToRectInt(camera->GetRenderTargetViewport());
    // Order is x, y, width, height, in whole pixels, while pixelWidth and pixelHeight above keep
    // the camera's own unrounded values.
    out.renderRect[0] = render.x;
    out.renderRect[1] = render.y;
    out.renderRect[2] = render.width;
    out.renderRect[3] = render.height;
    out.hdr = camera->GetUsesHDR();
    return true;
}

RenderTexture* GetTemporary(int width, int height, int depthFormat, int colorFormat, uint32_t flags,
                            int readWriteMode, int antiAliasing)
{
    // Without a pool the caller gets null, so a grab pass has to handle having no texture.
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    return pool != nullptr ? pool->GetTempBuffer(width, height, depthFormat, colorFormat, flags,
                                                 readWriteMode, antiAliasing)
                           : nullptr;
}

void ReleaseTemporary(RenderTexture* texture)
{
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->ReleaseTempBuffer(texture);
}
} // namespace

void InstallGrabPassCameraServices()
{
    GrabPassCameraServices services;
    services.describeCurrentCamera = &DescribeCurrentCamera;
    services.getTemporary = &GetTemporary;
    services.releaseTemporary = &ReleaseTemporary;
    SetGrabPassCameraServices(services);
}

void RemoveGrabPassCameraServices()
{
    // Swaps the whole table for an empty one, so the functions above are no longer reached through
    // it.
    SetGrabPassCameraServices({});
}
