/*
 * Checks the two modules that push particles by changing their velocity: a constant force, and
 * wind from the registered zones. The zones sit in the global list behind GetWindZones, which
 * outlasts a single case, so cases and fixture empty it themselves. Wind takes two steps:
 * CollectWindZones looks at the zones, then Update pushes a range of particles by what was
 * collected. Push makes both calls directly, while the frame test reaches them through
 * PrepareUpdate and Update of the whole system.
 */
#include "Runtime/Transform/WindZones.h"
#include "tests/Runtime/Particles/ParticleSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class ForceModuleTest : public ParticleSceneTest
{
protected:
    void TearDown() override
    {
        // Entries hold the addresses of zone transforms, so the list is emptied before the base
        // class takes the scene down.
        GetWindZones().clear();
        ParticleSceneTest::TearDown();
    }

    // One particle at rest at `position`, in a world-space system at the origin.
    ParticleSystem& SystemWithParticleAt(const Vector3f& position)
    {
        ParticleSystem& system = MakeSystem("fx");
        system.GetSettings().moveWithTransform = false;
        system.UpdateTransformState();
        ParticleBuffer& particles = system.GetParticles();
        particles.Resize(1);
        particles.position[0] = position;
        particles.velocity[0] = Vector3f(0, 0, 0);
        particles.animatedVelocity[0] = Vector3f(0, 0, 0);
        particles.lifetimePercent[0] = 0.0f;
        particles.randomSeed[0] = 1;
        // Bounds are written by hand because the direct module calls run no system step first; a
        // particle at x = 5 gets 4 to 6.
        system.GetState().boundsMin = position - Vector3f(1, 1, 1);
        system.GetState().boundsMax = position + Vector3f(1, 1, 1);
        return system;
    }

    // Mode 1 pulls toward the zone's position within `radius`, mode 0 pushes along its forward
    // axis at any distance. The entry refers to the transform, so moving the object later also
    // moves the zone.
    void AddZone(int32_t mode, float radius, float strength, const Vector3f& position)
    {
        Transform& transform = MakeObject("zone", Listener::kNone).GetTransform();
        transform.SetPosition(position);
        GetWindZones().push_back(WindZoneEntry{&transform, mode, radius, strength, 0.0f, 0.0f});
    }

    // Collecting has to come before Update, which works on the collected zones. The particle
    // starts at rest, so the returned velocity is the push itself.
    static Vector3f Push(ParticleSystem& system, float dt)
    {
        ExternalForcesModule& wind = system.GetExternalForcesModule();
        wind.CollectWindZones(system.GetState(), 0.0);
        wind.Update(system.GetSettings(), system.GetState(), system.GetParticles(), 0, 1, dt);
        return system.GetParticles().velocity[0];
    }
};

TEST_F(ForceModuleTest, AConstantForceAddsItsStepToEveryParticle)
{
    ParticleSystem& system = SystemWithParticleAt(Vector3f(0, 0, 0));
    ForceModule& force = system.GetForceModule();
    // One step adds -9.81 * 0.02 = -0.1962 to the velocity.
    force.y.scalar = -9.81f;
    force.x.scalar = force.z.scalar = 0.0f;
    force.Update(system.GetSettings(), system.GetState(), system.GetParticles(), 0, 1, 0.02f);
    EXPECT_FLOAT_EQ(system.GetParticles().velocity[0].y, -0.1962f);
    EXPECT_EQ(system.GetParticles().velocity[0].x, 0.0f);
}

TEST_F(ForceModuleTest, WindZonesPushByStrengthAndDistance)
{
    struct Case
    {
        int32_t mode;
        float radius;
        Vector3f particle;
        Vector3f expected; // per second of strength 5
        const char* what;
    };
    // In the first row the distance is 5 of 10, squared 0.25, which leaves 0.75 * 5 = 3.75; the
    // sign is negative because the pull goes toward the centre.
    const Case cases[] = {
        {1, 10.0f, Vector3f(5, 0, 0), Vector3f(-3.75f, 0, 0),
         "half the radius away: 1 - 0.25 of the strength"},
        {1, 10.0f, Vector3f(12, 0, 0), Vector3f(0, 0, 0), "beyond the radius: nothing"},
        {1, 0.0f, Vector3f(0, 0, 0), Vector3f(0, 0, 0), "a zone without reach, even at its centre"},
        {1, -2.0f, Vector3f(0, 0, 0), Vector3f(0, 0, 0), "a negative reach likewise"},
        {0, 0.0f, Vector3f(3, 3, 3), Vector3f(0, 0, 5), "directional: along the zone's forward axis"},
    };
    for (const Case& c : cases)
    {
        ParticleSystem& system = SystemWithParticleAt(c.particle);
        AddZone(c.mode, c.radius, 5.0f, Vector3f(0, 0, 0));
        const Vector3f v = Push(system, 1.0f);
        // Dividing distance by radius would be 0 / 0 for a particle at the centre of a zone
        // without reach, and a NaN velocity would spread to the position.
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << c.what;
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.what;
        EXPECT_NEAR(v.z, c.expected.z, 1e-5f) << c.what;
        // A zone left in the list would push the next case's particle as well.
        GetWindZones().clear();
    }
}

TEST_F(ForceModuleTest, TheSimulationPushesFromTheZonesAsTheyWereWhenItsFrameWasPrepared)
{
    // The simulation runs in a job while the main thread goes on: a zone
    // moved out of reach after the preparation still pushes this frame, one
    // moved into reach does not yet.
    struct Case
    {
        Vector3f before, after;
        bool pushed;
    };
    for (const Case& c : {Case{Vector3f(0, 0, 0), Vector3f(100, 0, 0), true},
                          Case{Vector3f(100, 0, 0), Vector3f(0, 0, 0), false}})
    {
        ParticleSystem& system = SystemWithParticleAt(Vector3f(5, 0, 0));
        system.GetExternalForcesModule().SetEnabled(true);
        // Without emission the hand-placed particle stays the only one, so index 0 is still the
        // one to check.
        system.GetEmissionModule().SetEnabled(false);
        AddZone(1, 10.0f, 5.0f, c.before);
        system.PrepareUpdate(0.02f, true);
        // The move has to fall between preparation and simulation; before PrepareUpdate it would
        // simply be the zone's position for this frame.
        GetWindZones().back().transform->SetPosition(c.after);
        system.GetState().playing = true;
        system.Update(system.GetParticles(), 0.02f, true, false, 0);
        system.FinishUpdate();
        const float pushX = system.GetParticles().velocity[0].x;
        if (c.pushed)
            EXPECT_NEAR(pushX, -3.75f * 0.02f, 1e-5f);
        else
            EXPECT_EQ(pushX, 0.0f);
        GetWindZones().clear();
    }
}

TEST_F(ForceModuleTest, WithoutRegisteredZonesTheModuleDoesNothing)
{
    ParticleSystem& system = SystemWithParticleAt(Vector3f(1, 2, 3));
    EXPECT_EQ(Push(system, 1.0f), Vector3f(0, 0, 0));
}
} // namespace
