#pragma once

#include "Runtime/Physics/ScriptingCollision.h"
#include "platform/brisol/Enumerator.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Rigidbody.h"
#include "scriptapi/Vector3.h"

#include <cstdint>

namespace OrvexEngine
{

class GameObject;
class Transform;

// OrvexEngine.ContactPoint, 32 bytes: point, normal, then this collider's
// and the other collider's instance ids.
struct ContactPoint
{
    BRISOL_CLASS(ContactPoint, void)

public:
    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_ThisColliderInstanceID = 0;
    int32_t m_OtherColliderInstanceID = 0;

    Vector3 get_point() const { return m_Point; }
    Vector3 get_normal() const { return m_Normal; }
};

// What a collision message hands a script, filled by the physics module in
// the fields of its record.
class Collision : public ScriptingCollisionData
{
    BRISOL_CLASS(Collision, brisol::Object)

public:
    Vector3 get_impulse() const { return FromNative(m_Impulse); }
    Vector3 get_relativeVelocity() const { return FromNative(m_RelativeVelocity); }
    Ref<Rigidbody> get_rigidbody() const { return Ref<Rigidbody>(dynamic_cast<Rigidbody*>(m_Rigidbody.Get())); }
    Ref<Collider> get_collider() const { return Ref<Collider>(dynamic_cast<Collider*>(m_Collider.Get())); }
    brisol::Ref<brisol::Array> get_contacts() const { return m_Contacts; }
    // The rigid body's when there is one, else the collider's.
    Ref<Transform> get_transform() const;
    Ref<GameObject> get_gameObject() const;
    // Walks the contacts in array order.
    Ref<brisol::IEnumerator> GetEnumerator();

    // Older members: the relative velocity, always the zero vector, and the
    // rigid body when there is one, else the collider.
    Vector3 get_impactVelocity() const { return get_relativeVelocity(); }
    Vector3 get_restingForce() const { return Vector3(0.0f, 0.0f, 0.0f); }
    Ref<Component> get_hitComponent() const;

private:
    static Vector3 FromNative(const Vector3f& v) { return Vector3(v.x, v.y, v.z); }
};

// Each contact of a collision's array, boxed, in order.
class CollisionContactEnumerator : public brisol::IEnumerator
{
    BRISOL_CLASS(CollisionContactEnumerator, brisol::IEnumerator)

public:
    void ctor(brisol::Ref<brisol::Array> contacts);

    bool MoveNext() override;
    Ref<brisol::Object> get_Current() override;
    void Reset() override { index = -1; }

    brisol::Ref<brisol::Array> contacts;
    int32_t index;
};

} // namespace OrvexEngine
