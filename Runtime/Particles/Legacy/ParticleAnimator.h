#pragma once

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/Legacy/Particle.h"
#include "Runtime/Particles/ParticleRandom.h"

// Ages, colours, pushes, turns, moves and grows the particles of the legacy
// emitter on its game object, and can destroy that game object once the
// emitter has run dry.
class ParticleAnimator : public Component
{
    ORVEX_DECLARE_CLASS(ParticleAnimator, Component, ClassID::ParticleAnimator, false)
    ORVEX_DECLARE_SERIALIZE(ParticleAnimator)
public:
    enum Autodestruct : int32_t
    {
        kAutodestructOff = 0,
        kAutodestructRequested = 1,
        kAutodestructArmed = 2, // particles were seen since it was requested
    };
    static constexpr int kColorKeys = 5;

    ParticleAnimator(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass();

    void Update(ParticleArray& particles, ParticleEmitterState& state, float dt);
    bool ShouldAutoDestruct(const ParticleEmitterState& state) const;

    void SetAutodestruct(bool value) { m_Autodestruct = value ? kAutodestructRequested : kAutodestructOff; }
    int32_t GetAutodestruct() const { return m_Autodestruct; }

    // The shared generator of the random force.
    static ParticleRandom& GetRandom();

    bool doesAnimateColor = true;
    uint32_t colorAnimation[kColorKeys];
    Vector3f worldRotationAxis;
    Vector3f localRotationAxis;
    float sizeGrow = 0.0f;
    Vector3f rndForce;
    Vector3f force;
    float damping = 1.0f;
    bool stopSimulation = false;

private:
    void UpdateParticles(ParticleArray& particles, ParticleEmitterState& state, float dt);

    int32_t m_Autodestruct = kAutodestructOff;
};

// The colour of a particle with `energy` of `startEnergy` seconds left: key 0
// at birth, key 4 at death.
uint32_t AnimatedParticleColor(const uint32_t (&keys)[ParticleAnimator::kColorKeys], float energy,
                               float startEnergy);
