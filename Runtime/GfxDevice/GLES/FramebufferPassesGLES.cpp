// The end of a render pass: which attachments the next pass needs, and
// dropping (invalidating or clearing) the rest so a tiled GPU neither loads
// nor stores them.

#include "Runtime/GfxDevice/GLES/FramebufferCacheGLES.h"

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESHooks.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>

namespace
{
constexpr float kPassEndClearColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
} // namespace

// True only when the capability is reported and the entry point was loaded, so Discard can call
// the pointer after this one check.
bool FramebufferCacheGLES::CanInvalidate() const
{
    return m_Api.GetCaps().gles.hasInvalidateFramebuffer && m_Api.gl.InvalidateFramebuffer != nullptr;
}

bool FramebufferCacheGLES::PrefersClearing() const
{
    // Tile-based GPUs load a cleared tile for free but may still load an
    // invalidated one.
    return m_Api.GetCaps().gles.isPowerVROrMali;
}

GLuint FramebufferCacheGLES::ActivateSetup(Setup which, bool discardOnLoad)
{
    // A copy, so the load actions changed in it leave the stored setup alone. The surfaces are
    // pointers, so their loadAction changes reach every setup that holds them.
    RenderTargetSetup setup = which == kDefaultSetup  ? m_DefaultSetup
                              : which == kActiveSetup ? m_ActiveSetup
                                                      : m_SpareSetup;
    if (discardOnLoad)
    {
        std::fill(std::begin(setup.colorLoadAction), std::end(setup.colorLoadAction), kLoadActionDontCare);
        setup.depthLoadAction = kLoadActionDontCare;
        for (int i = 0; i < ColorCountOf(setup); ++i)
            if (setup.color[i] != nullptr)
                setup.color[i]->loadAction = kLoadActionDontCare;
        if (setup.depth != nullptr)
            setup.depth->loadAction = kLoadActionDontCare;
    }
    return SetRenderTarget(setup);
}

// Ignores a surface the active setup does not hold. A request travels two ways: discardRequested
// waits for FlushPendingDiscards, loadAction is read by EndPass.
void FramebufferCacheGLES::MarkDiscard(RenderSurfaceGLES& surface)
{
    bool inActiveSetup = false;
    if (surface.colorSurface != 0)
    {
        for (int i = 0; i < ColorCountOf(m_ActiveSetup); ++i)
            inActiveSetup = inActiveSetup || m_ActiveSetup.color[i] == &surface;
    }
    else
        inActiveSetup = m_ActiveSetup.depth == &surface;
    if (!inActiveSetup)
        return;
    if (CanInvalidate())
        surface.discardRequested = 1;
    // Without a preference for clearing the action becomes 0, so EndPass does not count the
    // surface as dropped and the flag alone carries the request.
    surface.loadAction = PrefersClearing() ? kLoadActionDontCare : 0;
}

void FramebufferCacheGLES::EndPass()
{
    if (!m_Dirty)
        return;
    // Discard and the clear below act on the bound framebuffer, so the active setup must be bound
    // before either.
    BindCurrent(kActiveSetup);
    m_Device.FinishPassWork();

    bool depthDropped = false;
    if (m_ActiveSetup.depth != nullptr)
    {
        // Read before the reset: the request holds for one pass, and a stale DontCare would drop
        // the next pass's depth too.
        depthDropped = m_ActiveSetup.depth->loadAction == kLoadActionDontCare;
        m_ActiveSetup.depth->loadAction = 0;
    }
    uint32_t droppedColors = 0;
    for (int i = 0; i < ColorCountOf(m_ActiveSetup); ++i)
    {
        RenderSurfaceBase* color = m_ActiveSetup.color[i];
        if (color == nullptr)
            continue;
        // Bit i stands for attachment i: dropping colours 0 and 2 gives 1 | 4 = 5.
        if (color->loadAction == kLoadActionDontCare)
            droppedColors |= 1u << i;
        color->loadAction = 0;
        const uint32_t regenerate = uint32_t{kSurfaceMipmapped} | uint32_t{kSurfaceAutoGenerateMips};
        if ((color->flags & regenerate) == regenerate)
            m_Device.AddPendingMipmapSurface(*color);
    }

    // Invalidation comes before the clear; the other way round it would throw away the cleared
    // values.
    if (CanInvalidate())
        Discard(droppedColors, depthDropped);
    if (PrefersClearing() && (droppedColors != 0 || depthDropped))
        m_Device.ClearWithMasks(droppedColors != 0, depthDropped, depthDropped, kPassEndClearColor, 1.0f, 0);
    m_Dirty = false;
}

void FramebufferCacheGLES::Discard(uint32_t colorMask, bool depth)
{
    if (!CanInvalidate())
        return;
    // Framebuffer 0 takes GL_COLOR, GL_DEPTH and GL_STENCIL, framebuffer objects take attachment
    // names, and GL rejects the wrong kind. A default framebuffer with a non-zero name therefore
    // uses the second branch.
    const bool defaultFramebuffer = m_Api.GetBoundFramebuffer(0) == 0;
    GLenum attachments[RenderTargetSetup::kMaxColorSurfaces + 2];
    GLsizei count = 0;
    if (defaultFramebuffer)
    {
        if (colorMask != 0)
            attachments[count++] = GL_COLOR;
        // The window system's framebuffer has depth only when its surface
        // was made with it.
        if (depth && SurfaceHasStorage(m_CurrentSetup.depth))
        {
            attachments[count++] = GL_DEPTH;
            attachments[count++] = GL_STENCIL;
        }
    }
    else
    {
        // With colorMask 5 and depth set, this branch lists colour attachments 0 and 2, then depth
        // and stencil: count is 4.
        for (int i = 0; i < RenderTargetSetup::kMaxColorSurfaces; ++i)
            if ((colorMask & (1u << i)) != 0)
                attachments[count++] = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
        if (depth)
        {
            attachments[count++] = GL_DEPTH_ATTACHMENT;
            attachments[count++] = GL_STENCIL_ATTACHMENT;
        }
    }
    if (count != 0)
        m_Api.gl.InvalidateFramebuffer(GL_FRAMEBUFFER, count, attachments);
}

void FramebufferCacheGLES::DiscardDefaultDepth()
{
    // Mask 0 leaves the colour image alone; while another framebuffer is current nothing is
    // dropped.
    if (CanInvalidate() && m_CurrentValid && m_CurrentFramebuffer == m_DefaultFramebuffer)
        Discard(0, true);
}

void FramebufferCacheGLES::FlushPendingDiscards()
{
    if (!m_CurrentValid)
        return;
    uint32_t colorMask = 0;
    for (int i = 0; i < ColorCountOf(m_CurrentSetup); ++i)
    {
        auto* color = static_cast<RenderSurfaceGLES*>(m_CurrentSetup.color[i]);
        if (color != nullptr && color->discardRequested != 0)
        {
            colorMask |= 1u << i;
            // Reset as it is collected, so one request leads to one invalidation.
            color->discardRequested = 0;
        }
    }
    auto* depth = static_cast<RenderSurfaceGLES*>(m_CurrentSetup.depth);
    const bool discardDepth = depth != nullptr && depth->discardRequested != 0;
    if (discardDepth)
        depth->discardRequested = 0;
    if (colorMask == 0 && !discardDepth)
        return;
    m_Api.BindFramebuffer(0, m_CurrentFramebuffer);
    Discard(colorMask, discardDepth);
}

void FramebufferCacheGLES::ClearTarget(uint32_t flags, const float color[4], float depth, int stencil)
{
    RenderSurfaceBase* activeColor = ColorCountOf(m_ActiveSetup) > 0 ? m_ActiveSetup.color[0] : nullptr;
    // For a 1024x512 surface only a requested viewport of 0, 0, 1024, 512 counts; with a smaller
    // one the pass end keeps its work.
    const bool wholeTarget = activeColor != nullptr && m_RequestedViewport.x == 0 &&
                             m_RequestedViewport.y == 0 && m_RequestedViewport.width == activeColor->width &&
                             m_RequestedViewport.height == activeColor->height;
    if (PrefersClearing() && m_Dirty && wholeTarget)
    {
        // This clear replaces whatever the pass end would have done.
        for (int i = 0; i < ColorCountOf(m_ActiveSetup); ++i)
            if (m_ActiveSetup.color[i] != nullptr)
                m_ActiveSetup.color[i]->loadAction = 0;
        if (m_ActiveSetup.depth != nullptr)
            m_ActiveSetup.depth->loadAction = 0;
    }
    // Must precede the clear, or the pass end could drop what the clear wrote. It can also change
    // the current setup, which is why the surfaces are examined afterwards.
    EndPass();

    const bool anyColorStored = [&]
    {
        for (int i = 0; i < ColorCountOf(m_CurrentSetup); ++i)
            if (SurfaceHasStorage(m_CurrentSetup.color[i]))
                return true;
        return false;
    }();
    const auto* depthSurface = static_cast<const RenderSurfaceGLES*>(m_CurrentSetup.depth);
    const bool depthStored = SurfaceHasStorage(depthSurface);
    // A back buffer with storage counts as having stencil without a look at its format row.
    const bool depthHasStencil = depthStored && (depthSurface->backBuffer != 0 ||
                                                 m_Api.GetTables().FormatHasStencil(depthSurface->formatRow));
    // Each flag is narrowed to what the target stores: flags 7 on a depth format without stencil
    // clears colour and depth only.
    const bool clearColor = (flags & 1) != 0 && anyColorStored;
    const bool clearDepth = (flags & 2) != 0 && depthStored;
    const bool clearStencil = (flags & 4) != 0 && depthHasStencil;
    if (clearColor || clearDepth || clearStencil)
        m_Device.ClearWithMasks(clearColor, clearDepth, clearStencil, color, depth, stencil);
}
