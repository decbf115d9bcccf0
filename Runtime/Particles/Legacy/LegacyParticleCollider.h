#pragma once

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Particles/Legacy/Particle.h"

class ParticleEmitter;

// Bounces the particles of the legacy emitter on its game object off the
// physics scene, one ray per moving particle and frame. No data creates one:
// the class is known by its id and only its update is run.
class LegacyParticleCollider : public Component
{
    ORVEX_DECLARE_CLASS(LegacyParticleCollider, Component, ClassID::LegacyParticleCollider, false)
public:
    LegacyParticleCollider(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

    // Stops at once when a collision message destroyed the emitter or this
    // collider: the particles are the emitter's.
    void Update(ParticleEmitter& emitter, ParticleArray& particles, ParticleEmitterState& state, float dt);

    float minKillVelocity = 0.0f;
    float bounceFactor = 0.5f;
    float collisionEnergyLoss = 0.0f;
    uint32_t collidesWith = 0xFFFFFFFFu;
    bool sendCollisionMessage = false;
};
