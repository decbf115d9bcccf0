#pragma once

// Scene helpers: attaching a transform under a parent, and a named collider
// object made under a parent.

#include "scriptapi/Collider.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/PhysicMaterial.h"
#include "scriptapi/Transform.h"

#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"

namespace ScriptLibs::SceneTools
{

// Makes `parent` the transform's parent and resets its local position to zero
// and its local rotation to the identity; the local scale is kept.
void AttachTo(const brisol::Ref<OrvexEngine::Transform>& transform,
              const brisol::Ref<OrvexEngine::Transform>& parent);

// A new game object of that name and layer attached under `parent`, carrying a
// new T collider with the given physic material; the collider is returned.
// NullReferenceException for a null parent.
template <typename T>
brisol::Ref<T> CreateColliderObject(const brisol::Ref<OrvexEngine::GameObject>& parent,
                                    const brisol::Ref<brisol::String>& name,
                                    const brisol::Ref<OrvexEngine::PhysicMaterial>& material, int32_t layer)
{
    if (!parent)
        brisol::RaiseNullReference();
    brisol::Ref<OrvexEngine::GameObject> object = brisol::New<OrvexEngine::GameObject>(name);
    object->set_layer(layer);
    AttachTo(object->get_transform(), parent->get_transform());
    brisol::Ref<T> collider = object->AddComponent<T>();
    collider->set_material(material);
    return collider;
}

} // namespace ScriptLibs::SceneTools
