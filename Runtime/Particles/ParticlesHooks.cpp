/*
 * Connects the particle system manager to the frame through two player-loop slots and a scene-load
 * callback. Each call looks the manager up again, so the hooks may stay installed while no manager
 * exists.
 */
#include "Runtime/Particles/ParticlesHooks.h"

#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Particles/ParticleSystemManager.h"
#include "Runtime/Player/PlayerLoopHooks.h"

namespace
{
void BeginUpdateAll()
{
    if (ParticleSystemManager* manager = GetParticleSystemManagerPtr())
        manager->BeginUpdateAll();
}

void EndUpdateAll()
{
    if (ParticleSystemManager* manager = GetParticleSystemManagerPtr())
        manager->EndUpdateAll();
}

// A freshly integrated scene's systems take their first step at once.
void UpdateAfterSceneLoad(void*)
{
    // Begin comes before End, the order of the two loop slots' names, so a load runs one complete
    // pass.
    BeginUpdateAll();
    EndUpdateAll();
}
} // namespace

void InstallParticleHooks()
{
    PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    hooks.ParticleSystemUpdate = &BeginUpdateAll;
    hooks.ParticleSystemSecondPass = &EndUpdateAll;
    GetGlobalCallbacks().didLoadScene.Register(&UpdateAfterSceneLoad);
}

void RemoveParticleHooks()
{
    PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    hooks.ParticleSystemUpdate = nullptr;
    hooks.ParticleSystemSecondPass = nullptr;
    // Takes the same function address that was registered.
    GetGlobalCallbacks().didLoadScene.Unregister(&UpdateAfterSceneLoad);
}
