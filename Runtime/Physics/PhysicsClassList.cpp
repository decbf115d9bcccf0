/*
 * Registers the listed physics classes by expanding the list macro with a registration call per
 * name; a class added to the list needs its header included here.
 */
#include "Runtime/Physics/PhysicsClassList.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"

void RegisterPhysicsClasses()
{
#define ORVEX_REGISTER_PHYSICS_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_PHYSICS_CLASSES(ORVEX_REGISTER_PHYSICS_CLASS)
#undef ORVEX_REGISTER_PHYSICS_CLASS
}
