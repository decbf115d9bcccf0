#pragma once
// Native rendering plug-ins: code outside the engine that renders with the
// graphics device's API and wants to hear when the device comes and goes.
// Each record holds the plug-in's general callback, its device-event callback
// and its render-event callback (any may be null). Nothing this system ships
// adds a plug-in, so every dispatch finds the list empty unless one is added.
// The list is guarded by a mutex; dispatches call over a copy taken under it,
// so a callback may add plug-ins (heard from the next dispatch on).

#include <cstddef>

class GfxDevice;

struct RenderingPlugin
{
    int (*general)(void* first, void* second) = nullptr;
    void (*deviceEvent)(GfxDevice* device, int deviceType, int eventType) = nullptr;
    void (*renderEvent)(int eventId) = nullptr;
};

enum GfxDeviceEventType : int
{
    kGfxDeviceEventInitialize = 0,
    kGfxDeviceEventShutdown = 1,
};

void AddRenderingPlugin(const RenderingPlugin& plugin);
// Empties the list (a new engine run in one process).
void RemoveAllRenderingPlugins();

// Event 0 (the device is initialised) also remembers the device type as the
// current renderer kind; then every plug-in's device-event callback.
void NotifyRenderingPluginsOfDeviceEvent(GfxDevice* device, int deviceType, int eventType);
// The plug-in interface registry lives above this library; it hears every
// device event through this one listener, called after event 0 stored the
// device type and before the plug-ins' own callbacks. Null removes it.
using PluginDeviceEventListener = void (*)(int deviceType, int eventType);
void SetPluginDeviceEventListener(PluginDeviceEventListener listener);

// The device type of the last initialisation event; 0 before one.
int GetRenderingPluginRendererKind();
// With a graphics device: each render-event callback between the real
// device's BeforePluginEvent and AfterPluginEvent. Nothing without a device.
void IssueRenderingPluginEvent(int eventId);
unsigned GetRenderingPluginCount();
// The general callback of the plug-in at `index` with `data` as both
// arguments; 0 for an index past the list or a plug-in without one.
int CallRenderingPluginCallback(unsigned index, void* data);
