#pragma once

// The native side of the scripts' ParticleSystem: play, stop, clear and emit
// one system, and the few module values scripts set directly.

#include <cstdint>

namespace brisol
{
class Object;
}

namespace ParticleSystemInternalCalls
{
void set_startDelay(brisol::Object* self, float seconds);
bool get_isPlaying(brisol::Object* self);
void set_playbackSpeed(brisol::Object* self, float speed);
void set_enableEmission(brisol::Object* self, int32_t enabled);
void set_startSize(brisol::Object* self, float size);
void set_startLifetime(brisol::Object* self, float seconds);
// Each answers false: a walk over a hierarchy never stops at them.
bool Internal_Play(brisol::Object* system);
bool Internal_Stop(brisol::Object* system);
bool Internal_Clear(brisol::Object* system);
void INTERNAL_CALL_Emit(brisol::Object* system, int32_t count);
} // namespace ParticleSystemInternalCalls
