#pragma once

// A concrete legacy emitter of the tests' own: its particles start at the
// emitter with the start velocity, size 1 and the emitter's full energy, and
// it records every call that starts them.

#include "Runtime/Particles/Legacy/ParticleEmitter.h"

#include <vector>

class TestEmitter : public ParticleEmitter
{
    ORVEX_DECLARE_CLASS(TestEmitter, ParticleEmitter, 258, false)
public:
    TestEmitter(MemLabelId label, ObjectCreationMode mode) : ParticleEmitter(label, mode) {}

    struct Call
    {
        Vector3f startVelocity;
        Matrix3x3f rotation;
        size_t firstNew;
        size_t count;
    };
    std::vector<Call> calls;

protected:
    void InitParticles(ParticleArray& particles, const Vector3f& startVelocity, const Matrix3x3f& rotation,
                       size_t firstNew) override
    {
        calls.push_back(Call{startVelocity, rotation, firstNew, particles.size()});
        for (size_t i = firstNew; i < particles.size(); ++i)
        {
            Particle& p = particles[i];
            p.position = GetEmitterPosition();
            p.velocity = startVelocity;
            p.size = 1.0f;
            p.energy = p.startEnergy = maxEnergy;
            p.color = 0xFFFFFFFFu;
        }
    }
};
