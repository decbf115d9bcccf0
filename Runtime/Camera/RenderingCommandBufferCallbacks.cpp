/*
 * Keeps device callbacks in a fixed table where the index is the handle: registering finds or
 * fills a slot, unregistering empties it, and lookups return null for an empty slot or an index
 * out of range.
 */
#include "Runtime/Camera/RenderingCommandBufferCallbacks.h"

#include "Runtime/Modules/CallbackArray.h"

namespace
{
// Indices stay put for the life of a registration: records hold them.
RenderingDeviceCallback g_DeviceCallbacks[kMaxRenderingDeviceCallbacks];
} // namespace

int32_t RegisterRenderingDeviceCallback(RenderingDeviceCallback callback)
{
    if (callback == nullptr)
        return -1;
    int32_t freeIndex = -1;
    for (int32_t index = 0; index < kMaxRenderingDeviceCallbacks; ++index)
    {
        if (g_DeviceCallbacks[index] == callback)
            return index;
        // The first free slot is only remembered, since the callback may sit further on: with slot
        // 0 free and the callback in slot 1, the answer is 1.
        if (g_DeviceCallbacks[index] == nullptr && freeIndex < 0)
            freeIndex = index;
    }
    if (freeIndex < 0)
    {
        ReportCallbackArrayFull();
        return -1;
    }
    g_DeviceCallbacks[freeIndex] = callback;
    return freeIndex;
}

void UnregisterRenderingDeviceCallback(int32_t index)
{
    if (index >= 0 && index < kMaxRenderingDeviceCallbacks)
        g_DeviceCallbacks[index] = nullptr;
}

RenderingDeviceCallback FindRenderingDeviceCallback(int32_t index)
{
    if (index < 0 || index >= kMaxRenderingDeviceCallbacks)
        return nullptr;
    return g_DeviceCallbacks[index];
}
