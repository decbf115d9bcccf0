#pragma once

#include <cstdint>

namespace brisol
{
class Object;
}

// The native side of the legacy components' internal calls. Each resolves the
// component of the script object it is called on; a null or destroyed one
// raises NullReferenceException.
void ParticleEmitterSetEmit(brisol::Object* self, bool value);
int32_t ParticleEmitterGetParticleCount(brisol::Object* self);
void ParticleAnimatorSetAutodestruct(brisol::Object* self, bool value);
