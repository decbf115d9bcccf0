#pragma once

// Keeps the lightmap settings (and through them the realtime GI) in step with
// the scenes: once a loaded scene's objects are awake, and when a scene is
// unloaded.
void InstallLightmapSceneCallbacks();
void RemoveLightmapSceneCallbacks();
