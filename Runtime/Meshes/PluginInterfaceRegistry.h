#pragma once

#include <compare>
#include <cstdint>

// Native plug-ins (linked in, never loaded at run time) find the engine's
// services through one record of two functions: look an interface up by its
// 128-bit identifier, or register one. Main thread only, so no lock.
struct PluginInterfaceId
{
    uint64_t high = 0;
    uint64_t low = 0;

    // Ordered by the high half, then the low half.
    friend auto operator<=>(const PluginInterfaceId&, const PluginInterfaceId&) = default;
};
// Passed by value, the identifier is four 32-bit words in memory order: the
// low then high word of `high`, the low then high word of `low`.
static_assert(sizeof(PluginInterfaceId) == 16);

struct PluginInterfaceRegistry
{
    void* (*getInterface)(PluginInterfaceId id);
    void (*registerInterface)(PluginInterfaceId id, void* pluginInterface);
};

// The record handed to plug-ins.
const PluginInterfaceRegistry& GetPluginInterfaceRegistry();

// The pointer registered under `id`, or null.
void* GetPluginInterface(PluginInterfaceId id);
// A second registration under the same identifier is ignored: the first stays.
// A null one is not a registration.
void RegisterPluginInterface(PluginInterfaceId id, void* pluginInterface);

// Start-up makes the empty registry and registers the engine's own graphics
// interface; shutdown drops every entry.
void StartPluginInterfaceRegistry();
void StopPluginInterfaceRegistry();
