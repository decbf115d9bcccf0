/*
 * Render surfaces of the threaded device are handles that point at a surface of the real device
 * through their real field. Where an operation has a command and m_Record is set, it is written to
 * the stream with the handle in it and the method returns without a reply. Otherwise Forward runs
 * it on the real device, with the handles swapped for the real surfaces. The bound targets are
 * remembered in m_Targets, so questions about them are answered from the handles. A handle must
 * not be used again once it was passed to DeallocRenderSurface.
 */
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/ThreadedResourceProxies.h"
#include "Runtime/Logging/LogAssert.h"

#include <cstring>

namespace
{
// A depth surface of another size than the colour surface it is bound with
// is a caller's mistake the device would only show as clipped rendering.
bool SurfaceSizesDiffer(const RenderTargetSetup& setup)
{
    // A setup with colorCount 0 counts as having no colour surface, so a depth-only setup is never
    // reported, whatever color[0] holds.
    const RenderSurfaceBase* color = setup.colorCount > 0 ? setup.color[0] : nullptr;
    const RenderSurfaceBase* depth = setup.depth;
    // A back buffer handle keeps width and height at 0, so comparing it with a 1024x768 depth
    // surface would report a mismatch that is none.
    if (color == nullptr || color->backBuffer != 0 || depth == nullptr)
        return false;
    return color->width != depth->width || color->height != depth->height;
}

// Makes a handle that has no real surface yet; the caller of this function or the worker has to
// supply it.
ThreadedSurface* NewSurface(bool isColor)
{
    // Freed with the label the base device frees its back buffers with.
    void* memory = NewWithLabel(sizeof(ThreadedSurface), kMemGfxDevice, 16, "", __LINE__);
    // Zeroing leaves real null and backBuffer, width and height at 0; the code in this file relies
    // on these meaning no real surface, not a back buffer and no size of its own.
    memset(memory, 0, sizeof(ThreadedSurface));
    auto* surface = static_cast<ThreadedSurface*>(memory);
    surface->samples = 1;
    surface->volumeDepth = 1;
    surface->dim = 2;
    surface->colorSurface = isColor ? 1 : 0;
    return surface;
}

ThreadedSurface* AsProxy(RenderSurfaceBase* surface)
{
    return static_cast<ThreadedSurface*>(surface);
}
} // namespace

// Copies the setup and replaces the handles in it, so the caller's setup keeps its own. A missing
// colour or depth surface becomes the real back buffer's: a setup with one null colour and a null
// depth binds the display's own pair.
RenderTargetSetup RealTargets(const RenderTargetSetup& setup, GfxDevice& realDevice)
{
    RenderTargetSetup real = setup;
    // The second bound keeps the loop inside the fixed array should colorCount be larger than it.
    for (int i = 0; i < setup.colorCount && i < RenderTargetSetup::kMaxColorSurfaces; ++i)
    {
        RenderSurfaceBase* surface = RealSurface(setup.color[i]);
        // Null here means either that no surface was given or that the handle has no real one.
        real.color[i] = surface != nullptr ? surface : realDevice.GetBackBufferColorSurface();
    }
    RenderSurfaceBase* depth = RealSurface(setup.depth);
    real.depth = depth != nullptr ? depth : realDevice.GetBackBufferDepthSurface();
    return real;
}

void GfxDeviceClient::AttachBackBuffers()
{
    // The real device is the worker's here: read its surfaces in a bracket.
    AcquireThreadOwnership();
    RenderSurfaceBase* color = m_RealDevice->GetBackBufferColorSurface();
    RenderSurfaceBase* depth = m_RealDevice->GetBackBufferDepthSurface();
    for (auto [real, target] : {std::pair{color, &m_BackBufferColor}, std::pair{depth, &m_BackBufferDepth}})
    {
        // A handle made by an earlier call is kept, so pointers to it that callers hold stay
        // valid; a repeated call fills in just what is still missing.
        if (real == nullptr || *target != nullptr)
            continue;
        // No size of its own: the real back buffer's follows the display.
        ThreadedSurface* handle = NewSurface(real->colorSurface != 0);
        handle->backBuffer = 1;
        handle->real = real;
        *target = handle;
    }
    ReleaseThreadOwnership();
}

RenderSurfaceBase* GfxDeviceClient::GetBackBufferColorSurface()
{
    return m_BackBufferColor;
}

RenderSurfaceBase* GfxDeviceClient::GetBackBufferDepthSurface()
{
    return m_BackBufferDepth;
}

size_t GfxDeviceClient::GetRenderSurfaceSize(bool) const
{
    return sizeof(ThreadedSurface);
}

// Returns the handle in both modes. While recording, the caller gets it before the real surface
// need exist, so client code must not count on real being set.
RenderSurfaceBase* GfxDeviceClient::AllocRenderSurface(bool isColor)
{
    ThreadedSurface* surface = NewSurface(isColor);
    if (m_Record)
    {
        GfxCommandOut out(*m_Writer, kGfxCmdAllocRenderSurface);
        out.Group().PutRef(surface);
        out.Group().Put(uint32_t(isColor));
        out.Finish();
    }
    else
    {
        // Without recording the real surface is made before this returns, and real is set on the
        // spot.
        surface->real = Forward([&](GfxDevice& device) { return device.AllocRenderSurface(isColor); });
    }
    return surface;
}

void GfxDeviceClient::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    if (m_Record)
    {
        // The worker frees the handle once the real surface is gone.
        GfxCommandOut out(*m_Writer, kGfxCmdDeallocRenderSurface);
        out.Group().PutRef(surface);
        out.Finish();
        // Going on to the free below would release the handle while the queued command still
        // refers to it.
        return;
    }
    // A handle that never got a real surface has nothing to give back to the device; just its own
    // memory is freed.
    if (RenderSurfaceBase* real = RealSurface(surface))
        Forward([&](GfxDevice& device) { device.DeallocRenderSurface(real); });
    FreeWithLabel(surface, kMemGfxDevice);
}

// Shared by the colour and depth variants. The result is the device's own answer when not
// recording; while recording it is true whatever happens later, so callers cannot take it as proof
// of success.
bool GfxDeviceClient::CreatePlatformSurface(RenderSurfaceBase* surface, int format, bool isColor)
{
    ThreadedSurface* proxy = AsProxy(surface);
    if (m_Record)
    {
        // Answered at once; a failure shows later as the platform-failed flag.
        GfxCommandOut out(*m_Writer,
                          isColor ? kGfxCmdCreateColorSurfacePlatform : kGfxCmdCreateDepthSurfacePlatform);
        out.Group().PutRef(proxy);
        out.Group().Put(int32_t(format));
        out.Finish();
        return true;
    }
    return Forward(
        [&](GfxDevice& device)
        {
            if (proxy->real == nullptr)
                return false;
            // The caller describes the surface on the handle, so the device's surface needs that
            // description before it is created. Copying the size of the base keeps the handle's
            // own fields, such as real, out of the device's surface.
            memcpy(proxy->real, static_cast<RenderSurfaceBase*>(proxy), sizeof(RenderSurfaceBase));
            return isColor ? device.CreateColorSurfacePlatform(proxy->real, format)
                           : device.CreateDepthSurfacePlatform(proxy->real, format);
        });
}

bool GfxDeviceClient::CreateColorSurfacePlatform(RenderSurfaceBase* surface, int format)
{
    return CreatePlatformSurface(surface, format, true);
}

bool GfxDeviceClient::CreateDepthSurfacePlatform(RenderSurfaceBase* surface, int depthFormat)
{
    return CreatePlatformSurface(surface, depthFormat, false);
}

// Drops what the platform holds for the surface but not the handle, which stays allocated until
// DeallocRenderSurface.
void GfxDeviceClient::DestroyRenderSurfacePlatform(RenderSurfaceBase* surface)
{
    if (m_Record)
    {
        GfxCommandOut out(*m_Writer, kGfxCmdDestroyRenderSurfacePlatform);
        out.Group().PutRef(surface);
        out.Finish();
        return;
    }
    if (RenderSurfaceBase* real = RealSurface(surface))
        Forward([&](GfxDevice& device) { device.DestroyRenderSurfacePlatform(real); });
}

void GfxDeviceClient::CopyRenderSurfaceDesc(RenderSurfaceBase* destination, const RenderSurfaceBase* source)
{
    // Copying a surface onto itself would change nothing, and memcpy does not allow its two ranges
    // to overlap.
    if (destination == source)
        return;
    // The description only: the destination keeps its own real surface.
    memcpy(destination, source, sizeof(RenderSurfaceBase));
    auto* sourceProxy = static_cast<const ThreadedSurface*>(source);
    if (m_Record)
    {
        // The handle's description is already changed above; the command carries both handles so
        // that the real surfaces can follow in stream order.
        GfxCommandOut out(*m_Writer, kGfxCmdCopyRenderSurfaceDesc);
        out.Group().PutRef(destination);
        out.Group().PutRef(sourceProxy);
        out.Finish();
        return;
    }
    RenderSurfaceBase* real = RealSurface(destination);
    // Either side may lack a real surface; then the handles alone carry the copied description.
    if (real != nullptr && sourceProxy->real != nullptr)
        Forward([&](GfxDevice& device) { device.CopyRenderSurfaceDesc(real, sourceProxy->real); });
}

void GfxDeviceClient::SetRenderTargets(const RenderTargetSetup& setup)
{
    // The handles are stored, not the real surfaces, so the getters below return the same pointers
    // the caller bound.
    m_Targets = setup;
    // A mismatch is just logged; the targets are bound all the same.
    if (SurfaceSizesDiffer(setup))
    {
        ReportLogMessage("Dimensions of color surface does not match dimensions of depth surface", 0, "", 0,
                         kLogModeError);
    }
    if (m_Record)
    {
        GfxCommandOut out(*m_Writer, kGfxCmdSetRenderTargets);
        // The whole setup travels by value with the client's handles in it, so whoever reads it
        // has to translate them before calling the real device.
        out.Group().Put(setup);
        out.Finish();
        return;
    }
    Forward([&](GfxDevice& device) { device.SetRenderTargets(RealTargets(setup, device)); });
}

RenderSurfaceBase* GfxDeviceClient::GetActiveRenderColorSurface(int index) const
{
    // An index outside the array gives null. One inside it but at or past colorCount gives
    // whatever the bound setup held there.
    return index >= 0 && index < RenderTargetSetup::kMaxColorSurfaces ? m_Targets.color[index] : nullptr;
}

RenderSurfaceBase* GfxDeviceClient::GetActiveRenderDepthSurface() const
{
    return m_Targets.depth;
}

// Asks the handle first and the real surface second. A back buffer handle has width 0, so with a
// real back buffer 1920 wide the result is 1920. Without a first colour target the width is 0.
int GfxDeviceClient::GetCurrentTargetWidth() const
{
    const RenderSurfaceBase* surface = m_Targets.color[0];
    if (surface == nullptr)
        return 0;
    if (surface->width != 0)
        return surface->width;
    const RenderSurfaceBase* real = RealSurface(m_Targets.color[0]);
    return real != nullptr ? real->width : 0;
}

int GfxDeviceClient::GetCurrentTargetHeight() const
{
    const RenderSurfaceBase* surface = m_Targets.color[0];
    if (surface == nullptr)
        return 0;
    if (surface->height != 0)
        return surface->height;
    // Same fallback as for the width: a height of 0 on the handle sends the question to the real
    // surface.
    const RenderSurfaceBase* real = RealSurface(m_Targets.color[0]);
    return real != nullptr ? real->height : 0;
}

int GfxDeviceClient::GetActiveRenderTargetCount() const
{
    return m_Targets.colorCount;
}

void GfxDeviceClient::DiscardContents(RenderSurfaceBase*& surface)
{
    if (surface == nullptr)
        return;
    if (m_Record)
    {
        GfxCommandOut out(*m_Writer, kGfxCmdDiscardContents);
        out.Group().PutRef(surface);
        out.Finish();
        return;
    }
    // The device takes the pointer by reference and could change it; a local copy keeps such a
    // change away from the caller's handle.
    RenderSurfaceBase* real = RealSurface(surface);
    Forward([&](GfxDevice& device) { device.DiscardContents(real); });
}

void GfxDeviceClient::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    if (!m_Record)
    {
        return Forward([&](GfxDevice& device)
                       { device.ResolveColorSurface(RealSurface(source), RealSurface(destination)); });
    }
    // Source goes first, then destination; the reader has to take them in the same order, or the
    // resolve would run backwards.
    GfxCommandOut out(*m_Writer, kGfxCmdResolveColorSurface);
    out.Group().PutRef(source);
    out.Group().PutRef(destination);
    out.Finish();
}

void GfxDeviceClient::ResolveDepthIntoTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (!m_Record)
    {
        return Forward([&](GfxDevice& device)
                       { device.ResolveDepthIntoTexture(RealSurface(color), RealSurface(depth)); });
    }
    GfxCommandOut out(*m_Writer, kGfxCmdResolveDepthIntoTexture);
    out.Group().PutRef(color).PutRef(depth);
    out.Finish();
}

void GfxDeviceClient::GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, int x, int y,
                                            int width, int height)
{
    if (!m_Record)
    {
        return Forward(
            [&](GfxDevice& device)
            { device.GrabIntoRenderTexture(RealSurface(color), RealSurface(depth), x, y, width, height); });
    }
    // The rectangle is written as four 32-bit integers after the two surfaces, which fixes the
    // layout a reader must follow.
    GfxCommandOut out(*m_Writer, kGfxCmdGrabIntoRenderTexture);
    out.Group()
        .PutRef(color)
        .PutRef(depth)
        .Put(int32_t(x))
        .Put(int32_t(y))
        .Put(int32_t(width))
        .Put(int32_t(height));
    out.Finish();
}

void GfxDeviceClient::SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name)
{
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetRenderSurfaceName(RealSurface(surface), name); });
    GfxCommandOut out(*m_Writer, kGfxCmdSetRenderSurfaceName);
    out.Group().PutRef(surface);
    // The name comes after the group with the surface, so a reader has to take the surface first.
    out.String(name);
    out.Finish();
}

void GfxDeviceClient::SetSurfaceFlags(RenderSurfaceBase* surface, uint32_t flags, uint32_t keepMask)
{
    if (!m_Record)
        return Forward([&](GfxDevice& device)
                       { device.SetSurfaceFlags(RealSurface(surface), flags, keepMask); });
    GfxCommandOut out(*m_Writer, kGfxCmdSetSurfaceFlags);
    out.Group().PutRef(surface).Put(flags).Put(keepMask);
    out.Finish();
}

// Operations without a command of their own: they run on the real device's
// surfaces once the worker has executed everything recorded before.

void GfxDeviceClient::ResetSurfaceState(RenderSurfaceBase* surface)
{
    // The real surface is looked up inside the call, not before it: a surface whose allocation was
    // still queued has its real one by the time this runs.
    Forward([&](GfxDevice& device) { device.ResetSurfaceState(RealSurface(surface)); });
}
