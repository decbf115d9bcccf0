#pragma once

#include <cstdint>

namespace brisol
{
class Object;
}

// The native side of OrvexEngine.ParticleSystem's internal calls. Each
// resolves the system of the script object it is called on (a null or
// destroyed one raises NullReferenceException) and first completes the
// frame's particle jobs.
void ParticleSystemSetStartDelay(brisol::Object* self, float value);
bool ParticleSystemGetIsPlaying(brisol::Object* self);
void ParticleSystemSetPlaybackSpeed(brisol::Object* self, float value);
void ParticleSystemSetEnableEmission(brisol::Object* self, bool value);
void ParticleSystemSetStartSize(brisol::Object* self, float value);
void ParticleSystemSetStartLifetime(brisol::Object* self, float value);
// The hierarchy walk's steps: each answers whether the walk stops, which
// these never ask.
bool ParticleSystemInternalPlay(brisol::Object* self);
bool ParticleSystemInternalStop(brisol::Object* self);
bool ParticleSystemInternalClear(brisol::Object* self);
void ParticleSystemEmit(brisol::Object* self, int32_t count);
