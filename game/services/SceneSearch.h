#pragma once

// Searching the scene's hierarchy: a child by name at any depth (a direct
// child first) and the path texts of transforms and objects.

#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"

namespace Game
{
using brisol::Ref;

class SceneSearch
{
public:
    // Separates the names of a path; a root's path starts with it.
    static constexpr char kSeparator[] = "/";

    // The root's direct child of the name, else the first match under the
    // children in index order; null when none. A null root raises.
    static Ref<OrvexEngine::Transform> FindChildRecursive(Ref<OrvexEngine::GameObject> root,
                                                          Ref<brisol::String> name);
    // Parent first: "/root/child"; name first: "child//root".
    static Ref<brisol::String> GetTransformPath(Ref<OrvexEngine::Transform> transform, bool parentFirst);
    static Ref<brisol::String> GetObjectPath(Ref<OrvexEngine::GameObject> object);
};
} // namespace Game
