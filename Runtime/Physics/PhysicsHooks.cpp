#include "Runtime/Physics/PhysicsHooks.h"

#include "Runtime/Physics/PhysicsStep.h"
#include "Runtime/Player/PlayerLoopHooks.h"

namespace
{
// The loop calls slot 4 while time stands still; physics has nothing to do then.
void PhysicsEmptyHook()
{
}
} // namespace

void InstallPhysicsHooks()
{
    PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    hooks.FixedUpdatePhysics = &FixedUpdatePhysics;
    hooks.PhysicsEmptyHook = &PhysicsEmptyHook;
}

void RemovePhysicsHooks()
{
    PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    hooks.FixedUpdatePhysics = nullptr;
    hooks.PhysicsEmptyHook = nullptr;
}
