/*
 * Passes ParticleSystemRenderer to the engine's class registration, as a template argument with no
 * other input.
 */
#include "Runtime/Particles/Rendering/ParticleRendererClassList.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Particles/Rendering/ParticleSystemRenderer.h"

void RegisterParticleRendererClasses()
{
    RegisterEngineClassOf<ParticleSystemRenderer>();
}
