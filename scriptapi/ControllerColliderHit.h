#pragma once

// What a character controller's hit message hands a script: the collider its
// move ran into, where, and along which move. The physics side creates and
// fills it; members reaching the hit collider's object raise
// NullReferenceException while there is no collider.

#include "scriptapi/Collider.h"
#include "scriptapi/Vector3.h"

namespace OrvexEngine
{

class GameObject;
class Rigidbody;
class Transform;

class ControllerColliderHit : public brisol::Object
{
    BRISOL_CLASS(ControllerColliderHit, brisol::Object)

public:
    Ref<Component> get_controller() const { return m_Controller; }
    Ref<Collider> get_collider() const { return m_Collider; }
    Vector3 get_point() const { return m_Point; }
    Vector3 get_normal() const { return m_Normal; }
    Vector3 get_moveDirection() const { return m_MoveDirection; }
    float get_moveLength() const { return m_MoveLength; }
    bool get_push() const { return m_Push; }
    void set_push(bool value) { m_Push = value; }

    Ref<Rigidbody> get_rigidbody() const;
    Ref<GameObject> get_gameObject() const;
    Ref<Transform> get_transform() const;

    // The character controller that moved.
    Ref<Component> m_Controller;
    Ref<Collider> m_Collider;
    Vector3 m_Point;
    Vector3 m_Normal;
    Vector3 m_MoveDirection;
    float m_MoveLength = 0.0f;
    bool m_Push = false;

private:
    Collider& HitCollider() const;
};

} // namespace OrvexEngine
