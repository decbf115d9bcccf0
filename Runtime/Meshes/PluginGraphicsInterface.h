#pragma once

#include "Runtime/Meshes/PluginInterfaceRegistry.h"

// The interface the engine registers for plug-ins that render: the current
// renderer type, and subscription to the graphics device's events (0 when
// the device has initialised, 1 when it is being destroyed).
using PluginDeviceEventCallback = void (*)(int eventType);

struct PluginGraphicsInterface
{
    int (*getRenderer)();
    void (*registerDeviceEventCallback)(PluginDeviceEventCallback callback);
    void (*unregisterDeviceEventCallback)(PluginDeviceEventCallback callback);
};

// As four 32-bit words in memory order: 0xA4DDB544, 0x7CBA0A9C, 0x6EB17B11,
// 0x8C5AD492.
inline constexpr PluginInterfaceId kPluginGraphicsInterfaceId = {0x7CBA0A9CA4DDB544ull,
                                                                 0x8C5AD4926EB17B11ull};

// The renderer type device event 0 last reported; 4 before any.
int GetPluginRendererType();
// Appends the callback (a null one is ignored); the 65th is refused with an
// error in the log.
void RegisterPluginDeviceEventCallback(PluginDeviceEventCallback callback);
// Removes its first slot, keeping the others' order; unknown ones change nothing.
void UnregisterPluginDeviceEventCallback(PluginDeviceEventCallback callback);

// Registers the record under its identifier and starts hearing the device's
// events; stopping forgets the callbacks and the renderer type.
void StartPluginGraphicsInterface();
void StopPluginGraphicsInterface();
