#pragma once

#include "scriptapi/Bounds.h"
#include "scriptapi/Component.h"
#include "scriptapi/Vector3.h"

namespace OrvexEngine
{

class PhysicMaterial;
class Rigidbody;

// A collision shape of a game object; its kinds follow.
class Collider : public Component
{
    BRISOL_CLASS(Collider, Component)

public:
    bool get_enabled();
    void set_enabled(bool value);
    // Null without a shape or on a shape of its own (static).
    Ref<Rigidbody> get_attachedRigidbody();
    void set_isTrigger(bool value);
    // Null while the collider uses the default material.
    Ref<PhysicMaterial> get_material();
    // Null (or a destroyed material) returns to the default one.
    void set_material(Ref<PhysicMaterial> value);
    Bounds get_bounds();
};

class BoxCollider : public Collider
{
    BRISOL_CLASS(BoxCollider, Collider)

public:
    Vector3 get_center();
    void set_center(Vector3 value);
    Vector3 get_size();
    void set_size(Vector3 value);
    // The older half-size member.
    Vector3 get_extents() { return get_size() * 0.5f; }
};

class SphereCollider : public Collider
{
    BRISOL_CLASS(SphereCollider, Collider)

public:
    Vector3 get_center();
    void set_center(Vector3 value);
    void set_radius(float value);
};

} // namespace OrvexEngine
