#include "Runtime/Camera/ProceduralDraw.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"

#include <algorithm>
#include <cstdint>

namespace
{
// A procedural draw counts as one draw call and one batch; its primitives
// (both counters) and vertices grow by `elements`. Elements are counted in
// 64 bits and saturate: a script may ask for any counts.
void CountProceduralDraw(GfxDeviceStats::Counters& counters, int64_t elements)
{
    const auto add = [](int32_t& counter, int64_t amount)
    {
        const int64_t sum = static_cast<int64_t>(counter) + amount;
        counter = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
    };
    add(counters.drawCalls, 1);
    add(counters.batches, 1);
    add(counters.primitives, elements);
    add(counters.primitivesSecondary, elements);
    add(counters.vertices, elements);
}
} // namespace

void DrawProcedural(GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount)
{
    if (instanceCount >= 2 && !GetGraphicsCaps().hasInstancing)
    {
        ReportLogMessage("Can't do instanced Graphics.DrawProcedural", 0, "", 0, kLogModeError);
        return;
    }
    GfxDevice& device = GetGfxDevice();
    device.DrawNullGeometry(topology, vertexCount, instanceCount);
    const int64_t elements = static_cast<int64_t>(std::max(vertexCount, 0)) * std::max(instanceCount, 0);
    CountProceduralDraw(device.GetFrameStats().counters, elements);
}

void DrawProceduralIndirect(GfxPrimitiveType topology, int32_t argumentsBuffer, int32_t argumentsOffset)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasInstancing || !caps.hasComputeShaders)
    {
        ReportLogMessage("Can't do indirect Graphics.DrawProcedural", 0, "", 0, kLogModeError);
        return;
    }
    if (argumentsBuffer == 0)
    {
        ReportLogMessage("Graphics.DrawProcedural with invalid buffer", 0, "", 0, kLogModeError);
        return;
    }
    GfxDevice& device = GetGfxDevice();
    device.DrawNullGeometryIndirect(topology, argumentsBuffer, argumentsOffset);
    // The counts live on the GPU: every counter grows by one.
    CountProceduralDraw(device.GetFrameStats().counters, 1);
}
