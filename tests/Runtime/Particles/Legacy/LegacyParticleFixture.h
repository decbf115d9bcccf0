#pragma once

// Legacy emitters on game objects in a running object model, with a clock
// the test sets.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Particles/Legacy/LegacyParticleCollider.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/ParticleFrameServices.h"
#include "Runtime/Particles/ParticlesClassList.h"
#include "tests/Runtime/Particles/Legacy/TestEmitter.h"
#include "tests/support/HierarchyTestFixture.h"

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
