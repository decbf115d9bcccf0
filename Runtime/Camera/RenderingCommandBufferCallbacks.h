#pragma once

#include <cstdint>

// The native functions command buffers may run on the device. A record names
// one by the index its registration gave, so a stream read from anywhere can
// only run code that was registered, never an address of its choosing.
using RenderingDeviceCallback = void (*)(int32_t eventID);

// The table's size; a registration beyond it is refused.
constexpr int32_t kMaxRenderingDeviceCallbacks = 64;

// The callback's index (the same one when it is registered already), or -1
// with "Callback registration failed. Increase kMaxCallback." when full.
int32_t RegisterRenderingDeviceCallback(RenderingDeviceCallback callback);
// Frees the index; records naming it afterwards are refused.
void UnregisterRenderingDeviceCallback(int32_t index);
// The callback registered under the index, or null.
RenderingDeviceCallback FindRenderingDeviceCallback(int32_t index);
