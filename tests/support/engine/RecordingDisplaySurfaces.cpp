// The recording engine's display-surface entry points (Runtime/Player/
// DisplaySurfaceEntryPoints.h): without a graphics device nothing is drawn,
// so surfaces are bare records and only framebuffer binding reaches GL, as
// the shell's surface code needs it. Nothing here goes into the call trace:
// these calls come every frame and would drown it. The main display's
// surfaces are kept as sizes in the knobs. A surface without
// storage is flagged as the device flags it.
#include "Runtime/GfxDevice/GLES/FramebufferCacheGLES.h"
#include "Runtime/Player/DisplaySurfaceEntryPoints.h"
#include "tests/support/engine/RecordingEngine.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace
{
RenderSurfaceBase* Describe(RenderSurfaceBase* surface, bool isColor, TextureID texture,
                            const RenderSurfaceDescription& description)
{
    if (surface == nullptr)
        surface = new RenderSurfaceBase{};
    *surface = RenderSurfaceBase{};
    surface->textureID = texture;
    surface->width = description.width;
    surface->height = description.height;
    surface->volumeDepth = std::max(description.depth, 1);
    surface->samples = std::max(description.samples, 1);
    surface->dim = 2;
    surface->colorSurface = isColor ? 1 : 0;
    return surface;
}
} // namespace

RenderSurfaceBase* CreateRenderSurfaceGLES(RenderSurfaceBase* surface, bool isColor, uint32_t texture,
                                                  uint32_t, uint32_t,
                                                  const RenderSurfaceDescription& description)
{
    return Describe(surface, isColor, static_cast<TextureID>(texture), description);
}

RenderSurfaceBase* ResetRenderSurface(RenderSurfaceBase* surface, bool isColor,
                                           const RenderSurfaceDescription& description)
{
    surface = Describe(surface, isColor, 0, description);
    surface->flags |= kSurfaceNoStorage;
    return surface;
}

void DestroyRenderSurface(RenderSurfaceBase* surface)
{
    delete surface;
}

void SetRenderSurfacesFramebufferGLES(RenderSurfaceBase*, RenderSurfaceBase*, uint32_t) {}

void BindDefaultFramebufferGLES(int index, uint32_t framebuffer)
{
    glBindFramebuffer(index == 0 ? GL_DRAW_FRAMEBUFFER : GL_READ_FRAMEBUFFER, framebuffer);
}

void BlitToSystemSurface(RenderSurfaceBase*, RenderSurfaceBase*, RenderSurfaceBase*) {}

bool HasGLExtension(const char* name)
{
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return name != nullptr && extensions != nullptr && std::strstr(extensions, name) != nullptr;
}

void RecreateDisplaySurface(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (color != nullptr && depth != nullptr)
        recording_engine::GetKnobs().mainDisplaySurfaceSizes.emplace_back(color->width, color->height);
}

void BeginFrameRendering(RenderSurfaceBase*, RenderSurfaceBase*) {}

void CommitFrameMetal() {}

metalkit::CommandBuffer* MetalCurrentCommandBuffer()
{
    return nullptr;
}

void SetDisplayRenderTargets(RenderSurfaceBase*, RenderSurfaceBase*) {}

bool IsScreenshotPending()
{
    return false;
}

void CaptureScreenshotNow() {}
