#pragma once

#include <cstdint>
#include <string>

class AsyncOperation;

// Services the scene loading calls that live above it or beside it: they
// install themselves here at start-up. An empty slot is skipped.
struct SceneLoadHooks
{
    // Queues an unused-asset collection in the given mode with the preload
    // manager and returns it with the creator's reference (the loading
    // releases it), or null.
    AsyncOperation* (*queueUnusedAssetCollection)(int32_t mode) = nullptr;
    // The player's work right after a level has loaded: the after-level-load
    // callbacks, the free temporary render textures, the device state.
    void (*afterLevelLoad)() = nullptr;
    // The player's work once the logged-once messages are forgotten and the
    // scripts' garbage is collected: the calls waiting for a load, the
    // quality level applied again.
    void (*afterLevelCollection)() = nullptr;
    // The time manager's per-level reset.
    void (*resetLevelTiming)() = nullptr;
    // The file of a level that a loaded streamed-scene bundle carries; empty
    // when none does. The bundle registry installs it.
    std::string (*findStreamedScenePath)(const std::string& levelName) = nullptr;
};

SceneLoadHooks& GetSceneLoadHooks();

// The unused-asset collector installs its queueing through this.
inline void SetUnusedAssetCollectionQueuer(AsyncOperation* (*queuer)(int32_t mode))
{
    GetSceneLoadHooks().queueUnusedAssetCollection = queuer;
}
