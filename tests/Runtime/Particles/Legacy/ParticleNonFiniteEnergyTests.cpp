#include "tests/Runtime/Particles/Legacy/LegacyParticleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using ParticleNonFiniteEnergyTest = LegacyParticleTest;

// An energy that is not a number compares false with everything: a particle
// holding one must still die, not live for ever.
TEST_F(ParticleNonFiniteEnergyTest, AParticleWhoseEnergyIsNotANumberDiesAtItsFirstFrame)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ParticleAnimator& animator = Produce<ParticleAnimator>();
    MakeObject("animated", Listener::kNone).AddComponentInternal(&animator);
    ParticleArray particles;
    particles.resize_with_value(3, Particle{});
    const float energies[] = {nan, 1.0f, -nan};
    for (size_t i = 0; i < 3; ++i)
    {
        particles[i].energy = energies[i];
        particles[i].startEnergy = 2.0f;
    }
    ParticleEmitterState state;
    animator.Update(particles, state, 0.25f);
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0].energy, 0.75f);
}

// A one-shot emitter whose concrete kind gives its particles no number for an
// energy drains at once and fires again, rather than holding them for ever.
TEST_F(ParticleNonFiniteEnergyTest, AOneShotOfParticlesWithoutANumberForEnergyDrainsAndFiresAgain)
{
    TestEmitter& emitter = MakeEmitter("burst", 4.0f, std::numeric_limits<float>::quiet_NaN());
    emitter.oneShot = true;
    AddAnimator(emitter);
    emitter.SetEmit(true);
    Frame(0.25f);
    EXPECT_EQ(emitter.calls.size(), 1u);
    EXPECT_EQ(emitter.GetParticleCount(), 0u);
    Frame(0.25f);
    EXPECT_EQ(emitter.calls.size(), 2u);
}
} // namespace
