/*
 * Carries the shell's display surface requests to whichever graphics device is running, OpenGL ES
 * or Metal. Each call looks the device up again and does nothing, or returns null or false, when
 * there is none of the kind it needs. Surfaces are created or reset first, then made the display's
 * surfaces by RecreateDisplaySurface; a frame opens with BeginFrameRendering and, on Metal, closes
 * with CommitFrameMetal. DetachCamerasFromDisplay takes cameras off surfaces that they target
 * directly.
 */
#include "Runtime/Player/DisplaySurfaceEntryPoints.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "Runtime/Player/LowerResBlitTexture.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerState.h"
#include "platform/metal/CommandBuffer.h"

#include <vector>

namespace
{
// The OpenGL ES device when that is the device there is.
GfxDeviceGLES* DeviceGLES()
{
    GfxDevice* device = GetRealGfxDevicePointer();
    if (device == nullptr)
        return nullptr;
    // The renderer code is what makes the downcast valid. A device has one code, so DeviceGLES and
    // DeviceMetal never both succeed for the same device.
    const int32_t renderer = device->GetRenderer();
    return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES3x
               ? static_cast<GfxDeviceGLES*>(device)
               : nullptr;
}

// The Metal device when that is the device there is.
GfxDeviceMetal* DeviceMetal()
{
    GfxDevice* device = GetRealGfxDevicePointer();
    return device != nullptr && device->GetRenderer() == kGfxRendererMetal ? static_cast<GfxDeviceMetal*>(device)
                                                                           : nullptr;
}

RenderSurfaceMetal* AsMetal(RenderSurfaceBase* surface)
{
    // Unchecked: valid only for surfaces made by the Metal device, so callers use it only after
    // DeviceMetal has answered. Null stays null, which lets a caller ask for a new surface.
    return static_cast<RenderSurfaceMetal*>(surface);
}

// The shell's surfaces all stand for a display.
MetalSurfaceDescription MetalDescription(const RenderSurfaceDescription& description)
{
    return {description.width, description.height, description.depth, description.samples, 1};
}

// Compares the surfaces themselves with the camera's own target buffers. A null argument matches
// nothing, even when the camera has no depth buffer.
bool TargetsEither(const Camera& camera, const RenderSurfaceBase* color, const RenderSurfaceBase* depth)
{
    if (depth != nullptr && camera.GetTargetDepthBuffer() == depth)
        return true;
    for (int i = 0; i < camera.GetTargetColorBufferCount(); ++i)
        if (color != nullptr && camera.GetTargetColorBuffer(i) == color)
            return true;
    return false;
}

RenderTargetSetup DisplayTargets(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    // Without a colour surface the colour count is 0, and the setup then describes the depth
    // surface alone.
    return MakeRenderTargetSetup(color != nullptr ? 1 : 0, &color, depth, 0, -1, 0);
}
} // namespace

// OpenGL ES only; on Metal the result is null, and the shell's textures come in through the two
// MTL functions instead.
RenderSurfaceBase* CreateRenderSurfaceGLES(RenderSurfaceBase* surface, bool isColor, uint32_t texture,
                                                  uint32_t renderbuffer, uint32_t internalFormat,
                                                  const RenderSurfaceDescription& description)
{
    GfxDeviceGLES* device = DeviceGLES();
    return device != nullptr
               ? device->SetupExternalSurface(surface, isColor, texture, renderbuffer, internalFormat, description)
               : nullptr;
}

// Sets up a surface with a size and format but no storage of its own, on either device. Unlike the
// other setup functions here, it needs no texture or renderbuffer from the shell.
RenderSurfaceBase* ResetRenderSurface(RenderSurfaceBase* surface, bool isColor,
                                           const RenderSurfaceDescription& description)
{
    if (GfxDeviceMetal* metal = DeviceMetal())
        return metal->Surfaces().SetupDummySurface(AsMetal(surface), isColor, MetalDescription(description));
    GfxDeviceGLES* device = DeviceGLES();
    return device != nullptr ? device->SetupSurfaceWithoutStorage(surface, isColor, description) : nullptr;
}

void DestroyRenderSurface(RenderSurfaceBase* surface)
{
    // The surface has to go back to the kind of device that made it; without a device the call
    // leaves it alone.
    if (GfxDeviceMetal* metal = DeviceMetal())
        metal->DestroyExternalSurface(surface);
    else if (GfxDeviceGLES* device = DeviceGLES())
        device->DestroyExternalSurface(surface);
}

void SetRenderSurfacesFramebufferGLES(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer)
{
    if (GfxDeviceGLES* device = DeviceGLES())
        device->RegisterSurfacesFramebuffer(color, depth, framebuffer);
}

void BindDefaultFramebufferGLES(int index, uint32_t framebuffer)
{
    if (GfxDeviceGLES* device = DeviceGLES())
    {
        // Framebuffer bindings belong to the current OpenGL ES context, so the device follows that
        // context before it binds.
        device->FollowCurrentContext();
        device->GetApi().BindFramebuffer(index, framebuffer);
    }
}

void BlitToSystemSurface(RenderSurfaceBase* engineColor, RenderSurfaceBase* systemColor,
                         RenderSurfaceBase* systemDepth)
{
    // A surface without a texture (a bare renderbuffer) has nothing to draw.
    GfxDeviceGLES* device = DeviceGLES();
    GfxDeviceMetal* metal = DeviceMetal();
    if ((device == nullptr && metal == nullptr) || engineColor == nullptr || engineColor->textureID == 0)
        return;
    // The shell's surface tests run the device without the engine's objects:
    // they draw the surface's own texture.
    TextureID source = engineColor->textureID;
    // Once the engine's objects exist, the surface is drawn through a texture object that stands
    // for it, and that object's ID replaces the surface's own.
    if (LowerResBlitTexture* blit = GetLowerResBlitTexture())
    {
        // Attaching precedes reading the ID, so the ID is that of the object already pointing at
        // this surface.
        blit->Attach(*engineColor);
        source = blit->GetTextureID();
    }
    // The early return guarantees that one of the two devices exists, so the other branch can use
    // the OpenGL ES device unchecked. Only that branch passes on the system depth surface.
    if (metal != nullptr)
        metal->BlitToSystemSurface(source, *engineColor, systemColor);
    else
        device->BlitToSurfaces(source, systemColor, systemDepth);
}

bool HasGLExtension(const char* name)
{
    GfxDeviceGLES* device = DeviceGLES();
    // Extensions are a matter of OpenGL ES alone, so the answer on Metal is false for every name.
    return device != nullptr && name != nullptr && device->GetApi().QueryExtension(name);
}

void RecreateDisplaySurface(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (GfxDeviceMetal* metal = DeviceMetal())
    {
        // Metal can do without a depth surface here, while the OpenGL ES path below requires both.
        if (color == nullptr)
            return;
        // The back buffers are replaced before targets are selected from the same pair, so the
        // device already knows them as its display surfaces.
        metal->SetBackBuffers(color, depth);
        // The colour surface decides the screen size: one of 1136 by 640 makes the screen manager
        // report exactly that.
        if (ScreenManagerIPhone* screen = GetScreenManagerIPhone())
            screen->SetScreenSize(color->width, color->height);
        metal->SelectTargets(DisplayTargets(color, depth));
        return;
    }
    GfxDeviceGLES* device = DeviceGLES();
    if (device == nullptr || color == nullptr || depth == nullptr)
        return;
    // Here the display surfaces are only registered; selecting them as targets is left to
    // SetDisplayRenderTargets.
    device->SetDisplaySurfaces(color, depth);
    if (ScreenManagerIPhone* screen = GetScreenManagerIPhone())
        screen->SetScreenSize(color->width, color->height);
}

// On Metal this opens the frame with the given surfaces. OpenGL ES has no such step, so there it
// only names the surfaces to display.
void BeginFrameRendering(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (GfxDeviceMetal* metal = DeviceMetal())
        metal->StartFrame(color, depth);
    else if (GfxDeviceGLES* device = DeviceGLES())
        device->SetDisplaySurfaces(color, depth);
}

void CommitFrameMetal()
{
    GfxDeviceMetal* metal = DeviceMetal();
    if (metal == nullptr)
        return;
    // Ending the frame may yield no command buffer, and then nothing is committed. The shared
    // pointer keeps the buffer alive through the commit.
    if (std::shared_ptr<metalkit::CommandBuffer> buffer = metal->EndFrameCommandBuffer())
        buffer->commit();
}

// The pointer is lent, not owned by the caller; null on another device or without one.
metalkit::CommandBuffer* MetalCurrentCommandBuffer()
{
    GfxDeviceMetal* metal = DeviceMetal();
    return metal != nullptr ? metal->CurrentCommandBuffer() : nullptr;
}

void SetDisplayRenderTargets(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    // Both devices get the same setup, built by DisplayTargets, so a null colour surface means
    // depth only on either.
    if (GfxDeviceMetal* metal = DeviceMetal())
        metal->SelectTargets(DisplayTargets(color, depth));
    else if (GfxDeviceGLES* device = DeviceGLES())
        device->SetRenderTargets(DisplayTargets(color, depth));
}

void PresentFrameStats()
{
    const PlayerState& state = GetPlayerState();
    if (state.shell.notifyPresent == nullptr)
        return;
    // The shell gets a copy: the next frame's present overwrites the original.
    FramePresentStatistics statistics = GetPresentedFrameStatistics();
    // The pointer is to a local copy and is valid only during the callback; a shell that needs the
    // numbers later must copy them.
    state.shell.notifyPresent(&statistics);
}

// Takes its share of both textures by value and moves it on to the surface setup. Without a Metal
// device those shares are simply released on return.
RenderSurfaceBase* SetupExternalColorSurfaceMTL(RenderSurfaceBase* surface, std::shared_ptr<metalkit::Texture> texture,
                                                std::shared_ptr<metalkit::Texture> resolveTexture,
                                                const RenderSurfaceDescription& description)
{
    GfxDeviceMetal* metal = DeviceMetal();
    return metal != nullptr ? metal->Surfaces().SetupExternalColorSurface(AsMetal(surface), std::move(texture),
                                                                           std::move(resolveTexture),
                                                                           MetalDescription(description))
                            : nullptr;
}

// Depth and stencil arrive as separate textures; their ownership passes on just as in the colour
// function.
RenderSurfaceBase* SetupExternalDepthSurfaceMTL(RenderSurfaceBase* surface, std::shared_ptr<metalkit::Texture> depthTexture,
                                                std::shared_ptr<metalkit::Texture> stencilTexture,
                                                const RenderSurfaceDescription& description)
{
    GfxDeviceMetal* metal = DeviceMetal();
    return metal != nullptr ? metal->Surfaces().SetupExternalDepthSurface(AsMetal(surface), std::move(depthTexture),
                                                                           std::move(stencilTexture),
                                                                           MetalDescription(description))
                            : nullptr;
}

void DetachCamerasFromDisplay(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    RenderManager* manager = GetRenderManagerPtr();
    // Two null surfaces could match no camera, so the walk is skipped.
    if (manager == nullptr || (color == nullptr && depth == nullptr))
        return;
    // A camera losing its target moves between the lists: walk a copy.
    std::vector<int32_t> cameras = manager->GetOffscreenCameras();
    cameras.insert(cameras.end(), manager->GetOnscreenCameras().begin(), manager->GetOnscreenCameras().end());
    // The ID is resolved at the camera's turn, which passes over cameras already gone. Matching
    // either surface is enough, so a camera that shares only the depth surface is detached too.
    for (int32_t id : cameras)
        if (Camera* camera = PPtr<Camera>(id).Dereference(); camera != nullptr && TargetsEither(*camera, color, depth))
            camera->SetTargetTexture(0);
}
