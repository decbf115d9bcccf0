#include "Runtime/Particles/Legacy/LegacyParticlesModule.h"

#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Player/PlayerLoopHooks.h"

namespace
{
// A freshly integrated scene's emitters take their first step at once: the
// after-level-load clean-up list is the one a scene load calls on the main
// thread.
void UpdateAfterSceneLoad()
{
    ParticleEmitter::UpdateAll();
}

void LegacyParticlesStartup()
{
    GetPlayerLoopHookTable().LegacyParticleUpdate = &ParticleEmitter::UpdateAll;
    // Nothing takes the entry out again: an engine started a second time in
    // one process must not list the update twice.
    CallbackArray<>& afterSceneLoad = GetGlobalCallbacks().cleanupAfterSceneLoad;
    afterSceneLoad.Unregister(&UpdateAfterSceneLoad);
    afterSceneLoad.Register(&UpdateAfterSceneLoad);
}

// Registered so the callback arrays keep three entries per module.
void LegacyParticlesInitialized() {}
void LegacyParticlesShutdown() {}
} // namespace

void RegisterModule_LegacyParticles()
{
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.creation.Register(&LegacyParticlesStartup);
    callbacks.reserved.Register(&LegacyParticlesInitialized);
    callbacks.destruction.Register(&LegacyParticlesShutdown);
}
