#include "scriptapi/Collision.h"

#include "platform/brisol/Boxing.h"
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
    c.Method<&Collision::GetEnumerator>("GetEnumerator");
    c.Method<&Collision::get_impactVelocity>("get_impactVelocity");
    c.Method<&Collision::get_restingForce>("get_restingForce");
    c.Method<&Collision::get_hitComponent>("get_hitComponent");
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

Ref<Component> Collision::get_hitComponent() const
{
    if (Ref<Rigidbody> body = get_rigidbody(); OrvexEngine::Object::op_Inequality(body, nullptr))
        return body;
    return get_collider();
}

brisol::Ref<brisol::IEnumerator> Collision::GetEnumerator()
{
    return brisol::New<CollisionContactEnumerator>(m_Contacts);
}

BRISOL_REGISTER(CollisionContactEnumerator, "OrvexEngine", "OrvexEngine")
void CollisionContactEnumerator::Bind(brisol::ClassBuilder<CollisionContactEnumerator>& c)
{
    c.Field("contacts", &CollisionContactEnumerator::contacts, brisol::kFieldPrivate);
    c.Field("index", &CollisionContactEnumerator::index, brisol::kFieldPrivate);
    c.Method<&CollisionContactEnumerator::MoveNext>("MoveNext");
    c.Method<&CollisionContactEnumerator::get_Current>("get_Current");
    c.Method<&CollisionContactEnumerator::Reset>("Reset");
}

void CollisionContactEnumerator::ctor(brisol::Ref<brisol::Array> enumerated)
{
    contacts = enumerated;
    index = -1;
}

bool CollisionContactEnumerator::MoveNext()
{
    ++index;
    return index < static_cast<int32_t>(contacts->GetLength());
}

brisol::Ref<brisol::Object> CollisionContactEnumerator::get_Current()
{
    return brisol::Box(contacts->At<ContactPoint>(static_cast<size_t>(index)));
}

} // namespace OrvexEngine
