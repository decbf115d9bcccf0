/*
 * Expands the particle call list into one RegisterInternalCall per entry, so a new entry needs no
 * change here.
 */
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Particles/ParticlesInternalCallList.h"

void RegisterParticlesInternalCalls()
{
#define ORVEX_REGISTER_PARTICLES_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_PARTICLES_INTERNAL_CALLS(ORVEX_REGISTER_PARTICLES_INTERNAL_CALL)
#undef ORVEX_REGISTER_PARTICLES_INTERNAL_CALL
}
