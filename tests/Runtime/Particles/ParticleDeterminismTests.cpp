#include "tests/Runtime/Particles/ParticleSceneFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace
{
using ParticleDeterminismTest = ParticleSceneTest;

// A digest of every bit of the particles' positions and velocities.
uint64_t Digest(const ParticleBuffer& particles)
{
    uint64_t digest = 1469598103934665603ull;
    auto add = [&](float value)
    {
        digest ^= std::bit_cast<uint32_t>(value);
        digest *= 1099511628211ull;
    };
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        for (const Vector3f* v : {&particles.position[i], &particles.velocity[i]})
        {
            add(v->x);
            add(v->y);
            add(v->z);
        }
    }
    return digest;
}

// What a replay shows must not depend on the machine: the shapes' angles,
// the dampened speeds and the closed-form curves go through functions whose
// results are the same everywhere, so the particles' bits, kept from one
// run, come out again on any x86-64 machine.
TEST_F(ParticleDeterminismTest, StoredBitsOfASimulationHoldOnEveryMachine)
{
    struct Case
    {
        int32_t shape;
        bool dampened;
        size_t count;
        uint64_t digest;
    };
    const Case cases[] = {
        {kShapeConeBase, false, 200, 0xac97bae3d00447fbull},
        {kShapeConeBase, true, 200, 0x7e0c509b13e26cc8ull},
        {kShapeSphereVolume, false, 200, 0x9df6d8930f62f752ull},
    };
    for (const Case& c : cases)
    {
        ParticleSystem& system = MakeSystem("fx", 77);
        system.GetEmissionModule().GetRate().scalar = 200.0f;
        system.GetEmissionModule().GetRate().Rebuild();
        system.GetShapeModule().type = c.shape;
        system.GetInitialModule().gravityModifier = 1.0f;
        if (c.dampened)
        {
            ClampVelocityModule& clamp = system.GetClampVelocityModule();
            clamp.SetEnabled(true);
            clamp.magnitude.scalar = 1.5f;
            clamp.magnitude.Rebuild();
            clamp.dampen = 0.3f;
        }
        system.Play();
        Frames(45, 1.0f / 30.0f);
        EXPECT_EQ(system.GetParticleCount(), c.count) << c.shape << " " << c.dampened;
        EXPECT_EQ(Digest(system.GetParticles()), c.digest)
            << c.shape << " " << c.dampened << std::hex << " 0x" << Digest(system.GetParticles());
    }
}
} // namespace
