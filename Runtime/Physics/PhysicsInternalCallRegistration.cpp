/*
 * Registers the physics calls by expanding their list into one RegisterInternalCall statement per
 * entry.
 */
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Physics/PhysicsInternalCallList.h"

void RegisterPhysicsInternalCalls()
{
#define ORVEX_REGISTER_PHYSICS_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_PHYSICS_INTERNAL_CALLS(ORVEX_REGISTER_PHYSICS_INTERNAL_CALL)
#undef ORVEX_REGISTER_PHYSICS_INTERNAL_CALL
}
