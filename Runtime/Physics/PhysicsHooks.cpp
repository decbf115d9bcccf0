/*
 * Connects physics to the player loop by writing function pointers into the shared hook table, and
 * later sets the same four slots to null.
 */
#include "Runtime/Physics/PhysicsHooks.h"

#include "Runtime/Physics/PhysicsStep.h"
#include "Runtime/Physics/RigidbodyInterpolation.h"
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
    hooks.InterpolateRigidbodies = &InterpolateRigidbodies;
    hooks.PhysicsEmptyHook = &PhysicsEmptyHook;
    hooks.ResetInterpolatedPoses = &ResetInterpolatedPoses;
}

// Must mirror InstallPhysicsHooks slot for slot; one left out here would still point at its
// function after removal.
void RemovePhysicsHooks()
{
    PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    hooks.FixedUpdatePhysics = nullptr;
    hooks.InterpolateRigidbodies = nullptr;
    hooks.PhysicsEmptyHook = nullptr;
    hooks.ResetInterpolatedPoses = nullptr;
}
