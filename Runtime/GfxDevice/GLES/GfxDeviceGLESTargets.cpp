// Render surfaces, render targets, clears, resolves, grabs and read-back.

#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/RenderSurfacesGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <cstring>

namespace
{
// The downcast is unchecked and the result is a reference, so callers test for null first. Methods
// that may hold a null surface cast the pointer itself instead, which keeps null as null.
RenderSurfaceGLES& AsSurfaceGLES(RenderSurfaceBase* surface)
{
    return *static_cast<RenderSurfaceGLES*>(surface);
}

// This compares raw bytes, so surfaces match by pointer identity and a difference in flags alone
// makes two setups unequal. A spurious mismatch costs a repeated bind, never a missed one.
bool SameTargets(const RenderTargetSetup& a, const RenderTargetSetup& b)
{
    return std::memcmp(&a, &b, sizeof(RenderTargetSetup)) == 0;
}
} // namespace

size_t GfxDeviceGLES::GetRenderSurfaceSize(bool) const
{
    return sizeof(RenderSurfaceGLES);
}

bool GfxDeviceGLES::CreateColorSurfacePlatform(RenderSurfaceBase* base, int format)
{
    // The sRGB bit has to be in the surface's flags before this call, since it helps to select the
    // format row. A negative row means the format has no entry, and the surface is then left
    // untouched.
    const int row = m_Api.GetTables().RenderTextureFormatRow(format, (base->flags & kSurfaceSRGB) != 0);
    if (!m_Initialised || row < 0)
        return false;
    RenderSurfacesGLES(m_Api, *this).CreateStorage(AsSurfaceGLES(base), row);
    return true;
}

bool GfxDeviceGLES::CreateDepthSurfacePlatform(RenderSurfaceBase* base, int depthFormat)
{
    if (!m_Initialised)
        return false;
    // Depth format 0 asks for no depth buffer.
    if (depthFormat == 0)
        base->flags |= kSurfaceNoStorage;
    // CreateStorage runs even when no depth buffer is wanted, so the no-storage flag must be set
    // before it.
    RenderSurfacesGLES(m_Api, *this).CreateStorage(AsSurfaceGLES(base), m_Api.GetTables().DepthFormatRow(depthFormat));
    return true;
}

void GfxDeviceGLES::DestroyRenderSurfacePlatform(RenderSurfaceBase* surface)
{
    if (surface != nullptr && m_Initialised)
        m_Contexts->DestroySurface(AsSurfaceGLES(surface));
}

void GfxDeviceGLES::SetBackBufferColorDepthSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (m_Initialised && color != nullptr && depth != nullptr)
    {
        // The pair's framebuffer: the one registered for it, else one made over it.
        FramebufferCacheGLES& framebuffers = Framebuffers();
        // The framebuffer has to exist before it can be recorded as the default together with its
        // two surfaces.
        const GLuint framebuffer = framebuffers.GetOrCreateFramebuffer(MakeRenderTargetSetup(color, depth));
        framebuffers.SetDefaultSurfaces(AsSurfaceGLES(color), AsSurfaceGLES(depth), framebuffer);
    }
    // The base class is told in every case, even when the GL part above was skipped for a null
    // surface or an uninitialised device.
    GfxDevice::SetBackBufferColorDepthSurface(color, depth);
}

void GfxDeviceGLES::SetRenderTargets(const RenderTargetSetup& setup)
{
    // Bit 4 (value 16) in the setup's flags forces the targets to be applied again even when they
    // equal the current ones.
    constexpr int kApplyAlways = 1 << 4;
    if (!m_Initialised || (SameTargets(setup, m_CurrentTargets) && (setup.flags & kApplyAlways) == 0))
        return;
    // The getters below answer from this copy, so it changes only when a setup is really applied.
    // A skipped repeat doesn't count as a switch either.
    m_CurrentTargets = setup;
    ++m_Stats.counters.renderTargetSwitches;
    Framebuffers().SetRenderTarget(setup);
    if (m_Caps.sRGBWriteNeedsSRGBTarget)
    {
        bool anySRGB = false;
        for (int i = 0; i < ColorCountOf(setup); ++i)
            anySRGB = anySRGB || (setup.color[i] != nullptr && (setup.color[i]->flags & kSurfaceSRGB) != 0);
        // A back buffer in slot 0 permits sRGB writes even without the sRGB flag. Otherwise one
        // flagged colour target is enough: with a linear target in slot 0 and an sRGB one in slot
        // 1, the result is true.
        const bool firstIsBackBuffer = ColorCountOf(setup) > 0 && setup.color[0] != nullptr &&
                                       setup.color[0]->backBuffer != 0;
        m_TargetsAllowSRGB = anySRGB || firstIsBackBuffer;
        ApplySRGBWrite();
    }
}

RenderSurfaceBase* GfxDeviceGLES::GetActiveRenderColorSurface(int index) const
{
    // Null can mean an index out of range or an empty slot within the range.
    return index >= 0 && index < ColorCountOf(m_CurrentTargets) ? m_CurrentTargets.color[index] : nullptr;
}

RenderSurfaceBase* GfxDeviceGLES::GetActiveRenderDepthSurface() const
{
    return m_CurrentTargets.depth;
}

int GfxDeviceGLES::GetActiveRenderTargetCount() const
{
    return ColorCountOf(m_CurrentTargets);
}

void GfxDeviceGLES::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    if (m_Initialised)
        Framebuffers().ClearTarget(clearFlags, color, depth, stencil);
}

void GfxDeviceGLES::DiscardContents(RenderSurfaceBase*& surface)
{
    if (surface != nullptr && m_Initialised)
        Framebuffers().MarkDiscard(AsSurfaceGLES(surface));
}

void GfxDeviceGLES::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    if (!m_Initialised)
        return;
    // Pending targets are applied before the resolve, as in the screenshot, grab and read-back
    // methods below. Clear and the depth resolve go to the framebuffer cache without this step.
    ApplyPendingTargets();
    RenderSurfacesGLES(m_Api, *this).ResolveColorSurface(Framebuffers(), static_cast<RenderSurfaceGLES*>(source),
                                                         static_cast<RenderSurfaceGLES*>(destination));
}

void GfxDeviceGLES::ResolveDepthIntoTexture(RenderSurfaceBase*, RenderSurfaceBase* depth)
{
    if (m_Initialised && depth != nullptr)
        RenderSurfacesGLES(m_Api, *this).ResolveDepthIntoTexture(Framebuffers(), AsSurfaceGLES(depth));
}

void GfxDeviceGLES::SetSurfaceFlags(RenderSurfaceBase*, uint32_t, uint32_t) {}

bool GfxDeviceGLES::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    // An empty rectangle or a null buffer is refused before any target state is touched. A true
    // result says only that the request was accepted and passed on.
    if (!m_Initialised || rgba32 == nullptr || width <= 0 || height <= 0)
        return false;
    ApplyPendingTargets();
    RenderSurfacesGLES(m_Api, *this).CaptureScreenshot(Framebuffers(), left, bottom, width, height, rgba32);
    return true;
}

void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase*, int x, int y, int width,
                                          int height)
{
    if (!m_Initialised || color == nullptr)
        return;
    ApplyPendingTargets();
    RenderSurfacesGLES(m_Api, *this).GrabIntoRenderTexture(Framebuffers(), static_cast<RenderSurfaceGLES*>(color), x,
                                                           y, width, height);
}

bool GfxDeviceGLES::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                  int destY)
{
    if (!m_Initialised)
        return false;
    ApplyPendingTargets();
    // The rectangle isn't checked here, and success or failure is whatever the helper reports.
    return RenderSurfacesGLES(m_Api, *this).ReadbackImage(Framebuffers(), image, left, bottom, width, height, destX,
                                                          destY);
}
