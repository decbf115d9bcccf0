#pragma once

#include "Runtime/Transform/Scene.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class Object;

// The loaded scenes in load order (the scene being loaded is the last entry;
// an entry may be null) and the scene set active explicitly.
class RuntimeSceneManager
{
public:
    RuntimeSceneManager();
    ~RuntimeSceneManager();
    RuntimeSceneManager(const RuntimeSceneManager&) = delete;
    RuntimeSceneManager& operator=(const RuntimeSceneManager&) = delete;

    // Creates an empty scene, appends it to the list and makes it active.
    Scene* CreateEmptyActiveScene();
    // The scene set active explicitly, else the last scene of the list, else
    // null.
    Scene* GetActiveScene() const;
    // Null clears the explicit choice. A scene the manager does not own is
    // refused and changes nothing.
    bool SetActiveScene(Scene* scene);

    const dynamic_array<Scene*>& GetScenes() const { return m_Scenes; }
    // The last entry of the list, null when the list is empty.
    Scene* GetLastScene() const;
    // Appends a slot for a scene whose loading has not produced it yet.
    void AppendPendingSceneSlot();
    // Deletes every scene; their roots leave their lists.
    void UnloadAllScenes();

    // Keeps a root game object, or the root game object of a component, out
    // of the unloading of scenes; anything else is refused with a warning.
    bool DontDestroyOnLoad(Object& object);
    bool IsKeptAcrossLoads(int32_t gameObjectInstanceID) const;

private:
    bool Owns(const Scene* scene) const;

    dynamic_array<Scene*> m_Scenes;
    Scene* m_ActiveScene = nullptr;
    // Instance ids of the game objects kept across loads, in the order kept.
    dynamic_array<int32_t> m_KeptAcrossLoads;
};

RuntimeSceneManager& GetRuntimeSceneManager();
