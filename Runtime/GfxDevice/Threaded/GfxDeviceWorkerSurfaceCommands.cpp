/*
 * Plays back the life of render surfaces and the operations on them. The client holds a proxy
 * surface; allocation stores the device's surface in its real pointer, platform creation copies
 * the description across, and deallocation releases both. Commands carry proxies, which
 * RealSurface turns into the device's surfaces just before use. The stream therefore has to
 * allocate a surface before creating its platform side, and deallocate it last.
 */
#include "Runtime/Allocator/Memory.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedResourceProxies.h"

#include <cstring>
#include <string>

namespace
{
// Creates the platform side of a color or depth surface from the description in the proxy. Both
// values are read before the null check, so a surface without a real one still leaves the stream
// in step.
void CreatePlatformSurface(GfxCommandIn& command, GfxDevice& device, bool isColor)
{
    ThreadedSurface* surface = command.Group().TakeRef<ThreadedSurface>();
    const int format = command.Group().Take<int32_t>();
    RenderSurfaceBase* real = surface->real;
    if (real == nullptr)
        return;
    // Only the base part is copied: the proxy's own real pointer stays out of the device's
    // surface. This must come before the platform call, which works from the copied description,
    // and before the failure flag, which it would overwrite.
    memcpy(real, static_cast<RenderSurfaceBase*>(surface), sizeof(RenderSurfaceBase));
    const bool created = isColor ? device.CreateColorSurfacePlatform(real, format)
                                 : device.CreateDepthSurfacePlatform(real, format);
    if (!created)
    {
        // Set on both surfaces, since the client looks at the proxy and the device at the real
        // one, and nothing copies the flags back.
        real->flags |= kSurfacePlatformFailed;
        surface->flags |= kSurfacePlatformFailed;
    }
}
} // namespace

bool GfxDeviceWorker::DispatchSurfaceCommand(uint32_t id, GfxCommandIn& command)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmdAllocRenderSurface:
    {
        ThreadedSurface* surface = command.Group().TakeRef<ThreadedSurface>();
        surface->real = device.AllocRenderSurface(command.Group().Take<uint32_t>() != 0);
        return true;
    }
    case kGfxCmdCreateColorSurfacePlatform:
    case kGfxCmdCreateDepthSurfacePlatform:
        // Both commands have the same layout, so the id is only needed to choose between color and
        // depth.
        CreatePlatformSurface(command, device, id == kGfxCmdCreateColorSurfacePlatform);
        return true;
    case kGfxCmdDestroyRenderSurfacePlatform:
        // The proxy is kept here; it is freed by the dealloc command.
        if (RenderSurfaceBase* real = RealSurface(command.Group().TakeRef<RenderSurfaceBase>()))
            device.DestroyRenderSurfacePlatform(real);
        return true;
    case kGfxCmdDeallocRenderSurface:
    {
        RenderSurfaceBase* surface = command.Group().TakeRef<RenderSurfaceBase>();
        // Resolved before the proxy is freed, as the proxy leads to the real surface. The proxy is
        // freed even if it has no real one, and must not be named by later commands.
        if (RenderSurfaceBase* real = RealSurface(surface))
            device.DeallocRenderSurface(real);
        FreeWithLabel(surface, kMemGfxDevice);
        return true;
    }
    case kGfxCmdCopyRenderSurfaceDesc:
    {
        // The destination comes first in this command, while the color resolve below reads its
        // source first. Swapping the two reads would copy the wrong way.
        RenderSurfaceBase* destination = RealSurface(command.Group().TakeRef<RenderSurfaceBase>());
        RenderSurfaceBase* source = RealSurface(command.Group().TakeRef<RenderSurfaceBase>());
        if (destination != nullptr && source != nullptr)
            device.CopyRenderSurfaceDesc(destination, source);
        return true;
    }
    case kGfxCmdDiscardContents:
    {
        RenderSurfaceBase* real = RealSurface(command.Group().TakeRef<RenderSurfaceBase>());
        device.DiscardContents(real);
        return true;
    }
    case kGfxCmdResolveColorSurface:
    {
        // The source is taken in a statement of its own so that it is certain to be read before
        // the destination.
        RenderSurfaceBase* source = RealSurface(command.Group().TakeRef<RenderSurfaceBase>());
        device.ResolveColorSurface(source, RealSurface(command.Group().TakeRef<RenderSurfaceBase>()));
        return true;
    }
    case kGfxCmdResolveDepthIntoTexture:
    {
        GfxGroupReader group = command.Group();
        RenderSurfaceBase* color = RealSurface(group.TakeRef<RenderSurfaceBase>());
        device.ResolveDepthIntoTexture(color, RealSurface(group.TakeRef<RenderSurfaceBase>()));
        return true;
    }
    case kGfxCmdSetSurfaceFlags:
    {
        GfxGroupReader group = command.Group();
        RenderSurfaceBase* surface = RealSurface(group.TakeRef<RenderSurfaceBase>());
        const uint32_t flags = group.Take<uint32_t>();
        const uint32_t keepMask = group.Take<uint32_t>();
        // Checked after the flags and mask are read, so a skipped call still consumes its values.
        if (surface != nullptr)
            device.SetSurfaceFlags(surface, flags, keepMask);
        return true;
    }
    case kGfxCmdGrabIntoRenderTexture:
    {
        GfxGroupReader group = command.Group();
        RenderSurfaceBase* color = RealSurface(group.TakeRef<RenderSurfaceBase>());
        RenderSurfaceBase* depth = RealSurface(group.TakeRef<RenderSurfaceBase>());
        const int x = group.Take<int32_t>();
        const int y = group.Take<int32_t>();
        const int width = group.Take<int32_t>();
        const int height = group.Take<int32_t>();
        device.GrabIntoRenderTexture(color, depth, x, y, width, height);
        return true;
    }
    case kGfxCmdSetRenderSurfaceName:
    {
        RenderSurfaceBase* real = RealSurface(command.Group().TakeRef<RenderSurfaceBase>());
        // The name follows the surface reference in the stream, and the copy keeps it
        // zero-terminated for the length of the call.
        const std::string name(command.String());
        device.SetRenderSurfaceName(real, name.c_str());
        return true;
    }
    case kGfxCmdSetRenderTargets:
        // The setup arrives with the client's surfaces in it, so it goes through RealTargets
        // before the device sees it.
        device.SetRenderTargets(RealTargets(command.Group().Take<RenderTargetSetup>(), device));
        return true;
    default:
        return false;
    }
}
