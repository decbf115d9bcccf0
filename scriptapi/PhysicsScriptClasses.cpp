/*
 * Registers the physics script classes in one call. The lists name the types as template
 * arguments, so a new class needs its header included here and an entry in a list.
 */
#include "scriptapi/PhysicsScriptClasses.h"

#include "scriptapi/Collider.h"
#include "scriptapi/Collision.h"
#include "scriptapi/ControllerColliderHit.h"
#include "scriptapi/PhysicMaterial.h"
#include "scriptapi/Physics.h"
#include "scriptapi/Plane.h"
#include "scriptapi/Ray.h"
#include "scriptapi/RaycastHit.h"
#include "scriptapi/Rigidbody.h"

#include "platform/brisol/ClassLibrary.h"

namespace OrvexEngine
{
void RegisterPhysicsScriptClasses()
{
    brisol::RegisterClasses<Ray, Plane, RaycastHit, Physics, PhysicMaterial, Collider, BoxCollider, SphereCollider,
                            Rigidbody, ContactPoint, Collision, CollisionContactEnumerator>();
    brisol::RegisterClasses<ControllerColliderHit>();
}
} // namespace OrvexEngine
