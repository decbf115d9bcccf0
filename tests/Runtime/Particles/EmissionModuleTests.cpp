/*
 * Pins how many particles an emission module asks for over a stretch of system time: a continuous
 * rate, per second or per unit travelled, plus the bursts that fall inside the stretch. The
 * fraction of a particle left over lives in the caller's ParticleEmissionState, so consecutive
 * steps have to pass the same one. The random generator lives in the module instead, and
 * RateModule seeds it alike for every test so that draws repeat and two modules can be compared.
 */
#include "Runtime/Particles/Modules/EmissionModule.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
EmissionModule RateModule(float rate)
{
    EmissionModule emission;
    emission.GetRate().scalar = rate;
    emission.Validate();
    emission.SeedRandom(5);
    return emission;
}

TEST(EmissionModuleTest, LowRatesCarryTheirFractionsFromStepToStep)
{
    EmissionModule emission = RateModule(2.0f);
    ParticleEmissionState state;
    // A rate of 2 over 0.125 s adds 0.25 a step, so the fourth step reaches 1, emits one particle
    // and leaves a carry of 0. These fractions are exact in binary; a step of 0.1 would bring
    // rounding into the comparison.
    const uint32_t expectedCounts[] = {0, 0, 0, 1, 0, 0, 0, 1};
    const float expectedCarries[] = {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f};
    float time = 0.0f;
    for (int step = 0; step < 8; ++step)
    {
        const EmissionModule::Counts counts =
            emission.CalculateEmissionCount(state, Vector3f(0, 0, 0), time, time + 0.125f, 0.125f, 5.0f);
        EXPECT_EQ(counts.total, expectedCounts[step]) << "step " << step;
        EXPECT_EQ(counts.rate, expectedCounts[step]);
        EXPECT_FLOAT_EQ(state.carry, expectedCarries[step]) << "step " << step;
        // One particle takes 1 / (2 * 0.125) = 4 steps.
        EXPECT_FLOAT_EQ(state.perParticleStep, 4.0f);
        time += 0.125f;
    }

    EmissionModule eight = RateModule(8.0f);
    ParticleEmissionState exact;
    for (int step = 0; step < 4; ++step)
        EXPECT_EQ(eight
                      .CalculateEmissionCount(exact, Vector3f(0, 0, 0), 0.125f * step, 0.125f * (step + 1),
                                              0.125f, 5.0f)
                      .total,
                  1u);
}

TEST(EmissionModuleTest, BurstCountsStayBelowTheirMaximum)
{
    EmissionModule emission = RateModule(0.0f);
    emission.SetBurstCount(1);
    emission.SetBurst(0, 0.0f, 10, 20);
    // The set is sorted, so its ends are the smallest and largest draw, and ten distinct values
    // from 10 to 19 leave no gap.
    std::set<uint32_t> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(emission.CountBursts(0.0f, 1.0f));
    EXPECT_EQ(*seen.begin(), 10u);
    EXPECT_EQ(*seen.rbegin(), 19u) << "the maximum itself is never drawn";
    EXPECT_EQ(seen.size(), 10u);

    emission.SetBurst(0, 0.0f, 20, 10); // descending, as code may set it after loading
    seen.clear();
    for (int i = 0; i < 2000; ++i)
        seen.insert(emission.CountBursts(0.0f, 1.0f));
    // The first bound stays included and the second excluded even when they descend: 20 can be
    // drawn, 10 cannot.
    EXPECT_EQ(*seen.begin(), 11u);
    EXPECT_EQ(*seen.rbegin(), 20u);

    emission.SetBurstCount(0);
    EXPECT_EQ(emission.CountBursts(0.0f, 1.0f), 0u) << "no burst record counts";
}

TEST(EmissionModuleTest, BurstsFireOncePerCycleIncludingAtItsEnd)
{
    struct Case
    {
        float burstTime;
        // A `to` below `from` means the step wraps: 4.95 to 0.05 covers the end of the 5 second
        // cycle and the start of the next.
        float from, to;
        uint32_t expected;
        const char* what;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.1f, 30, "a burst at 0 fires in the first step"},
        {0.0f, 0.1f, 0.2f, 0, "and not again in the same cycle"},
        {0.0f, 4.95f, 0.05f, 30, "it fires again in the step that wraps"},
        {5.0f, 4.95f, 0.05f, 30, "a burst at the cycle's end fires when the step wraps"},
        {5.0f, 4.9f, 5.0f, 0, "but not in a step that ends exactly there"},
    };
    for (const Case& c : cases)
    {
        EmissionModule emission = RateModule(0.0f);
        emission.SetBurstCount(1);
        // Equal bounds fix the burst at 30, whatever the generator yields.
        emission.SetBurst(0, c.burstTime, 30, 30);
        ParticleEmissionState state;
        EXPECT_EQ(emission.CalculateEmissionCount(state, Vector3f(0, 0, 0), c.from, c.to, 0.1f, 5.0f).total,
                  c.expected)
            << c.what;
    }
}

TEST(EmissionModuleTest, RateOverDistanceFollowsTheEmittersMotion)
{
    EmissionModule emission = RateModule(2.0f);
    emission.SetType(EmissionModule::kRateOverDistance);
    ParticleEmissionState state;
    // Starting from a half makes a lost carry visible, and keeps the moving step at 2.5, far from
    // a whole number that rounding could tip.
    state.carry = 0.5f;
    EXPECT_EQ(emission.CalculateEmissionCount(state, Vector3f(0, 0, 0), 0.0f, 0.1f, 0.1f, 5.0f).total, 0u);
    EXPECT_EQ(state.carry, 0.5f) << "a stationary emitter leaves the carry";
    // 10 units per second for 0.1 s at 2 per unit: 2 particles.
    EXPECT_EQ(emission.CalculateEmissionCount(state, Vector3f(10, 0, 0), 0.1f, 0.2f, 0.1f, 5.0f).total, 2u);
}

TEST(EmissionModuleTest, EveryCallDrawsOneRandomNumberWhateverTheRateMode)
{
    EmissionModule constant = RateModule(1.0f);
    EmissionModule curve = RateModule(1.0f);
    curve.GetRate().minMaxState = kCurveModeTwoScalars;
    ParticleEmissionState a, b;
    constant.CalculateEmissionCount(a, Vector3f(0, 0, 0), 0.0f, 0.1f, 0.1f, 5.0f);
    curve.CalculateEmissionCount(b, Vector3f(0, 0, 0), 0.0f, 0.1f, 0.1f, 5.0f);
    // Both generators began at the same seed, so equal states mean equally many draws.
    EXPECT_EQ(constant.GetRandom().w, curve.GetRandom().w);
}
} // namespace
