// The recording engine's display-surface entry points (Runtime/Player/
// DisplaySurfaceEntryPoints.h): without a graphics device nothing is drawn,
// so surfaces are bare records and only framebuffer binding reaches GL, as
// the shell's surface code needs it. Nothing here goes into the call trace:
// these calls come every frame and would drown it. The main display's
// surfaces are kept as sizes in the knobs. A surface without
// storage is flagged as the device flags it. Metal surfaces remember the
// textures they wrap (MetalTexturesOf); detaches, render-target changes,
// blits and screenshots go to the knobs.
#include "Runtime/GfxDevice/GLES/FramebufferCacheGLES.h"
#include "Runtime/Player/DisplaySurfaceEntryPoints.h"
#include "tests/support/engine/RecordingEngine.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace
{
// Keyed by surface address; an entry exists just for surfaces that went through one of the two
// Metal setup functions and have not been destroyed since. Surfaces without an entry read back as
// empty through MetalTexturesOf.
std::map<const RenderSurfaceBase*, recording_engine::MetalSurfaceTextures>& MetalTextures()
{
    static std::map<const RenderSurfaceBase*, recording_engine::MetalSurfaceTextures> textures;
    return textures;
}

// Fills a surface from its description, allocating one when `surface` is null and otherwise
// reusing the caller's object so its address stays the same. The whole record is reset first, so
// flags and sizes from an earlier use don't survive and callers must add their own flags
// afterwards. A null result is not possible: a failed `new` throws.
RenderSurfaceBase* Describe(RenderSurfaceBase* surface, bool isColor, TextureID texture,
                            const RenderSurfaceDescription& description)
{
    if (surface == nullptr)
        surface = new RenderSurfaceBase{};
    *surface = RenderSurfaceBase{};
    surface->textureID = texture;
    surface->width = description.width;
    surface->height = description.height;
    // Depth and sample counts have a floor of one: a description with samples 0 gives a surface
    // with samples 1, while samples 4 stays 4.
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
    // Must follow Describe, which clears the flags along with the rest of the record.
    surface->flags |= kSurfaceNoStorage;
    return surface;
}

void DestroyRenderSurface(RenderSurfaceBase* surface)
{
    // The entry goes before the memory does: the map would otherwise keep the textures alive, and
    // a later surface allocated at the same address would appear to wrap them. Erasing a surface
    // without an entry does nothing, and so does deleting null.
    MetalTextures().erase(surface);
    delete surface;
}

RenderSurfaceBase* SetupExternalColorSurfaceMTL(RenderSurfaceBase* surface, std::shared_ptr<metalkit::Texture> texture,
                                                std::shared_ptr<metalkit::Texture> resolveTexture,
                                                const RenderSurfaceDescription& description)
{
    surface = Describe(surface, true, 0, description);
    // Stored under the pointer Describe returned, since a null argument has no address until then.
    // Assigning replaces the pair from an earlier setup of the same surface and drops its
    // references.
    MetalTextures()[surface] = {std::move(texture), std::move(resolveTexture)};
    return surface;
}

RenderSurfaceBase* SetupExternalDepthSurfaceMTL(RenderSurfaceBase* surface, std::shared_ptr<metalkit::Texture> depthTexture,
                                                std::shared_ptr<metalkit::Texture> stencilTexture,
                                                const RenderSurfaceDescription& description)
{
    surface = Describe(surface, false, 0, description);
    MetalTextures()[surface] = {std::move(depthTexture), std::move(stencilTexture)};
    return surface;
}

void DetachCamerasFromDisplay(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    recording_engine::GetKnobs().camerasDetachedFromDisplay.emplace_back(color, depth);
}

void SetDisplayRenderTargets(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    recording_engine::GetKnobs().displayRenderTargets.emplace_back(color, depth);
}

metalkit::CommandBuffer* MetalCurrentCommandBuffer()
{
    return recording_engine::GetKnobs().metalCommandBuffer;
}

// Looks up with find, not operator[], so asking about a surface that wraps nothing doesn't add an
// entry. The returned copy shares ownership, so the textures stay alive for the caller even if the
// surface is destroyed meanwhile.
recording_engine::MetalSurfaceTextures recording_engine::MetalTexturesOf(const RenderSurfaceBase* surface)
{
    const auto found = MetalTextures().find(surface);
    return found != MetalTextures().end() ? found->second : MetalSurfaceTextures{};
}

void SetRenderSurfacesFramebufferGLES(RenderSurfaceBase*, RenderSurfaceBase*, uint32_t) {}

void BindDefaultFramebufferGLES(int index, uint32_t framebuffer)
{
    // Index 0 binds for drawing and any other index for reading; the other binding is left as it
    // was.
    glBindFramebuffer(index == 0 ? GL_DRAW_FRAMEBUFFER : GL_READ_FRAMEBUFFER, framebuffer);
}

void BlitToSystemSurface(RenderSurfaceBase* engineColor, RenderSurfaceBase* systemColor, RenderSurfaceBase* systemDepth)
{
    recording_engine::GetKnobs().systemSurfaceBlits.push_back({engineColor, systemColor, systemDepth});
}

bool HasGLExtension(const char* name)
{
    // glGetString gives null on failure, which counts as the extension being absent, as does a
    // null name.
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return name != nullptr && extensions != nullptr && std::strstr(extensions, name) != nullptr;
}

void RecreateDisplaySurface(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    // Noted just when both surfaces exist; the size is taken from the colour surface alone.
    if (color != nullptr && depth != nullptr)
        recording_engine::GetKnobs().mainDisplaySurfaceSizes.emplace_back(color->width, color->height);
}

void BeginFrameRendering(RenderSurfaceBase*, RenderSurfaceBase*) {}

void CommitFrameMetal() {}

bool IsScreenshotPending()
{
    return recording_engine::GetKnobs().screenshotPending;
}

void CaptureScreenshotNow()
{
    ++recording_engine::GetKnobs().screenshotsCaptured;
}
