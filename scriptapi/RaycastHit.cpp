/*
 * Registers the raycast hit with the script runtime and holds its size to that of the physics
 * module's own view of the record, so a size change on one side alone stops the build.
 */
#include "scriptapi/RaycastHit.h"

#include "Runtime/Physics/PhysicsInternalCalls.h"

namespace OrvexEngine
{

// The native side writes the record through its own view of it.
static_assert(sizeof(RaycastHit) == sizeof(ScriptingRaycastHit));

BRISOL_REGISTER(RaycastHit, "OrvexEngine", "OrvexEngine")
void RaycastHit::Bind(brisol::ClassBuilder<RaycastHit>& c)
{
    // m_UV counts towards the record's size but is not among the registered fields.
    c.Field("m_Point", &RaycastHit::m_Point);
    c.Field("m_Normal", &RaycastHit::m_Normal);
    c.Field("m_FaceID", &RaycastHit::m_FaceID);
    c.Field("m_Distance", &RaycastHit::m_Distance);
    c.Field("m_Collider", &RaycastHit::m_Collider);
    c.Method<&RaycastHit::get_point>("get_point");
    c.Method<&RaycastHit::get_normal>("get_normal");
    c.Method<&RaycastHit::get_distance>("get_distance");
    c.Method<&RaycastHit::get_collider>("get_collider");
}

} // namespace OrvexEngine
