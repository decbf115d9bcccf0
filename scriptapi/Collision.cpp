#include "scriptapi/Collision.h"

#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"

namespace OrvexEngine
{

static_assert(sizeof(ContactPoint) == sizeof(ScriptingContactPoint));

BRISOL_REGISTER(ContactPoint, "OrvexEngine", "OrvexEngine")
void ContactPoint::Bind(brisol::ClassBuilder<ContactPoint>& c)
{
    c.Field("m_Point", &ContactPoint::m_Point);
    c.Field("m_Normal", &ContactPoint::m_Normal);
    c.Field("m_ThisColliderInstanceID", &ContactPoint::m_ThisColliderInstanceID);
    c.Field("m_OtherColliderInstanceID", &ContactPoint::m_OtherColliderInstanceID);
    c.Method<&ContactPoint::get_point>("get_point");
    c.Method<&ContactPoint::get_normal>("get_normal");
}

BRISOL_REGISTER(Collision, "OrvexEngine", "OrvexEngine")
void Collision::Bind(brisol::ClassBuilder<Collision>& c)
{
    c.Field("m_Rigidbody", &Collision::m_Rigidbody);
    c.Field("m_Collider", &Collision::m_Collider);
    c.Field("m_Contacts", &Collision::m_Contacts);
    c.Method<&Collision::get_impulse>("get_impulse");
    c.Method<&Collision::get_relativeVelocity>("get_relativeVelocity");
    c.Method<&Collision::get_rigidbody>("get_rigidbody");
    c.Method<&Collision::get_collider>("get_collider");
    c.Method<&Collision::get_contacts>("get_contacts");
    c.Method<&Collision::get_transform>("get_transform");
    c.Method<&Collision::get_gameObject>("get_gameObject");
}

Ref<Transform> Collision::get_transform() const
{
    if (Ref<Rigidbody> body = get_rigidbody(); OrvexEngine::Object::op_Inequality(body, nullptr))
        return body->get_transform();
    return get_collider()->get_transform();
}

Ref<GameObject> Collision::get_gameObject() const
{
    if (Ref<Rigidbody> body = get_rigidbody(); OrvexEngine::Object::op_Inequality(body, nullptr))
        return body->get_gameObject();
    return get_collider()->get_gameObject();
}

} // namespace OrvexEngine
