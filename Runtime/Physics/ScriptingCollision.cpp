/*
 * Turns one engine collision record into the managed object that a collision message hands to
 * scripts, seen from the record's side. The object is created first, then filled with the other
 * party's wrappers, the impulse and velocity, and finally an array of contact points written in
 * place. Which body, collider and sign are used depends on a single side test, so both parties of
 * a contact can be served from the same record.
 */
#include "Runtime/Physics/ScriptingCollision.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/CollisionRecord.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
// Id 0 stands for a contact without a collider.
int32_t InstanceIDOf(const Collider* collider)
{
    return collider != nullptr ? collider->GetInstanceID() : 0;
}
} // namespace

brisol::Ref<brisol::Object> CreateScriptingCollision(const CollisionRecord& record)
{
    ScriptingClassPtr collisionClass = GetScriptingClassRequired("OrvexEngine.dll", "OrvexEngine", "Collision");
    ScriptingClassPtr contactClass = GetScriptingClassOptional("OrvexEngine.dll", "OrvexEngine", "ContactPoint");
    if (collisionClass == nullptr)
        return nullptr;
    ScriptingObjectRef object = ScriptingObjectNew(collisionClass);
    auto* collision = dynamic_cast<ScriptingCollisionData*>(object.Get());
    if (collision == nullptr)
        return nullptr;
    const bool secondParty = record.side == 1;
    collision->m_Rigidbody = ScriptingWrapperFor(secondParty ? record.body0 : record.body1);
    collision->m_Collider = ScriptingWrapperFor(secondParty ? record.collider0 : record.collider1);
    collision->m_Impulse = record.impulse;
    // Velocity and normals flip on opposite sides. With a recorded velocity of (0, -3, 0), side 0
    // gets (0, 3, 0) and side 1 gets (0, -3, 0), while a recorded normal of (0, 1, 0) stays as it
    // is for side 0 and becomes (0, -1, 0) for side 1. The impulse is the same for both.
    collision->m_RelativeVelocity = secondParty ? record.relativeVelocity : -record.relativeVelocity;
    ScriptingArrayRef contacts = ScriptingArrayNew(contactClass, record.contacts.size());
    // Without an array the loop does not run, and the collision is still returned, with null
    // contacts.
    for (size_t i = 0; contacts.Get() != nullptr && i < record.contacts.size(); ++i)
    {
        const CollisionContactPoint& source = record.contacts[i];
        // The element's memory is written directly as the native struct, so the script struct has
        // to keep the same layout.
        auto& point = *static_cast<ScriptingContactPoint*>(ScriptingArrayGetElementAddress(contacts.Get(), i));
        point.point = source.point;
        point.normal = secondParty ? -source.normal : source.normal;
        point.thisColliderInstanceID = InstanceIDOf(secondParty ? source.collider1 : source.collider0);
        point.otherColliderInstanceID = InstanceIDOf(secondParty ? source.collider0 : source.collider1);
    }
    collision->m_Contacts = contacts;
    return object;
}
