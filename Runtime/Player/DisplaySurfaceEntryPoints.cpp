#include "Runtime/Player/DisplaySurfaceEntryPoints.h"

#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "Runtime/Player/LowerResBlitTexture.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerState.h"

namespace
{
// The OpenGL ES device when that is the device there is.
GfxDeviceGLES* DeviceGLES()
{
    GfxDevice* device = GetRealGfxDevicePointer();
    if (device == nullptr)
        return nullptr;
    const int32_t renderer = device->GetRenderer();
    return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES3x
               ? static_cast<GfxDeviceGLES*>(device)
               : nullptr;
}
} // namespace

RenderSurfaceBase* SetupExternalRenderSurfaceGLES(RenderSurfaceBase* surface, bool isColor, uint32_t texture,
                                                  uint32_t renderbuffer, uint32_t internalFormat,
                                                  const RenderSurfaceDescription& description)
{
    GfxDeviceGLES* device = DeviceGLES();
    return device != nullptr
               ? device->SetupExternalSurface(surface, isColor, texture, renderbuffer, internalFormat, description)
               : nullptr;
}

RenderSurfaceBase* SetupDummyRenderSurface(RenderSurfaceBase* surface, bool isColor,
                                           const RenderSurfaceDescription& description)
{
    GfxDeviceGLES* device = DeviceGLES();
    return device != nullptr ? device->SetupSurfaceWithoutStorage(surface, isColor, description) : nullptr;
}

void DestroyExternalRenderSurface(RenderSurfaceBase* surface)
{
    if (GfxDeviceGLES* device = DeviceGLES())
        device->DestroyExternalSurface(surface);
}

void SetRenderSurfacesFramebufferGLES(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer)
{
    if (GfxDeviceGLES* device = DeviceGLES())
        device->RegisterSurfacesFramebuffer(color, depth, framebuffer);
}

void BindFramebufferGLES(int index, uint32_t framebuffer)
{
    if (GfxDeviceGLES* device = DeviceGLES())
    {
        device->FollowCurrentContext();
        device->GetApi().BindFramebuffer(index, framebuffer);
    }
}

void BlitToSystemSurface(RenderSurfaceBase* engineColor, RenderSurfaceBase* systemColor,
                         RenderSurfaceBase* systemDepth)
{
    // A surface without a texture (a bare renderbuffer) has nothing to draw.
    GfxDeviceGLES* device = DeviceGLES();
    if (device == nullptr || engineColor == nullptr || engineColor->textureID == 0)
        return;
    // The shell's surface tests run the device without the engine's objects:
    // they draw the surface's own texture.
    TextureID source = engineColor->textureID;
    if (LowerResBlitTexture* blit = GetLowerResBlitTexture())
    {
        blit->Attach(*engineColor);
        source = blit->GetTextureID();
    }
    device->BlitToSurfaces(source, systemColor, systemDepth);
}

bool QueryGLExtension(const char* name)
{
    GfxDeviceGLES* device = DeviceGLES();
    return device != nullptr && name != nullptr && device->GetApi().QueryExtension(name);
}

void SetMainDisplaySurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    GfxDeviceGLES* device = DeviceGLES();
    if (device == nullptr || color == nullptr || depth == nullptr)
        return;
    device->SetDisplaySurfaces(color, depth);
    if (ScreenManagerIPhone* screen = GetScreenManagerIPhone())
        screen->SetScreenSize(color->width, color->height);
}

void BeginMainDisplayFrame(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (GfxDeviceGLES* device = DeviceGLES())
        device->SetDisplaySurfaces(color, depth);
}

void EndMainDisplayFrame() {}

void PresentFrameStats()
{
    const PlayerState& state = GetPlayerState();
    if (state.shell.notifyPresent == nullptr)
        return;
    // The shell gets a copy: the next frame's present overwrites the original.
    FramePresentStatistics statistics = GetPresentedFrameStatistics();
    state.shell.notifyPresent(&statistics);
}
