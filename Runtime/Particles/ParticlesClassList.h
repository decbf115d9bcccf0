#pragma once

// The classes of the particle library, registered beside the lighting
// library's and before start-up builds the derivation table.
#define ORVEX_REGISTERED_PARTICLE_CLASSES(X)                                                                 \
    X(ParticleSystem) X(ParticleSystemRenderer) X(ParticleEmitter) X(ParticleAnimator)

void RegisterParticleClasses();
