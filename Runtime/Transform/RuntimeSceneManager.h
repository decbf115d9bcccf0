#pragma once

#include "Runtime/Modules/CallbackArray.h"
#include "Runtime/Transform/Scene.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <set>
#include <string>

class AsyncOperation;
class GarbageCollectorState;
class Object;

// How a scene load treats the scenes already loaded.
enum LoadSceneMode : int32_t
{
    kLoadSceneSingle = 0,   // replaces the loaded scenes
    kLoadSceneAdditive = 1, // adds to them
    kLoadSceneFirst = 2,    // the application's first scene, replacing the empty start scene
};

// Where a scene request leads: filled by ResolveSceneRequest.
struct SceneRequest
{
    std::string scenePath;
    std::string filePath;
    std::string sharedAssetsPath;
    int32_t buildIndex = -1;
};

// The scenes of the running game, loading or loaded, in creation order; the
// active scene; the stack of scenes being activated; and the game objects
// that survive single scene loads.
class RuntimeSceneManager
{
public:
    // The hook points of scene loading, called on the main thread (the awake
    // of a scene's objects is announced through the global callback lists).
    struct Callbacks
    {
        CallbackArray<int32_t> sceneUnloaded;              // scene handle
        CallbackArray<Scene*, Scene*> activeSceneChanged;  // previous, new
        CallbackArray<> afterSceneContentUnload;
        CallbackArray<> sceneLoaded;
    };

    RuntimeSceneManager();
    virtual ~RuntimeSceneManager();
    RuntimeSceneManager(const RuntimeSceneManager&) = delete;
    RuntimeSceneManager& operator=(const RuntimeSceneManager&) = delete;

    Callbacks& GetCallbacks() { return m_Callbacks; }

    // A new record (fresh handle, state not loaded) appended to the list.
    Scene* CreateSceneRecord(const std::string& scenePath, const std::string& sharedAssetsPath, int32_t buildIndex);
    // An empty loaded scene with its default managers, appended.
    Scene* CreateEmptyScene();
    Scene* CreateAndActivateEmptyScene();

    // The active scene, else the scene being activated, else null.
    Scene* GetActiveScene() const;
    // False unless the scene is loaded and not active yet. Installs its
    // managers and tells the active-scene-changed callbacks.
    bool SetActiveScene(Scene* scene);
    virtual Scene* GetSceneByHandle(int32_t handle) const;
    const dynamic_array<Scene*>& GetScenes() const { return m_Scenes; }
    // The scene whose objects are being activated: waking root transforms
    // join it. Null outside an activation.
    Scene* GetIntegratingScene() const;
    void PushIntegratingScene(Scene& scene);
    // The scene becomes loaded, and active when no scene is.
    void PopIntegratingScene();

    // Destroys the scene's objects and managers. Refuses a scene not in the
    // list, one still loading and the last loaded scene (warning).
    bool UnloadScene(Scene* scene);
    // Deletes the record; false when it is not in the list.
    bool RemoveScene(Scene* scene);
    // Every root of `source` joins `destination`'s roots, in order; then the
    // emptied source unloads and, when that succeeded, its record goes.
    virtual void MergeScenes(Scene* source, Scene* destination);
    // After a single load destroyed the scenes' objects: tells the
    // scene-unloaded callbacks about every loaded scene and deletes every
    // record but those still loading; no scene is active afterwards.
    void DropLoadedScenes();
    // Deletes every scene; their roots leave their lists.
    void UnloadAllScenes();

    // Keeps a root game object, or the root game object of a component, out
    // of the unloading of scenes; anything else is refused with a warning.
    bool DontDestroyOnLoad(Object& object);
    bool IsKeptAcrossLoads(int32_t gameObjectInstanceID) const;
    // The survivors with everything they own; survivors destroyed meanwhile
    // leave the list.
    void CollectSurvivors(std::set<int32_t>& instanceIDs);
    void ClearSurvivors() { m_KeptAcrossLoads.clear(); }

    // The unused-asset collector's roots: every scene's managers.
    static void AddGarbageCollectionRoots(GarbageCollectorState& state);

    // The load members (scene requests, loads) live with the loading code.
    // By name (build index -1) or by build index; false, with the error
    // logged for a name found nowhere, when the scene is not in the build.
    static bool ResolveSceneRequest(const char* name, int32_t buildIndex, SceneRequest& request);
    // Makes the record and queues its load; the operation comes with the
    // caller's reference, the record through `scene`.
    AsyncOperation* LoadScene(const std::string& scenePath, const std::string& filePath,
                              const std::string& sharedAssetsPath, int32_t buildIndex, LoadSceneMode mode,
                              bool mustCompleteSynchronously, Scene** scene = nullptr);
    AsyncOperation* LoadSceneOperationFor(Scene& scene, const std::string& filePath, LoadSceneMode mode,
                                          bool mustCompleteSynchronously);
    // Loads the scene and waits for the whole queue.
    Scene* LoadSceneSync(const std::string& scenePath, const std::string& filePath,
                         const std::string& sharedAssetsPath, int32_t buildIndex, LoadSceneMode mode);

private:
    bool Owns(const Scene* scene) const;
    void DeleteScene(Scene* scene);

    dynamic_array<Scene*> m_Scenes;
    Scene* m_ActiveScene = nullptr;
    dynamic_array<Scene*> m_IntegratingScenes;
    // Instance ids of the game objects kept across loads, in the order kept.
    dynamic_array<int32_t> m_KeptAcrossLoads;
    Callbacks m_Callbacks;
};

RuntimeSceneManager& GetRuntimeSceneManager();
