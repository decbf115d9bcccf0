#include "Runtime/Meshes/PluginInterfaceRegistry.h"

#include "Runtime/Meshes/PluginGraphicsInterface.h"

#include <map>
#include <memory>

namespace
{
using InterfaceMap = std::map<PluginInterfaceId, void*>;

// Made at start-up and gone after shutdown: a plug-in that asks then finds
// nothing, and a registration then is dropped.
std::unique_ptr<InterfaceMap>& Interfaces()
{
    static std::unique_ptr<InterfaceMap> interfaces;
    return interfaces;
}

constexpr PluginInterfaceRegistry kRegistry = {&GetPluginInterface, &RegisterPluginInterface};
} // namespace

const PluginInterfaceRegistry& GetPluginInterfaceRegistry()
{
    return kRegistry;
}

void* GetPluginInterface(PluginInterfaceId id)
{
    const InterfaceMap* interfaces = Interfaces().get();
    if (interfaces == nullptr)
        return nullptr;
    const auto found = interfaces->find(id);
    return found != interfaces->end() ? found->second : nullptr;
}

void RegisterPluginInterface(PluginInterfaceId id, void* pluginInterface)
{
    // Kept, a null one would look like none yet refuse every later one.
    if (pluginInterface == nullptr)
        return;
    if (InterfaceMap* interfaces = Interfaces().get())
        interfaces->emplace(id, pluginInterface);
}

void StartPluginInterfaceRegistry()
{
    Interfaces() = std::make_unique<InterfaceMap>();
    StartPluginGraphicsInterface();
}

void StopPluginInterfaceRegistry()
{
    StopPluginGraphicsInterface();
    Interfaces().reset();
}
