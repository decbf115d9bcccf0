/*
 * Forwards the emit switch and the particle count of a legacy emitter to the native component.
 * Nothing is cached here, so each read of the count is a fresh engine call and can differ from the
 * one before.
 */
#include "scriptapi/ParticleEmitter.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(ParticleEmitter, "OrvexEngine", "OrvexEngine")
void ParticleEmitter::Bind(brisol::ClassBuilder<ParticleEmitter>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&ParticleEmitter::set_emit>("set_emit");
    c.Method<&ParticleEmitter::get_particleCount>("get_particleCount");
}

void ParticleEmitter::set_emit(bool value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{"OrvexEngine.ParticleEmitter::set_emit(System.Boolean)"};
    // The bool crosses as an int32, 1 for true and 0 for false.
    icall(this, value ? 1 : 0);
}

int32_t ParticleEmitter::get_particleCount()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.ParticleEmitter::get_particleCount()"};
    return icall(this);
}

} // namespace OrvexEngine
