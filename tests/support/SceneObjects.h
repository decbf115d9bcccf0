#pragma once

// What scene tests ask of the game's objects on screen: whether one still
// lives, and whether it and every object above it are active.

#include "scriptapi/GameObject.h"
#include "scriptapi/Object.h"
#include "scriptapi/Transform.h"

namespace SceneObjects
{
inline bool Alive(const brisol::Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

inline bool ActiveInHierarchy(const brisol::Ref<OrvexEngine::GameObject>& object)
{
    for (brisol::Ref<OrvexEngine::Transform> at = object->get_transform(); Alive(at); at = at->get_parent())
        if (!at->get_gameObject()->get_activeSelf())
            return false;
    return true;
}
} // namespace SceneObjects
