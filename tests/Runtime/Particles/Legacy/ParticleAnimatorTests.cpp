/*
 * Covers the legacy particle animator: ageing and removal, colour from the energy left, random
 * force and rotation, growth, and the storing of its fields. Some tests call Update on a
 * hand-filled array, others let Frame run the animator through an emitter, and colour is checked
 * on the function that computes it. Random force draws from one generator shared by all animators,
 * so the test that predicts its values needs that generator to stand at its seed when it begins.
 */
#include "Runtime/Particles/ParticleColorMath.h"
#include "tests/Runtime/Particles/Legacy/LegacyParticleFixture.h"
#include "tests/Runtime/Particles/ParticleSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
using ParticleAnimatorTest = LegacyParticleTest;

// Key 0 is the colour at birth and key 4 the one at death. The first four each fill a different
// byte, so a wrong key or blend shows at once.
constexpr uint32_t kKeys[ParticleAnimator::kColorKeys] = {0xFF000000u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu,
                                                          0x80808080u};

TEST(ParticleAnimatorColorTest, EnergyPicksTheKeysFromBirthToDeathAndNeverLeavesThem)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The share of energy left times 4 counts keys back from death: 1 of 2 gives 2, hence key 2,
    // and 0.5 of 2 gives 1, hence key 3. Results outside 0 to 4 are held at the ends: 1 / 0 is
    // infinite and lands at birth, 1 / -2 at death, and NaN at death too.
    const struct
    {
        float energy;
        float startEnergy;
        uint32_t color;
    } cases[] = {
        {1.0f, 2.0f, kKeys[2]},                       // half way: key 2 exactly
        {0.5f, 2.0f, kKeys[3]},                       // a quarter left: key 3
        {2.0f, 2.0f, Lerp8(kKeys[1], kKeys[0], 255)}, // at birth: as good as key 0
        {1e-7f, 2.0f, kKeys[4]},                      // about to die: key 4
        // Start energies no emitter should give: the first key or the last.
        {1.0f, 0.0f, Lerp8(kKeys[1], kKeys[0], 255)},
        {1.0f, -2.0f, kKeys[4]},
        {1.0f, nan, kKeys[4]},
        {nan, 2.0f, kKeys[4]},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnimatedParticleColor(kKeys, c.energy, c.startEnergy), c.color)
            << c.energy << " of " << c.startEnergy;
}

TEST_F(ParticleAnimatorTest, AParticleWhoseEnergyEqualsTheFrameDiesInItAndTheLastTakesItsSlot)
{
    ParticleAnimator& animator = Produce<ParticleAnimator>();
    MakeObject("animated", Listener::kNone).AddComponentInternal(&animator);
    ParticleArray particles;
    particles.resize_with_value(3, Particle{});
    for (size_t i = 0; i < 3; ++i)
    {
        // The first particle has exactly the frame's 0.25 left, so it reaches 0, which already
        // counts as dead.
        particles[i].energy = i == 0 ? 0.25f : 1.0f;
        particles[i].startEnergy = 2.0f;
        particles[i].position = Vector3f(float(i), 0, 0);
    }
    ParticleEmitterState state;
    animator.Update(particles, state, 0.25f);
    ASSERT_EQ(particles.size(), 2u);
    // The last particle moved into slot 0 and was aged there too.
    EXPECT_EQ(particles[0].position, Vector3f(2, 0, 0));
    EXPECT_EQ(particles[0].energy, 0.75f);
    EXPECT_EQ(particles[1].energy, 0.75f);
    // Only the survivors, at x = 1 and x = 2, count; the dead one at 0 does not widen the bounds.
    EXPECT_EQ(state.boundsMin, Vector3f(1, 0, 0));
    EXPECT_EQ(state.boundsMax, Vector3f(2, 0, 0));
}

TEST_F(ParticleAnimatorTest, RandomForceDrawsXYZPerParticleAndTheAxisTurnsTheVelocity)
{
    ParticleAnimator& animator = Produce<ParticleAnimator>();
    MakeObject("animated", Listener::kNone).AddComponentInternal(&animator);
    animator.doesAnimateColor = false;
    // A different strength on each axis exposes a swapped draw.
    animator.rndForce = Vector3f(1, 2, 4);
    ParticleArray particles;
    particles.resize_with_value(2, Particle{});
    for (Particle& p : particles)
        p.energy = p.startEnergy = 10.0f;
    ParticleEmitterState state;
    ParticleRandom expected;
    expected.SetSeed(2);
    animator.Update(particles, state, 0.5f);
    for (const Particle& p : particles)
    {
        const float f1 = expected.NextFloat();
        const float f2 = expected.NextFloat();
        const float f3 = expected.NextFloat();
        // Each draw from 0 to 1 is mapped to a range around zero and scaled by force times time,
        // such as 4 * 0.5 = 2 on z. The draws must be taken in the order x, y, z, particle by
        // particle.
        EXPECT_EQ(p.velocity, Vector3f(0.5f * (1 - 2 * f1), 1.0f * (1 - 2 * f2), 2.0f * (1 - 2 * f3)));
    }

    // A world axis of y at 2 a second over half a second: x picks up -z.
    animator.rndForce = Vector3f();
    animator.worldRotationAxis = Vector3f(0, 2, 0);
    state.useWorldSpace = true;
    particles[0].velocity = Vector3f(1, 0, 0);
    particles[0].position = Vector3f();
    animator.Update(particles, state, 0.5f);
    // The axis crossed with the velocity is (0, 0, -2), and half a second adds (0, 0, -1). It is
    // added to the velocity, so x keeps its 1 and the speed grows.
    EXPECT_EQ(particles[0].velocity, Vector3f(1, 0, -1));
    // Position moves by the velocity already turned: -1 * 0.5.
    EXPECT_EQ(particles[0].position.z, -0.5f);
}

TEST_F(ParticleAnimatorTest, StoredFieldsReadBackAsWrittenWithDampingKeptBetweenZeroAndOne)
{
    ParticleAnimator& written = Produce<ParticleAnimator>();
    written.doesAnimateColor = false;
    for (int key = 0; key < ParticleAnimator::kColorKeys; ++key)
        written.colorAnimation[key] = kKeys[key];
    written.worldRotationAxis = Vector3f(1, 2, 3);
    written.sizeGrow = 0.25f;
    written.force = Vector3f(0, -9.8f, 0);
    written.stopSimulation = true;
    written.SetAutodestruct(true);
    const dynamic_array<uint8_t> bytes = WriteObject(written);

    ParticleAnimator& read = Produce<ParticleAnimator>();
    ReadObject(bytes, read);
    EXPECT_FALSE(read.doesAnimateColor);
    EXPECT_EQ(read.colorAnimation[4], kKeys[4]);
    EXPECT_EQ(read.worldRotationAxis, Vector3f(1, 2, 3));
    EXPECT_EQ(read.force, Vector3f(0, -9.8f, 0));
    EXPECT_TRUE(read.stopSimulation);
    EXPECT_EQ(read.GetAutodestruct(), ParticleAnimator::kAutodestructRequested);
    // Comparing a second write byte for byte also covers fields without a check of their own, such
    // as sizeGrow.
    const dynamic_array<uint8_t> again = WriteObject(read);
    ASSERT_EQ(again.size(), bytes.size());
    EXPECT_EQ(std::memcmp(again.data(), bytes.data(), bytes.size()), 0);

    const struct
    {
        float stored;
        float read;
    } dampings[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.75f, 0.75f}};
    for (const auto& d : dampings)
    {
        written.damping = d.stored;
        const dynamic_array<uint8_t> stored = WriteObject(written);
        // Writing clamps what it leaves behind, not what it wrote.
        EXPECT_EQ(written.damping, d.read);
        // The bytes still hold the raw value, so for 1.5 the 1 that comes back is the reader's own
        // clamp.
        ReadObject(stored, read);
        EXPECT_EQ(read.damping, d.read) << d.stored;
    }
}

TEST_F(ParticleAnimatorTest, AnArmedAnimatorStaysArmedWhenDataAsksForAutodestructAndDropsItWhenNot)
{
    TestEmitter& emitter = MakeEmitter("emitter", 10.0f, 2.0f);
    ParticleAnimator& animator = AddAnimator(emitter);
    animator.SetAutodestruct(true);
    emitter.SetEmit(true);
    Frame(0.25f);
    Frame(0.25f);
    // Autodestruct begins as a request and becomes armed while the emitter runs.
    ASSERT_EQ(animator.GetAutodestruct(), ParticleAnimator::kAutodestructArmed);

    ParticleAnimator& source = Produce<ParticleAnimator>();
    source.SetAutodestruct(true);
    // The source is merely at the requested stage; reading it must not set an armed animator back
    // to waiting.
    ReadObject(WriteObject(source), animator);
    EXPECT_EQ(animator.GetAutodestruct(), ParticleAnimator::kAutodestructArmed);
    source.SetAutodestruct(false);
    ReadObject(WriteObject(source), animator);
    EXPECT_EQ(animator.GetAutodestruct(), ParticleAnimator::kAutodestructOff);
}

TEST_F(ParticleAnimatorTest, AStoppedSimulationFreezesParticlesAndGrowthRaisesTheLargestSize)
{
    TestEmitter& emitter = MakeEmitter("emitter", 10.0f, 2.0f);
    emitter.maxSize = 1.0f;
    ParticleAnimator& animator = AddAnimator(emitter);
    animator.sizeGrow = 1.0f;
    emitter.SetEmit(true);
    Frame(0.25f);
    // Doubling each second for the longest life of 2 s: four times the size.
    EXPECT_EQ(emitter.GetState().maxParticleSize, 4.0f);
    ASSERT_EQ(emitter.GetParticleCount(), 2u);
    // Taken after the first frame, so it already includes whatever that frame did to the energy.
    const float energy = emitter.GetParticles()[0].energy;

    animator.stopSimulation = true;
    // With emission off, slot 0 still holds the same particle in the next frame.
    emitter.SetEmit(false);
    Frame(0.25f);
    EXPECT_EQ(emitter.GetParticles()[0].energy, energy);
}
} // namespace
