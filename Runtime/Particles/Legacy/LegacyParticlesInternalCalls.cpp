/*
 * Forwards script calls to the native emitter and animator: each function resolves the component
 * behind the script object and makes a single call on it, with the particle count converted to 32
 * bits.
 */
#include "Runtime/Particles/Legacy/LegacyParticlesInternalCalls.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

void ParticleEmitterSetEmit(brisol::Object* self, bool value)
{
    ScriptingObjectToNative<ParticleEmitter>(self)->SetEmit(value);
}

int32_t ParticleEmitterGetParticleCount(brisol::Object* self)
{
    return int32_t(ScriptingObjectToNative<ParticleEmitter>(self)->GetParticleCount());
}

void ParticleAnimatorSetAutodestruct(brisol::Object* self, bool value)
{
    ScriptingObjectToNative<ParticleAnimator>(self)->SetAutodestruct(value);
}
