/*
 * Checks the particle code that gets its results from formulas over a particle's age instead of
 * stepping frame by frame. The first tests use constant or straight curves, whose integrals can be
 * worked out by hand, and a single particle aged one second. The scene tests run whole systems
 * that qualify for the procedural path and check properties that must hold for every particle,
 * such as lying inside the computed box.
 */
#include "Runtime/Particles/CurveIntegrals.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/RotationModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "tests/Runtime/Particles/ParticleSceneFixture.h"

#include <gtest/gtest.h>

namespace
{
AnimationCurve KeysAt(std::initializer_list<float> times, float value)
{
    AnimationCurve curve;
    for (float t : times)
        curve.m_Curve.push_back(Keyframe(t, value));
    // The keys were pushed straight into m_Curve, so anything the curve has cached must be dropped
    // before it is evaluated.
    curve.InvalidateCaches();
    return curve;
}

TEST(CurveIntegralsTest, ConstantsIntegrateToTheirLinesAndParabolas)
{
    // Three forms of the same function, 3 at every t: a plain scalar, a curve of 1 without the
    // fast form scaled by 3, and one with the fast form. All must give 3t and 1.5t², so 1.5 and
    // 0.375 at t = 0.5.
    MinMaxCurve constant;
    constant.scalar = 3.0f;
    constant.Rebuild();
    MinMaxCurve asCurve = constant;
    asCurve.minMaxState = kCurveModeCurve;
    asCurve.maxCurve = KeysAt({0.2f, 0.5f, 0.8f, 0.9f}, 1.0f); // no fast form: eight segments
    asCurve.Rebuild();
    ASSERT_FALSE(asCurve.fastFormValid);
    // Keeps the default maxCurve. The expected 3t holds only if that curve is 1 throughout.
    MinMaxCurve fast = constant;
    fast.minMaxState = kCurveModeCurve;
    fast.Rebuild();
    ASSERT_TRUE(fast.fastFormValid);
    for (const MinMaxCurve* curve : {&constant, &asCurve, &fast})
    {
        const CurveIntegrals integrals(*curve);
        for (float t : {0.0f, 0.25f, 0.5f, 1.0f})
        {
            EXPECT_NEAR(integrals.Integral(t, 0.3f), 3.0f * t, 1e-5f)
                << "state " << curve->minMaxState << " t " << t;
            EXPECT_NEAR(integrals.DoubleIntegral(t, 0.3f), 1.5f * t * t, 1e-5f)
                << "state " << curve->minMaxState << " t " << t;
        }
    }
}

TEST(CurveIntegralsTest, EightSegmentFormsFrameTheKeysWithConstants)
{
    EightSegmentCurve form;
    // Two keys give three segments: a constant up to 0.2, the stretch between the keys, and a
    // constant after 0.8. With the value 2 the integral at 1 is 2 * (0.2 + 0.6 + 0.2) = 2.
    form.Build(KeysAt({0.2f, 0.8f}, 2.0f), 1.0f);
    ASSERT_EQ(form.segmentCount, 3);
    EXPECT_EQ(form.segmentEnd[0], 0.2f);
    EXPECT_EQ(form.segmentEnd[1], 0.8f);
    EXPECT_EQ(form.segmentEnd[2], 1.01f) << "t = 1 always falls inside";
    EXPECT_NEAR(form.Integral(1.0f), 2.0f, 1e-5f);
    // Past the last end of 1.01 no segment matches and the result is a fixed 1, not the 4 that a
    // constant 2 would reach at t = 2.
    EXPECT_EQ(form.Integral(2.0f), 1.0f) << "beyond every segment";
}

TEST(CurveIntegralsTest, IntegralRangesFindTheTurningPointsAndStartAtZero)
{
    MinMaxCurve falling; // from 1 down to -1: its integral t - t^2 peaks at 0.25 half way
    falling.minMaxState = kCurveModeCurve;
    falling.maxCurve.m_Curve[0] = Keyframe(0, 1, -2, -2);
    falling.maxCurve.m_Curve[1] = Keyframe(1, -1, -2, -2);
    falling.maxCurve.InvalidateCaches();
    falling.Rebuild();
    const auto [low, high] = GetIntegralRange(falling);
    EXPECT_NEAR(low, 0.0f, 1e-5f);
    EXPECT_NEAR(high, 0.25f, 1e-5f);

    MinMaxCurve positive;
    positive.scalar = 4.0f;
    positive.Rebuild();
    EXPECT_EQ(GetIntegralRange(positive).first, 0.0f) << "the range starts at the integral at 0";
    // The integral of the constant 4 is 4t, and integrating again gives 2t², which only rises from
    // 0 to 2 over the life.
    const auto [lowest, highest] = GetDoubleIntegralRange(positive);
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_NEAR(highest, 2.0f, 1e-5f) << "4 t^2 / 2 at t = 1";
}

// A particle of start lifetime 2 half way through its life.
ParticleBuffer HalfWayParticle()
{
    ParticleBuffer buffer;
    buffer.Resize(1);
    buffer.position[0] = Vector3f(0, 0, 0);
    buffer.velocity[0] = Vector3f(0, 0, 0);
    buffer.animatedVelocity[0] = Vector3f(0, 0, 0);
    buffer.rotation[0] = 0.25f;
    // Half of a lifetime of 1 / 0.5 = 2 seconds, so the age is exactly 1 second and the expected
    // values below need no further factor.
    buffer.lifetimePercent[0] = 50.0f;
    buffer.invStartLifetime[0] = 0.5f;
    buffer.randomSeed[0] = 3;
    return buffer;
}

TEST(ClosedFormModulesTest, ForceAndSpinAreAppliedOverTheWholeAge)
{
    ForceModule force;
    force.x.scalar = force.z.scalar = 0.0f;
    force.y.scalar = -10.0f;
    ParticleBuffer buffer = HalfWayParticle();
    force.ApplyAnalytically(ParticleSystemSettings(), ParticleSystemState(), buffer);
    EXPECT_NEAR(buffer.velocity[0].y, -10.0f, 1e-5f) << "one second of constant acceleration";
    // Half of acceleration times age squared: -10 * 1 * 1 / 2 = -5, from a start at rest in the
    // origin.
    EXPECT_NEAR(buffer.position[0].y, -5.0f, 1e-5f);

    RotationModule rotation;
    rotation.curve.scalar = 2.0f;
    rotation.curve.Rebuild();
    ParticleBuffer spun = HalfWayParticle();
    rotation.ApplyAnalytically(spun, 0.0f);
    // The start rotation must be kept: 2 per second over one second is added to 0.25, giving 2.25.
    EXPECT_NEAR(spun.rotation[0], 0.25f + 2.0f, 1e-5f) << "start rotation + c * age";
}

using ClosedFormSystemTest = ParticleSceneTest;

TEST_F(ClosedFormSystemTest, TheAnalyticBoxHoldsEveryParticle)
{
    ParticleSystem& system = MakeSystem("fx");
    system.GetEmissionModule().GetRate().scalar = 50.0f;
    system.GetEmissionModule().GetRate().Rebuild();
    system.GetInitialModule().gravityModifier = 1.0f;
    system.GetInitialModule().startSpeed.scalar = 4.0f;
    system.GetInitialModule().startSpeed.Rebuild();
    system.GetVelocityModule().SetEnabled(true);
    system.Play();
    // The box under test belongs to the closed form, so the system must qualify for it with the
    // velocity module switched on.
    ASSERT_TRUE(system.CanUseProcedural());
    // Two seconds at 50 particles a second, which leaves the count check below plenty of room.
    // That check keeps the loop from passing on an empty buffer.
    Frames(60, 1.0f / 30.0f);
    const ParticleSystemState& state = system.GetState();
    const ParticleBuffer& particles = system.GetParticles();
    ASSERT_GT(particles.Count(), 20u);
    for (size_t i = 0; i < particles.Count(); ++i)
        for (int a = 0; a < 3; ++a)
        {
            EXPECT_GE(particles.position[i][a], state.boundsMin[a]) << "particle " << i << " axis " << a;
            EXPECT_LE(particles.position[i][a], state.boundsMax[a]) << "particle " << i << " axis " << a;
        }
    EXPECT_LT(state.boundsMin.y, -4.0f) << "gravity's reach over the lifetime";
}

TEST_F(ClosedFormSystemTest, ASimulatedSystemIsRebuiltFromItsBatches)
{
    ParticleSystem& system = MakeSystem("fx");
    system.GetEmissionModule().GetRate().scalar = 20.0f;
    system.GetEmissionModule().GetRate().Rebuild();
    // At 20 a second for 2 seconds about 40 particles would be emitted, so the limit of 15 really
    // comes into play.
    system.GetInitialModule().maxNumParticles = 15;
    system.Simulate(2.0f, true);
    ASSERT_TRUE(system.CanUseProcedural());
    EXPECT_GT(system.GetParticleCount(), 0u);
    EXPECT_LE(system.GetParticleCount(), 15u) << "never more than the particle limit";
    // The recorded batches must keep to the limit too, not just the particles rebuilt from them.
    int32_t recorded = 0;
    for (const ProceduralEmissionBatch& batch : system.GetState().proceduralBatches)
        recorded += batch.count;
    EXPECT_LE(recorded, 15);
    const ParticleBuffer& particles = system.GetParticles();
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        // Strictly above 0: a particle whose life has run out must not be left in the rebuilt
        // buffer.
        EXPECT_GT(particles.lifetimePercent[i], 0.0f);
        EXPECT_LE(particles.lifetimePercent[i], 100.0f);
    }
}
} // namespace
