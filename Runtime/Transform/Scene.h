#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>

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

// A loaded scene. Of its contents the hierarchy code needs only the list of
// root transforms: absolute paths and scene walks start there.
class Scene
{
public:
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

    size_t GetRootCount() const;
    // The roots in the order they joined.
    void GetRootTransforms(dynamic_array<Transform*>& output) const;
    bool ContainsRoot(const Transform& transform) const;

private:
    // Circular list around a sentinel that is never an owner's node.
    RootTransformNode m_Roots;
};
