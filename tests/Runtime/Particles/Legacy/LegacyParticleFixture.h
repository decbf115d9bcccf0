#pragma once

// Legacy emitters on game objects in a running object model, with a clock
// the test sets and a concrete emitter of the test's own: its particles start
// at the emitter with the start velocity, size 1 and the emitter's full energy.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Particles/Legacy/LegacyParticleCollider.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/ParticleFrameServices.h"
#include "Runtime/Particles/ParticlesClassList.h"
#include "tests/support/HierarchyTestFixture.h"

#include <vector>

class TestEmitter : public ParticleEmitter
{
    ORVEX_DECLARE_CLASS(TestEmitter, ParticleEmitter, 246, false)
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

inline float& LegacyTestDeltaTime()
{
    static float dt = 0.0f;
    return dt;
}

class LegacyParticleTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterParticleClasses();
        RegisterEngineClassOf<TestEmitter>();
        RegisterEngineClassOf<LegacyParticleCollider>();
    }

    void SetUp() override
    {
        HierarchyTest::SetUp();
        SetParticleFrameTimeSource([] { return ParticleFrameTime{LegacyTestDeltaTime(), 0.02f, 0.0}; });
    }

    void TearDown() override
    {
        HierarchyTest::TearDown();
        SetParticleFrameTimeSource(nullptr);
    }

    // An emitter on an active game object of its own, not emitting yet:
    // rates of `emission` per second, particles living `energy` seconds.
    TestEmitter& MakeEmitter(const char* name, float emission, float energy)
    {
        GameObject& gameObject = MakeObject(name, Listener::kNone);
        TestEmitter& emitter = Produce<TestEmitter>();
        emitter.minEmission = emitter.maxEmission = emission;
        emitter.maxEnergy = energy;
        gameObject.AddComponentInternal(&emitter);
        return emitter;
    }

    ParticleAnimator& AddAnimator(ParticleEmitter& emitter)
    {
        ParticleAnimator& animator = Produce<ParticleAnimator>();
        emitter.GetGameObject().AddComponentInternal(&animator);
        return animator;
    }

    // One frame of the legacy module with a delta time of dt.
    static void Frame(float dt)
    {
        LegacyTestDeltaTime() = dt;
        ParticleEmitter::UpdateAll();
    }
};
