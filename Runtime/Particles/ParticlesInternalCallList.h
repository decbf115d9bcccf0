/*
 * Holds the particle library's script bindings as one macro table, pairing each managed method
 * name with the native function that serves it. The table produces no code until a source file
 * expands it with its own X, as RegisterParticlesInternalCalls does. The two includes declare the
 * native functions, so a file that expands the table needs no others for them.
 */
#pragma once

// The internal calls of the particle library, which the scripting bridge below
// it cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Particles/Legacy/LegacyParticlesInternalCalls.h"
#include "Runtime/Particles/ParticleSystemInternalCalls.h"

// Entries follow each other without commas or semicolons, so X must supply its own terminator. A
// name is written as Namespace.Type::Method and is only a string, so the compiler does not notice
// a misspelt one, while a misspelt function fails to compile. Each line but the last ends in a
// backslash.
#define ORVEX_PARTICLES_INTERNAL_CALLS(X)                                                                    \
    X("OrvexEngine.ParticleSystem::set_startDelay", ParticleSystemSetStartDelay)                             \
    X("OrvexEngine.ParticleSystem::get_isPlaying", ParticleSystemGetIsPlaying)                               \
    X("OrvexEngine.ParticleSystem::set_playbackSpeed", ParticleSystemSetPlaybackSpeed)                       \
    X("OrvexEngine.ParticleSystem::set_enableEmission", ParticleSystemSetEnableEmission)                     \
    X("OrvexEngine.ParticleSystem::set_startSize", ParticleSystemSetStartSize)                               \
    X("OrvexEngine.ParticleSystem::set_startLifetime", ParticleSystemSetStartLifetime)                       \
    X("OrvexEngine.ParticleSystem::Internal_Play", ParticleSystemInternalPlay)                               \
    X("OrvexEngine.ParticleSystem::Internal_Stop", ParticleSystemInternalStop)                               \
    X("OrvexEngine.ParticleSystem::Internal_Clear", ParticleSystemInternalClear)                             \
    X("OrvexEngine.ParticleSystem::INTERNAL_CALL_Emit", ParticleSystemEmit)                                  \
    X("OrvexEngine.ParticleEmitter::set_emit", ParticleEmitterSetEmit)                                       \
    X("OrvexEngine.ParticleEmitter::get_particleCount", ParticleEmitterGetParticleCount)                     \
    X("OrvexEngine.ParticleAnimator::set_autodestruct", ParticleAnimatorSetAutodestruct)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterParticlesInternalCalls();
