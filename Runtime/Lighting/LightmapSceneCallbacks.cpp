/*
 * Forwards scene events to the lightmap settings: the load callback gathers the instance IDs of
 * the awoken objects and passes them on, while the unload callback is the settings' own function,
 * registered directly. Removal must name the same function pointers that were registered.
 */
#include "Runtime/Lighting/LightmapSceneCallbacks.h"

#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/Lighting/LightmapSettings.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Transform/RuntimeSceneManager.h"

#include <vector>

namespace
{
// An additive load merges the loaded scene's own lightmap settings, which are
// among these objects.
void SceneAwoken(int32_t sceneHandle, AwakeFromLoadQueue& queue, int32_t loadMode)
{
    // The queue sorts its items into buckets, so they are flattened into one list. It lives only
    // for this call, and the receiver must not keep the pointer.
    std::vector<int32_t> loaded;
    for (int bucket = 0; bucket < AwakeFromLoadQueue::kBucketCount; ++bucket)
        for (const AwakeFromLoadQueue::Item& item : queue.GetBucket(bucket))
            loaded.push_back(item.instanceID);
    LightmapSettingsSceneLoaded(sceneHandle, loaded.data(), loaded.size(), loadMode);
}
} // namespace

void InstallLightmapSceneCallbacks()
{
    GetGlobalCallbacks().afterSceneAwake.Register(&SceneAwoken);
    GetRuntimeSceneManager().GetCallbacks().sceneUnloaded.Register(&LightmapSettingsSceneUnloaded);
}

void RemoveLightmapSceneCallbacks()
{
    GetRuntimeSceneManager().GetCallbacks().sceneUnloaded.Unregister(&LightmapSettingsSceneUnloaded);
    GetGlobalCallbacks().afterSceneAwake.Unregister(&SceneAwoken);
}
