/*
 * Keeps the plug-in list, one listener and the last renderer kind behind a single mutex, and
 * passes device and render events on. Dispatches copy what they need under the lock and call after
 * releasing it, so a callback can use these functions without deadlock. Device events reach the
 * listener first, then the plug-ins in the order they were added; render events go to the plug-ins
 * alone.
 */
#include "Runtime/GfxDevice/RenderingPlugins.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Utilities/StaticVectorHolder.h"

#include <mutex>
#include <vector>

namespace
{
struct RenderingPluginRegistry
{
    std::mutex mutex;
    // Made with the registry and kept for the process.
    StaticVectorHolder<RenderingPlugin> plugins{"RenderingPlugins", "GfxDevice", kMemGfxDevice, 16, false, 0};
    int rendererKind = 0;
    PluginDeviceEventListener listener = nullptr;

    // Returns the shared list itself, so the caller must hold the mutex for as long as it uses the
    // reference.
    dynamic_array<RenderingPlugin>& List() { return *plugins.Get(); }
};

RenderingPluginRegistry& Registry()
{
    static RenderingPluginRegistry registry;
    return registry;
}

// Takes the mutex itself, and std::mutex is not recursive: never call this with the lock held.
std::vector<RenderingPlugin> Snapshot()
{
    RenderingPluginRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return std::vector<RenderingPlugin>(registry.List().begin(), registry.List().end());
}
} // namespace

void AddRenderingPlugin(const RenderingPlugin& plugin)
{
    RenderingPluginRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.List().push_back(plugin);
}

void RemoveAllRenderingPlugins()
{
    RenderingPluginRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.List().clear();
    // The listener is not reset, so it goes on hearing device events after the list is emptied.
    registry.rendererKind = 0;
}

void SetPluginDeviceEventListener(PluginDeviceEventListener listener)
{
    RenderingPluginRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.listener = listener;
}

void NotifyRenderingPluginsOfDeviceEvent(GfxDevice* device, int deviceType, int eventType)
{
    PluginDeviceEventListener listener = nullptr;
    {
        RenderingPluginRegistry& registry = Registry();
        std::lock_guard<std::mutex> lock(registry.mutex);
        // Other events, shutdown included, leave the stored kind as it was.
        if (eventType == kGfxDeviceEventInitialize)
            registry.rendererKind = deviceType;
        listener = registry.listener;
    }
    if (listener != nullptr)
        listener(deviceType, eventType);
    // The copy is made after the listener returns, so a plug-in the listener adds still hears this
    // event.
    for (const RenderingPlugin& plugin : Snapshot())
    {
        if (plugin.deviceEvent != nullptr)
            plugin.deviceEvent(device, deviceType, eventType);
    }
}

int GetRenderingPluginRendererKind()
{
    RenderingPluginRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return registry.rendererKind;
}

void IssueRenderingPluginEvent(int eventId)
{
    for (const RenderingPlugin& plugin : Snapshot())
    {
        // Looked up for each plug-in: an earlier one may have ended the device.
        GfxDevice* device = GetRealGfxDevicePointer();
        // Ends the whole dispatch, not just this plug-in's turn.
        if (device == nullptr)
            return;
        if (plugin.renderEvent == nullptr)
            continue;
        device->BeforePluginEvent();
        plugin.renderEvent(eventId);
        device->AfterPluginEvent();
    }
}

unsigned GetRenderingPluginCount()
{
    RenderingPluginRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return static_cast<unsigned>(registry.List().size());
}

int CallRenderingPluginCallback(unsigned index, void* data)
{
    RenderingPlugin plugin;
    {
        RenderingPluginRegistry& registry = Registry();
        std::lock_guard<std::mutex> lock(registry.mutex);
        // The index is checked under the same lock as the copy, so the list cannot shrink in
        // between.
        if (index >= registry.List().size())
            return 0;
        plugin = registry.List()[index];
    }
    return plugin.general != nullptr ? plugin.general(data, data) : 0;
}
