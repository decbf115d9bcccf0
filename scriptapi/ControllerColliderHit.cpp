#include "scriptapi/ControllerColliderHit.h"

#include "platform/brisol/Exception.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Rigidbody.h"
#include "scriptapi/Transform.h"

namespace OrvexEngine
{

BRISOL_REGISTER(ControllerColliderHit, "OrvexEngine", "OrvexEngine")
void ControllerColliderHit::Bind(brisol::ClassBuilder<ControllerColliderHit>& c)
{
    c.Field("m_Controller", &ControllerColliderHit::m_Controller);
    c.Field("m_Collider", &ControllerColliderHit::m_Collider);
    c.Field("m_Point", &ControllerColliderHit::m_Point);
    c.Field("m_Normal", &ControllerColliderHit::m_Normal);
    c.Field("m_MoveDirection", &ControllerColliderHit::m_MoveDirection);
    c.Field("m_MoveLength", &ControllerColliderHit::m_MoveLength);
    c.Field("m_Push", &ControllerColliderHit::m_Push);
    c.Method<&ControllerColliderHit::get_controller>("get_controller");
    c.Method<&ControllerColliderHit::get_collider>("get_collider");
    c.Method<&ControllerColliderHit::get_point>("get_point");
    c.Method<&ControllerColliderHit::get_normal>("get_normal");
    c.Method<&ControllerColliderHit::get_moveDirection>("get_moveDirection");
    c.Method<&ControllerColliderHit::get_moveLength>("get_moveLength");
    c.Method<&ControllerColliderHit::get_push>("get_push");
    c.Method<&ControllerColliderHit::set_push>("set_push");
    c.Method<&ControllerColliderHit::get_rigidbody>("get_rigidbody");
    c.Method<&ControllerColliderHit::get_gameObject>("get_gameObject");
    c.Method<&ControllerColliderHit::get_transform>("get_transform");
}

Collider& ControllerColliderHit::HitCollider() const
{
    if (m_Collider.IsNull())
        brisol::RaiseNullReference();
    return *m_Collider;
}

Ref<Rigidbody> ControllerColliderHit::get_rigidbody() const
{
    return HitCollider().get_attachedRigidbody();
}

Ref<GameObject> ControllerColliderHit::get_gameObject() const
{
    return HitCollider().get_gameObject();
}

Ref<Transform> ControllerColliderHit::get_transform() const
{
    return HitCollider().get_transform();
}

} // namespace OrvexEngine
