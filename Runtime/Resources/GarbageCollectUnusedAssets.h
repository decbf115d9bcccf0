#pragma once

#include <cstdint>

// Mode 1 counts what script objects hold (through the scripting runtime's
// liveness walk); mode 0 only what native objects refer to.
constexpr int32_t kUnloadUnusedAssetsNativeOnly = 0;
constexpr int32_t kUnloadUnusedAssetsIncludeScripts = 1;

// Unloads every asset nothing references: marks from the roots (scene
// components, the global managers, never-unload objects, the holders on the
// collection list and, in mode 1, what scripts hold), then deletes every
// unmarked candidate in batches. Main thread, while nothing loads. Scene game
// objects and transforms are never candidates, nor is an asset bundle.
void GarbageCollectUnusedAssets(int32_t mode);
