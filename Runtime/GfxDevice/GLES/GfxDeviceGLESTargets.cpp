// Render surfaces, render targets, clears and read-back.

#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"

#include <cstring>

namespace
{
RenderSurfaceGLES& AsSurfaceGLES(RenderSurfaceBase* surface)
{
    return *static_cast<RenderSurfaceGLES*>(surface);
}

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
    RenderSurfaceGLES& surface = AsSurfaceGLES(base);
    surface.formatRow = m_Api.GetTables().RenderTextureFormatRow(format, (surface.flags & kSurfaceSRGB) != 0);
    if (surface.textureID != 0)
    {
        const GLuint texture = PrepareTextureForUpload(surface.textureID, surface.dim);
        m_Api.AllocateTextureStorage(texture, surface.dim, surface.formatRow, 1, surface.width, surface.height,
                                     surface.volumeDepth);
    }
    else
        surface.renderbuffer = m_Api.CreateRenderbuffer(surface.samples, surface.formatRow, surface.width,
                                                        surface.height);
    return true;
}

bool GfxDeviceGLES::CreateDepthSurfacePlatform(RenderSurfaceBase* base, int depthFormat)
{
    RenderSurfaceGLES& surface = AsSurfaceGLES(base);
    if (depthFormat == 0)
    {
        surface.flags |= kSurfaceNoStorage;
        return true;
    }
    surface.formatRow = m_Api.GetTables().DepthFormatRow(depthFormat);
    surface.renderbuffer =
        m_Api.CreateRenderbuffer(surface.samples, surface.formatRow, surface.width, surface.height);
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
        Framebuffers().SetDefaultSurfaces(AsSurfaceGLES(color), AsSurfaceGLES(depth), GLApi::kNoName);
    GfxDevice::SetBackBufferColorDepthSurface(color, depth);
}

void GfxDeviceGLES::SetRenderTargets(const RenderTargetSetup& setup)
{
    constexpr int kApplyAlways = 1 << 4;
    if (!m_Initialised || (SameTargets(setup, m_CurrentTargets) && (setup.flags & kApplyAlways) == 0))
        return;
    m_CurrentTargets = setup;
    ++m_Stats.counters.renderTargetSwitches;
    Framebuffers().SetRenderTarget(setup);
    if (m_Caps.sRGBWriteNeedsSRGBTarget)
    {
        bool anySRGB = false;
        for (int i = 0; i < ColorCountOf(setup); ++i)
            anySRGB = anySRGB || (setup.color[i] != nullptr && (setup.color[i]->flags & kSurfaceSRGB) != 0);
        const bool firstIsBackBuffer = ColorCountOf(setup) > 0 && setup.color[0] != nullptr &&
                                       setup.color[0]->backBuffer != 0;
        m_TargetsAllowSRGB = anySRGB || firstIsBackBuffer;
        ApplySRGBWrite();
    }
}

RenderSurfaceBase* GfxDeviceGLES::GetActiveRenderColorSurface(int index) const
{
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
    if (source == nullptr || destination == nullptr || source->colorSurface == 0 || destination->colorSurface == 0)
        ReportLogMessage("RenderTexture: Resolving non-color surfaces.", 0, "", 0, kLogModeError);
}

void GfxDeviceGLES::ResolveDepthIntoTexture(RenderSurfaceBase*, RenderSurfaceBase*) {}

void GfxDeviceGLES::SetSurfaceFlags(RenderSurfaceBase*, uint32_t, uint32_t) {}

bool GfxDeviceGLES::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    if (!m_Initialised || rgba32 == nullptr || width <= 0 || height <= 0)
        return false;
    ApplyPendingTargets();
    const GLuint previous = m_Api.GetBoundFramebuffer(1);
    m_Api.BindFramebuffer(1, m_Contexts->DefaultFramebuffer());
    m_Api.gl.ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    if (previous != GLApi::kNoName)
        m_Api.BindFramebuffer(1, previous);
    return true;
}

void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurfaceBase*, RenderSurfaceBase*, int, int, int, int) {}
