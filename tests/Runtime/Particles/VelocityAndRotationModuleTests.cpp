/*
 * Runs the particle modules on buffers holding a single particle and compares the velocities, spin
 * and gravity they give with values worked out by hand. A test builds its particle with
 * OneParticle and its curves with Constant, calls a module's Update over the index range 0 to 1
 * and reads the result back from the buffer. The inherit and over-lifetime modules write
 * animatedVelocity, while the limit module reads both velocities and corrects the particle's own.
 */
#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/Modules/RotationModule.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// One particle with the given velocities, half way through its life.
ParticleBuffer OneParticle(const Vector3f& velocity, const Vector3f& animated = Vector3f(0, 0, 0))
{
    ParticleBuffer buffer;
    buffer.Resize(1);
    buffer.position[0] = Vector3f(0, 0, 0);
    buffer.velocity[0] = velocity;
    buffer.animatedVelocity[0] = animated;
    // The percentage runs to 100, not to 1. The fixed seed below keeps random choices the same
    // from run to run.
    buffer.lifetimePercent[0] = 50.0f;
    buffer.invStartLifetime[0] = 1.0f;
    buffer.randomSeed[0] = 17;
    return buffer;
}

MinMaxCurve Constant(float value)
{
    MinMaxCurve curve;
    curve.scalar = value;
    // Rebuild comes after the scalar is set, so that anything the curve derives from it matches
    // the new value.
    curve.Rebuild();
    return curve;
}

TEST(LimitVelocityTest, SpeedsAboveTheLimitArePulledTowardsIt)
{
    struct Case
    {
        float dampen, limit, dt;
        Vector3f velocity, animated, expected;
        const char* what;
    };
    // The part of the excess that stays is (1 - dampen) to the power of 30 * dt. At dampen 0.5 and
    // limit 5, speed 8 has an excess of 3: a step of 1/30 leaves 1.5, giving 6.5, and a step of
    // 1/60 leaves 3 * 0.7071, giving about 7.12, so two short steps end where one long step does.
    // In the last case the total of 4 + 2 is cut to 3, and taking off the animated 2 leaves 1.
    const Case cases[] = {
        {1.0f, 5.0f, 1.0f / 30, {8, 0, 0}, {0, 0, 0}, {5, 0, 0}, "a hard limit"},
        {0.5f, 5.0f, 1.0f / 30, {8, 0, 0}, {0, 0, 0}, {6.5f, 0, 0}, "half the excess at 30 steps a second"},
        {0.5f,
         5.0f,
         1.0f / 60,
         {8, 0, 0},
         {0, 0, 0},
         {8.0f - 3.0f * (1.0f - std::sqrt(0.5f)), 0, 0},
         "shorter steps pull less each"},
        {0.0f, 5.0f, 1.0f / 30, {8, 0, 0}, {0, 0, 0}, {8, 0, 0}, "dampen 0 changes nothing"},
        {1.0f,
         3.0f,
         1.0f / 30,
         {0, 4, 0},
         {0, 2, 0},
         {0, 1, 0},
         "the animated part counts towards the speed"},
    };
    for (const Case& c : cases)
    {
        ClampVelocityModule module;
        module.dampen = c.dampen;
        module.magnitude = Constant(c.limit);
        ParticleBuffer buffer = OneParticle(c.velocity, c.animated);
        module.Update(ParticleSystemSettings(), ParticleSystemState(), buffer, 0, 1, c.dt);
        EXPECT_NEAR(buffer.velocity[0].x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(buffer.velocity[0].y, c.expected.y, 1e-4f) << c.what;
    }

    // With separate axes a component is held to its own limit by absolute value: -4 against 1
    // becomes -1, while 4 against 10 stays.
    ClampVelocityModule perAxis;
    perAxis.separateAxis = true;
    perAxis.x = Constant(1.0f);
    perAxis.y = Constant(10.0f);
    perAxis.z = Constant(1.0f);
    ParticleBuffer buffer = OneParticle(Vector3f(-4, 4, 0.5f));
    perAxis.Update(ParticleSystemSettings(), ParticleSystemState(), buffer, 0, 1, 1.0f / 30);
    EXPECT_FLOAT_EQ(buffer.velocity[0].x, -1.0f) << "limited, sign kept";
    EXPECT_FLOAT_EQ(buffer.velocity[0].y, 4.0f) << "below its limit";
    EXPECT_FLOAT_EQ(buffer.velocity[0].z, 0.5f);
}

TEST(InheritVelocityTest, TheCurrentEmitterVelocityIsAddedOnlyInWorldSpace)
{
    InheritVelocityModule module;
    module.m_Mode = InheritVelocityModule::kCurrent;
    module.m_Curve = Constant(0.5f);
    ParticleSystemState state;
    state.emitterVelocity = Vector3f(4, 0, 0);
    ParticleSystemSettings world;
    world.moveWithTransform = false;
    ParticleBuffer buffer = OneParticle(Vector3f(0, 0, 0));
    module.Update(world, state, buffer, 0, 1);
    EXPECT_EQ(buffer.animatedVelocity[0], Vector3f(2, 0, 0));

    // Default settings simulate in local space, where the particles already move with the emitter;
    // adding its velocity would count it twice.
    ParticleBuffer local = OneParticle(Vector3f(0, 0, 0));
    module.Update(ParticleSystemSettings(), state, local, 0, 1);
    EXPECT_EQ(local.animatedVelocity[0], Vector3f(0, 0, 0))
        << "a system moving with its transform inherits nothing";

    module.m_Mode = InheritVelocityModule::kInitial; // constant: added once at birth instead
    local.EnableEmitterVelocity();
    local.emitterVelocity[0] = Vector3f(4, 0, 0);
    module.Update(world, state, local, 0, 1);
    EXPECT_EQ(local.animatedVelocity[0], Vector3f(0, 0, 0));
}

TEST(VelocityOverLifetimeTest, ConstantAxesAddTheirVectorEachStep)
{
    VelocityModule module;
    module.x = Constant(2.0f);
    module.y = Constant(0.0f);
    module.z = Constant(0.0f);
    ParticleBuffer buffer = OneParticle(Vector3f(1, 1, 1));
    module.Update(ParticleSystemSettings(), ParticleSystemState(), buffer, 0, 1);
    EXPECT_EQ(buffer.animatedVelocity[0], Vector3f(2, 0, 0));
    EXPECT_EQ(buffer.velocity[0], Vector3f(1, 1, 1));

    // World-space curves in a local system turn by the world-to-local rotation.
    module.inWorldSpace = true;
    ParticleSystemState rotated;
    // Clearing first removes any old diagonal, which would leave part of x in place. Column 0 then
    // holds just the 1 in row 1, so (2, 0, 0) becomes (0, 2, 0).
    rotated.worldToLocal.SetZero();
    rotated.worldToLocal.Get(1, 0) = 1.0f; // x goes to y
    rotated.worldToLocal.Get(0, 1) = -1.0f;
    rotated.worldToLocal.Get(2, 2) = rotated.worldToLocal.Get(3, 3) = 1.0f;
    ParticleBuffer turned = OneParticle(Vector3f(0, 0, 0));
    module.Update(ParticleSystemSettings(), rotated, turned, 0, 1);
    EXPECT_EQ(turned.animatedVelocity[0], Vector3f(0, 2, 0));
}

TEST(RotationModulesTest, SpinIsSetEachStepAndFollowsTheStartDirection)
{
    ParticleBuffer buffer = OneParticle(Vector3f(0, 5, 0));
    buffer.EnableAngularVelocity();
    RotationModule rotation;
    rotation.curve = Constant(2.0f);
    InitialModule initial;
    // InitialModule runs before RotationModule in a step, and the spin must be 2 after three
    // steps, not 6. The last argument of rotation.Update is the flip threshold: 0 leaves the
    // direction alone, 1 negates it.
    for (int step = 0; step < 3; ++step)
    {
        initial.Update(ParticleSystemSettings(), ParticleSystemState(), buffer, 0, 1, 0.1f, true);
        rotation.Update(buffer, 0, 1, 0.0f);
    }
    EXPECT_EQ(buffer.angularVelocityZ[0], 2.0f) << "not accumulated over steps";
    initial.Update(ParticleSystemSettings(), ParticleSystemState(), buffer, 0, 1, 0.1f, true);
    rotation.Update(buffer, 0, 1, 1.0f);
    EXPECT_EQ(buffer.angularVelocityZ[0], -2.0f) << "every particle turns the other way";

    RotationBySpeedModule bySpeed;
    // The two keys form the line from (0, 0) to (1, 1) and the range maps speeds 0 to 10 onto it:
    // 5 reads 0.5, and 20 is clamped to the end and reads 1. The keys are edited in place, so the
    // curve's caches are dropped before Rebuild.
    bySpeed.curve.minMaxState = kCurveModeCurve;
    bySpeed.curve.maxCurve.m_Curve[0] = Keyframe(0, 0, 1, 1);
    bySpeed.curve.maxCurve.m_Curve[1] = Keyframe(1, 1, 1, 1);
    bySpeed.curve.maxCurve.InvalidateCaches();
    bySpeed.curve.Rebuild();
    bySpeed.range = Vector2f(0.0f, 10.0f);
    struct Case
    {
        Vector3f velocity;
        float expected;
    };
    for (const Case& c : {Case{{0, 5, 0}, 0.5f}, Case{{0, 20, 0}, 1.0f}, Case{{0, 0, 0}, 0.0f}})
    {
        ParticleBuffer moving = OneParticle(c.velocity);
        moving.EnableAngularVelocity();
        bySpeed.Update(moving, 0, 1, 0.0f);
        EXPECT_NEAR(moving.angularVelocityZ[0], c.expected, 1e-6f) << "speed " << c.velocity.y;
    }
}

TEST(InitialModuleTest, GravityFollowsTheModifierAndTheSimulationSpace)
{
    InitialModule initial;
    ParticleSystemSettings settings;
    ParticleSystemState state;
    {
        LogCapture log;
        EXPECT_EQ(initial.GetGravity(settings, state), Vector3f(0, 0, 0));
        EXPECT_TRUE(log.TakeMessages().empty()) << "no modifier, no warning";
    }
    initial.gravityModifier = 2.0f;
    settings.moveWithTransform = false;
    LogCapture log;
    EXPECT_EQ(initial.GetGravity(settings, state), Vector3f(0, -19.62f, 0)) << "the default without physics";
    // The emitter turned 90 degrees about z: world -y is local -x.
    settings.moveWithTransform = true;
    state.worldToLocal.SetZero();
    // Row 0 takes the world y and row 1 the negated world x, so (0, -19.62, 0) becomes (-19.62, 0,
    // 0).
    state.worldToLocal.Get(0, 1) = 1.0f;
    state.worldToLocal.Get(1, 0) = -1.0f;
    state.worldToLocal.Get(2, 2) = state.worldToLocal.Get(3, 3) = 1.0f;
    const Vector3f local = initial.GetGravity(settings, state);
    EXPECT_NEAR(local.x, -19.62f, 1e-4f);
    EXPECT_NEAR(local.y, 0.0f, 1e-6f);
}

TEST(InitialModuleTest, TheRotationDirectionFlipsByTheThreshold)
{
    int flipped = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        EXPECT_EQ(RotationDirectionSign(seed, 1.0f), -1.0f) << "threshold 1 flips every particle";
        flipped += RotationDirectionSign(seed, 0.5f) < 0.0f ? 1 : 0;
    }
    // About 100 of the 200 seeds should flip at threshold 0.5. The bounds leave room for an uneven
    // spread, yet catch a sign that ignores the seed.
    EXPECT_GT(flipped, 60);
    EXPECT_LT(flipped, 140);
}
} // namespace
