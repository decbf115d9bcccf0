/*
 * Draws a number of vertices without passing any geometry: with m_Record off the device is called
 * through Forward, otherwise the topology and both counts are written as 32-bit values in this
 * order.
 */
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

void GfxDeviceClient::DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount)
{
    if (!m_Record)
        return Forward([&](GfxDevice& device)
                       { device.DrawNullGeometry(topology, vertexCount, instanceCount); });
    GfxCommandOut out(*m_Writer, kGfxCmdDrawNullGeometry);
    out.Group().Put(int32_t(topology));
    out.Group().Put(int32_t(vertexCount));
    out.Group().Put(int32_t(instanceCount));
    out.Finish();
}
