#pragma once

// The internal calls of the particle library, which the scripting bridge
// below it cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Particles/ParticleSystemInternalCalls.h"

#define ORVEX_PARTICLES_INTERNAL_CALLS(X)                                                                    \
    X("OrvexEngine.ParticleSystem::set_startDelay", ParticleSystemInternalCalls::set_startDelay)             \
    X("OrvexEngine.ParticleSystem::get_isPlaying", ParticleSystemInternalCalls::get_isPlaying)               \
    X("OrvexEngine.ParticleSystem::set_playbackSpeed", ParticleSystemInternalCalls::set_playbackSpeed)       \
    X("OrvexEngine.ParticleSystem::set_enableEmission", ParticleSystemInternalCalls::set_enableEmission)     \
    X("OrvexEngine.ParticleSystem::set_startSize", ParticleSystemInternalCalls::set_startSize)               \
    X("OrvexEngine.ParticleSystem::set_startLifetime", ParticleSystemInternalCalls::set_startLifetime)       \
    X("OrvexEngine.ParticleSystem::Internal_Play", ParticleSystemInternalCalls::Internal_Play)               \
    X("OrvexEngine.ParticleSystem::Internal_Stop", ParticleSystemInternalCalls::Internal_Stop)               \
    X("OrvexEngine.ParticleSystem::Internal_Clear", ParticleSystemInternalCalls::Internal_Clear)             \
    X("OrvexEngine.ParticleSystem::INTERNAL_CALL_Emit", ParticleSystemInternalCalls::INTERNAL_CALL_Emit)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterParticlesInternalCalls();
