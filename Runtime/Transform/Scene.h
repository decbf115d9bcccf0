#pragma once

#include "Runtime/Strings/EngineString.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>

class AwakeFromLoadQueue;
class Transform;

// A transform's membership in a scene's list of root transforms. Both links
// are null while the transform is in no list.
struct RootTransformNode
{
    RootTransformNode* previous = nullptr;
    RootTransformNode* next = nullptr;
    Transform* owner = nullptr;

    bool IsLinked() const { return next != nullptr; }
};

// The load state of a scene record.
enum SceneLoadState : int32_t
{
    kSceneNotLoaded = 0,
    kSceneLoading = 1,
    kSceneLoaded = 2,
};

// The four per-scene manager slots: manager-table indices 23 to 26.
inline constexpr int32_t kFirstSceneManagerIndex = 23;
inline constexpr int32_t kSceneManagerSlotCount = 4;

// One scene of the running game, loading or loaded. Of its contents the
// hierarchy code needs only the list of root transforms: absolute paths and
// scene walks start there.
class Scene
{
public:
    // Taken from the run-time instance-id counter when the record is made.
    int32_t handle = 0;
    // The scene's asset path; empty for an empty scene.
    EngineString path;
    // The path's last component without extension, or the name a script
    // asked for.
    EngineString name;
    EngineString sharedAssetsPath;
    int32_t buildIndex = -1;
    int32_t loadState = kSceneNotLoaded;
    // Instance ids of the scene's managers for table indices 23 to 26; 0 for
    // none.
    int32_t managers[kSceneManagerSlotCount] = {};

    Scene();
    // Roots still listed are unlinked and forget this scene.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Links the transform at the end of the list and records this scene as its
    // owner; nothing when the transform is already in a list.
    void AddRootTransform(Transform& transform);
    // Unlinks the transform from whichever list holds it and clears both
    // links; the owning scene is left as it was. Nothing when not listed.
    static void RemoveRootTransform(Transform& transform);

    // Records the scene's managers: for each of the four slots the first
    // level manager of the slot's class among the queue's managers (a second
    // one is reported), else a new one with default values. Null queue: all
    // new.
    void RegisterManagers(const AwakeFromLoadQueue* queue);
    // Puts the scene's managers into the manager table; slots without one
    // keep what they hold.
    void InstallManagers() const;
    // Destroys the scene's managers and forgets them.
    void DestroyManagers();

    size_t GetRootCount() const;
    // The roots in the order they joined.
    void GetRootTransforms(dynamic_array<Transform*>& output) const;
    bool ContainsRoot(const Transform& transform) const;

private:
    // Circular list around a sentinel that is never an owner's node.
    RootTransformNode m_Roots;
};
