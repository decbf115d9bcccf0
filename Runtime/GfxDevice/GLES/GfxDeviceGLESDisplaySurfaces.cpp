// The platform's display surfaces on the device: surfaces over GL objects
// the platform owns, their framebuffers, the back buffer they form and the
// final blit of an offscreen frame onto them.

#include "Runtime/GfxDevice/GLES/BlitProgramGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <EGL/egl.h>

#include <algorithm>

namespace
{
// The cast is unchecked and the result is a reference, so the caller must pass a non-null surface
// that really is a RenderSurfaceGLES record.
RenderSurfaceGLES& AsSurfaceGLES(RenderSurfaceBase* surface)
{
    return *static_cast<RenderSurfaceGLES*>(surface);
}
} // namespace

// Compares the EGL context current on this thread with the one last followed, and switches the
// device's context state only when they differ. Before initialisation, or with no context current,
// it does nothing and keeps the last followed context.
void GfxDeviceGLES::FollowCurrentContext()
{
    const auto key = reinterpret_cast<ContextStatesGLES::Key>(eglGetCurrentContext());
    if (!m_Initialised || key == 0 || key == m_FollowedContext)
        return;
    m_FollowedContext = key;
    ApplyContextState(0);
    // What the device believes applied was applied in the other context.
    m_CurrentTargets = RenderTargetSetup{};
    InvalidateState();
}

// Prepares a storage-less record first, then clears that flag and fills in the platform's GL
// names; kSurfaceExternalObjects stays set. A null surface gets a new record, so the caller must
// keep the returned pointer.
RenderSurfaceBase* GfxDeviceGLES::SetupExternalSurface(RenderSurfaceBase* surface, bool isColor, GLuint texture,
                                                       GLuint renderbuffer, GLenum internalFormat,
                                                       const RenderSurfaceDescription& description)
{
    surface = SetupSurfaceWithoutStorage(surface, isColor, description);
    RenderSurfaceGLES& record = AsSurfaceGLES(surface);
    record.flags &= ~kSurfaceNoStorage;
    // Texture 0 leaves the id at 0, so only the renderbuffer is then recorded. The id was reset
    // just above, so a non-zero texture gets a new id even when the record is reused.
    if (texture != 0)
        record.textureID = RegisterExternalTexture(&record, texture);
    record.renderbuffer = renderbuffer;
    const int row = m_Api.GetTables().RowOfInternalFormat(internalFormat);
    // A negative row becomes row 0, so formatRow is never below the start of the table.
    record.formatRow = std::max(row, 0);
    return surface;
}

// An id the surface already has is kept and pointed at the new GL texture. The id is returned but
// not written into the surface; that is left to the caller.
TextureID GfxDeviceGLES::RegisterExternalTexture(RenderSurfaceBase* surface, GLuint glTexture)
{
    TextureID id = surface != nullptr ? surface->textureID : 0;
    if (id == 0)
        id = CreateTextureID();
    RegisterNativeTexture(id, glTexture, 2);
    return id;
}

RenderSurfaceBase* GfxDeviceGLES::SetupSurfaceWithoutStorage(RenderSurfaceBase* surface, bool isColor,
                                                             const RenderSurfaceDescription& description)
{
    if (surface == nullptr)
        surface = AllocRenderSurface(isColor);
    else
        // The record's framebuffers and texture id go; the GL objects stay with the platform.
        DestroyRenderSurfacePlatform(surface);
    RenderSurfaceGLES& record = AsSurfaceGLES(surface);
    record.width = description.width;
    record.height = description.height;
    record.volumeDepth = std::max(description.depth, 1);
    // The inner max keeps the upper bound at 1 or more, as std::clamp needs. With maxSamples 4, a
    // request for 8 gives 4 and a request for 0 gives 1.
    record.samples = std::clamp(description.samples, 1, std::max(m_Caps.gles.maxSamples, 1));
    record.dim = 2;
    // While this flag is set and the surface is colour target 0, SetBlendState turns colour writes
    // off.
    record.flags = kSurfaceNoStorage | kSurfaceExternalObjects;
    record.colorSurface = isColor ? 1 : 0;
    record.backBuffer = 0;
    record.textureID = 0;
    record.renderbuffer = 0;
    record.stencilRenderbuffer = 0;
    record.formatRow = 0;
    return surface;
}

void GfxDeviceGLES::DestroyExternalSurface(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    DestroyRenderSurfacePlatform(surface);
    DeallocRenderSurface(surface);
}

// Framebuffer objects are not shared between GL contexts, so the current context is followed
// before the name is filed under this colour and depth pair.
void GfxDeviceGLES::RegisterSurfacesFramebuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth,
                                                GLuint framebuffer)
{
    if (!m_Initialised)
        return;
    FollowCurrentContext();
    Framebuffers().RegisterExternalFramebuffer(MakeRenderTargetSetup(color, depth), framebuffer);
}

void GfxDeviceGLES::BlitToSurfaces(TextureID source, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (!m_Initialised || source == 0 || color == nullptr)
        return;
    FollowCurrentContext();
    FramebufferCacheGLES& framebuffers = Framebuffers();
    BlitProgramGLES& blit = framebuffers.GetBlitProgram();
    // Leaving here is harmless to the caller's state: nothing has been saved or changed yet.
    if (!BuildBlitProgram(m_Api, *this, blit, 0, false))
        return;
    const RenderTargetSetup previousTargets = m_CurrentTargets;
    int previousViewport[4];
    std::copy_n(m_Viewport, 4, previousViewport);
    const bool scissored = m_ScissorEnabled;
    const BlendStateGLES* blend = m_CurrentBlend;
    const DepthStateGLES* depthState = m_CurrentDepth;
    const StencilStateGLES* stencil = m_CurrentStencil;
    const int stencilRef = m_CurrentStencilRef;
    // The requested record is saved, not the applied one, because ApplyRasterState adds the user
    // bias again on restore. With a record bias of 1 and a user bias of 2, restoring the applied 3
    // would end at 5.
    const RasterStateGLES* raster = m_RequestedRaster;

    // The blit's viewport spans the whole colour surface, so its old contents need not be loaded.
    color->loadAction = kLoadActionDontCare;
    if (depth != nullptr)
        depth->loadAction = kLoadActionDontCare;
    SetRenderTargets(MakeRenderTargetSetup(1, &color, depth, 0, -1, 0));
    const int whole[4] = {0, 0, color->width, color->height};
    SetViewport(whole);
    DisableScissor();
    ApplyPendingTargets();
    Framebuffers().BindCurrent(FramebufferCacheGLES::kActiveSetup);
    // The unit's record agrees with what the blit binds.
    m_TextureUnits->SetDeviceTexture(0, GetGLTexture(source), 2, DeviceTextureUnitsGLES::kNoSamplerState);
    BlitTexture(m_Api, *this, blit, source);
    m_Api.vertexInputDirty = true;

    if (blend != nullptr)
        SetBlendState(reinterpret_cast<const DeviceBlendState*>(blend));
    if (depthState != nullptr)
        SetDepthState(reinterpret_cast<const DeviceDepthState*>(depthState));
    if (stencil != nullptr)
        SetStencilState(reinterpret_cast<const DeviceStencilState*>(stencil), stencilRef);
    if (raster != nullptr)
        SetRasterState(reinterpret_cast<const DeviceRasterState*>(raster));
    // An empty previous setup is not restored; the blit's surfaces then remain the targets.
    if (previousTargets.colorCount > 0 || previousTargets.depth != nullptr)
        SetRenderTargets(previousTargets);
    SetViewport(previousViewport);
    // DisableScissor leaves m_Scissor untouched, so passing it back switches the test on again
    // with the stored rectangle.
    if (scissored)
        SetScissorRect(m_Scissor);
}

// Both surfaces are required: with either one null, the back buffer and the current targets stay
// as they are.
void GfxDeviceGLES::SetDisplaySurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (!m_Initialised || color == nullptr || depth == nullptr)
        return;
    FollowCurrentContext();
    SetBackBufferColorDepthSurface(color, depth);
    RenderSurfaceBase* backColor = GetBackBufferColorSurface();
    SetRenderTargets(MakeRenderTargetSetup(1, &backColor, GetBackBufferDepthSurface(), 0, -1, 0));
}
