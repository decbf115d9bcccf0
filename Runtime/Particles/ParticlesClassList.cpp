/*
 * Registers the four listed particle classes by expanding the list macro; each needs its header
 * included here, because RegisterEngineClassOf takes the class as a template argument.
 */
#include "Runtime/Particles/ParticlesClassList.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/Rendering/ParticleSystemRenderer.h"

void RegisterParticleClasses()
{
#define ORVEX_REGISTER_PARTICLE_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_PARTICLE_CLASSES(ORVEX_REGISTER_PARTICLE_CLASS)
#undef ORVEX_REGISTER_PARTICLE_CLASS
}
