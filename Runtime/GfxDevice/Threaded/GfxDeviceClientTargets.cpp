#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include "Runtime/Logging/LogAssert.h"

namespace
{
// A depth surface of another size than the colour surface it is bound with
// is a caller's mistake the device would only show as clipped rendering.
bool SurfaceSizesDiffer(const RenderTargetSetup& setup)
{
    const RenderSurfaceBase* color = setup.colorCount > 0 ? setup.color[0] : nullptr;
    const RenderSurfaceBase* depth = setup.depth;
    if (color == nullptr || color->backBuffer != 0 || depth == nullptr)
        return false;
    return color->width != depth->width || color->height != depth->height;
}
} // namespace

void GfxDeviceClient::SetRenderTargets(const RenderTargetSetup& setup)
{
    if (SurfaceSizesDiffer(setup))
    {
        ReportLogMessage("Dimensions of color surface does not match dimensions of depth surface", 0, "", 0,
                         kLogModeError);
    }
    Forward([&](GfxDevice& device) { device.SetRenderTargets(setup); });
}
