/*
 * Keeps the current renderer type and the plug-ins' event callbacks, and offers both through one
 * constant record of function pointers. Device events arrive at HearDeviceEvent, which updates the
 * type and passes the event on. Starting needs the interface registry's map to exist already,
 * since a registration without one is dropped.
 */
#include "Runtime/Meshes/PluginGraphicsInterface.h"

#include "Runtime/GfxDevice/RenderingPlugins.h"
#include "Runtime/Modules/CallbackArray.h"

namespace
{
constexpr int kRendererTypeBeforeDevice = 4;

int g_RendererType = kRendererTypeBeforeDevice;
CallbackArray<int> g_DeviceEventCallbacks;

constexpr PluginGraphicsInterface kGraphicsInterface = {
    &GetPluginRendererType, &RegisterPluginDeviceEventCallback, &UnregisterPluginDeviceEventCallback};

void HearDeviceEvent(int deviceType, int eventType)
{
    // The type is stored before the callbacks run, so a callback that asks for it during event 0
    // gets the new one; other events leave it as it was.
    if (eventType == kGfxDeviceEventInitialize)
        g_RendererType = deviceType;
    g_DeviceEventCallbacks.Invoke(eventType);
}
} // namespace

int GetPluginRendererType()
{
    return g_RendererType;
}

void RegisterPluginDeviceEventCallback(PluginDeviceEventCallback callback)
{
    // The next device event would call through it.
    if (callback == nullptr)
        return;
    g_DeviceEventCallbacks.Register(callback);
}

void UnregisterPluginDeviceEventCallback(PluginDeviceEventCallback callback)
{
    g_DeviceEventCallbacks.Unregister(callback);
}

void StartPluginGraphicsInterface()
{
    // Plug-ins only read the record, which is why a constant one can be handed out.
    RegisterPluginInterface(kPluginGraphicsInterfaceId,
                            const_cast<PluginGraphicsInterface*>(&kGraphicsInterface));
    SetPluginDeviceEventListener(&HearDeviceEvent);
}

void StopPluginGraphicsInterface()
{
    SetPluginDeviceEventListener(nullptr);
    g_DeviceEventCallbacks = CallbackArray<int>();
    g_RendererType = kRendererTypeBeforeDevice;
}
