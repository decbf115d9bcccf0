#pragma once

// The script records a collision message hands scripts, as the physics
// module fills them: the script classes "Collision" and "ContactPoint" of the
// engine's assembly keep these fields first, in this order.

#include "Runtime/Math/Vector3.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/Object.h"

#include <cstdint>

// 32 bytes: point, normal, then the two colliders' instance ids.
struct ScriptingContactPoint
{
    Vector3f point;
    Vector3f normal;
    int32_t thisColliderInstanceID;
    int32_t otherColliderInstanceID;
};
static_assert(sizeof(ScriptingContactPoint) == 32);

class ScriptingCollisionData : public brisol::Object
{
public:
    Vector3f m_Impulse;
    Vector3f m_RelativeVelocity;
    brisol::Ref<brisol::Object> m_Rigidbody; // null for a static party
    brisol::Ref<brisol::Object> m_Collider;
    brisol::Ref<brisol::Array> m_Contacts;
};

struct CollisionRecord;

// The other party's view of the record's side: for side 0 the second party
// with the relative velocity negated, for side 1 the first with the normals
// negated. Null when the engine's assembly has no "Collision" class.
brisol::Ref<brisol::Object> CreateScriptingCollision(const CollisionRecord& record);
