/*
 * Creates the object behind IParticleSystem at start-up and destroys it at shutdown, through
 * callbacks that RegisterModule_Particles installs. Other code reaches ParticleSystem::SyncJobs
 * through that published interface.
 */
#include "Runtime/Particles/ParticlesModule.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Modules/IParticleSystem.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Particles/ParticleSystem.h"

#include <new>

namespace
{
class ParticlesModule : public IParticleSystem
{
public:
    void SyncJobs() override { ParticleSystem::SyncJobs(); }
};

void ParticlesModuleStartup()
{
    void* memory = ORVEX_MALLOC_ALIGNED(kMemParticles, sizeof(ParticlesModule), alignof(ParticlesModule));
    SetIParticleSystem(new (memory) ParticlesModule());
}

// Registered with the start-up so the callback arrays keep three entries.
void ParticlesModuleInitialized() {}

void ParticlesModuleShutdown()
{
    IParticleSystem* module = GetIParticleSystem();
    // Unpublished before it is destroyed, so a later lookup does not find a dead object.
    SetIParticleSystem(nullptr);
    if (module != nullptr)
    {
        // Placement new built it, so the destructor is called by hand before the memory returns
        // under its own label.
        module->~IParticleSystem();
        ORVEX_FREE(kMemParticles, module);
    }
}
} // namespace

void RegisterModule_Particles()
{
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.creation.Register(&ParticlesModuleStartup);
    callbacks.reserved.Register(&ParticlesModuleInitialized);
    callbacks.destruction.Register(&ParticlesModuleShutdown);
}
