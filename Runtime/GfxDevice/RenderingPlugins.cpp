#include "Runtime/GfxDevice/RenderingPlugins.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

#include <mutex>
#include <vector>

namespace
{
struct RenderingPluginRegistry
{
    std::mutex mutex;
    std::vector<RenderingPlugin> plugins;
    int rendererKind = 0;
    PluginDeviceEventListener listener = nullptr;
};

RenderingPluginRegistry& Registry()
{
    static RenderingPluginRegistry registry;
    return registry;
}

std::vector<RenderingPlugin> Snapshot()
{
    RenderingPluginRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return registry.plugins;
}
} // namespace

void AddRenderingPlugin(const RenderingPlugin& plugin)
{
    RenderingPluginRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.plugins.push_back(plugin);
}

void RemoveAllRenderingPlugins()
{
    RenderingPluginRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.plugins.clear();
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
        if (eventType == kGfxDeviceEventInitialize)
            registry.rendererKind = deviceType;
        listener = registry.listener;
    }
    if (listener != nullptr)
        listener(deviceType, eventType);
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
    return static_cast<unsigned>(registry.plugins.size());
}

int CallRenderingPluginCallback(unsigned index, void* data)
{
    RenderingPlugin plugin;
    {
        RenderingPluginRegistry& registry = Registry();
        std::lock_guard<std::mutex> lock(registry.mutex);
        if (index >= registry.plugins.size())
            return 0;
        plugin = registry.plugins[index];
    }
    return plugin.general != nullptr ? plugin.general(data, data) : 0;
}
