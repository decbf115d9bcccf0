/*
 * Keeps plugin entry functions in registration order and calls the one at a given index.
 */
#include "Runtime/Audio/EffectPluginRegistry.h"

#include <cstddef>
#include <vector>

namespace
{
std::vector<NativeAudioPluginEntry>& Plugins()
{
    // A function-local static is built on first use, so registering during static start-up works
    // whatever the initialization order.
    static std::vector<NativeAudioPluginEntry> plugins;
    return plugins;
}
} // namespace

void RegisterNativeAudioPlugin(NativeAudioPluginEntry entry)
{
    if (entry != nullptr)
        Plugins().push_back(entry);
}

int GetNativePluginCount()
{
    return static_cast<int>(Plugins().size());
}

int GetNativePluginAudioEffects(int index, EffectDefinition*** definitions)
{
    if (index < 0 || index >= GetNativePluginCount())
        return 0;
    return Plugins()[static_cast<size_t>(index)](definitions);
}
