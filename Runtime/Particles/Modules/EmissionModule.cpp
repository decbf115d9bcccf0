/*
 * Works out how many particles a step emits, from a rate over time or over distance and from timed
 * bursts. CalculateEmissionCount turns the rate into a fractional amount, and TakeWhole hands out
 * its whole part and keeps the rest in the caller's ParticleEmissionState for the next step.
 * Bursts are counted apart and only in time mode. Rate and burst sizes draw from the same
 * m_Random.
 */
#include "Runtime/Particles/Modules/EmissionModule.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kMinimumAmount = 0.0001f;
// Lets a burst placed exactly at the cycle's end fire in the step that wraps.
constexpr float kWrapBurstMargin = 0.0001f;
// More than any system holds; loaded rates may ask for anything.
constexpr float kMaxStepCount = 1073741824.0f;

// An amount of 0.5 on a carry of 0.75 gives one particle, a carry of 0.25 and a perParticleStep of
// 2.
uint32_t TakeWhole(ParticleEmissionState& state, float amount)
{
    state.perParticleStep = amount >= kMinimumAmount ? 1.0f / amount : 1.0f;
    const float accumulated = amount + state.carry;
    // Catches NaN as well as a negative sum, which must not reach the unsigned cast.
    if (!(accumulated >= 0.0f))
    {
        state.carry = 0.0f;
        return 0;
    }
    if (!(accumulated < kMaxStepCount))
    {
        state.carry = 0.0f;
        return uint32_t(kMaxStepCount);
    }
    const uint32_t count = uint32_t(accumulated);
    state.carry = accumulated - float(count);
    return count;
}
} // namespace

EmissionModule::EmissionModule() : ParticleSystemModule(true) {}

void EmissionModule::Validate()
{
    m_Rate.scalar = m_Rate.scalar > 0.0f ? m_Rate.scalar : 0.0f; // NaN as well
    m_Rate.Rebuild();
    // The module has four burst records; a larger stored count is clamped to them.
    m_BurstCount = std::min<uint8_t>(m_BurstCount, kMaxBursts);
    for (int i = 0; i < m_BurstCount; ++i)
    {
        m_BurstTime[i] = m_BurstTime[i] > 0.0f ? m_BurstTime[i] : 0.0f;
        m_BurstMaxCount[i] = std::max(m_BurstMinCount[i], m_BurstMaxCount[i]);
    }
}

void EmissionModule::SeedRandom(uint32_t seed)
{
    m_Random.SetSeed(seed != 0 ? seed : NextAutomaticSeed());
}

void EmissionModule::SetBurstCount(int count)
{
    m_BurstCount = uint8_t(std::clamp(count, 0, kMaxBursts));
}

void EmissionModule::SetBurst(int i, float time, uint16_t minCount, uint16_t maxCount)
{
    m_BurstTime[i] = time;
    m_BurstMinCount[i] = minCount;
    m_BurstMaxCount[i] = maxCount;
}

EmissionModule::Counts EmissionModule::CalculateEmissionCount(ParticleEmissionState& state,
                                                              const Vector3f& emitterVelocity, float fromTime,
                                                              float toTime, float deltaTime, float duration)
{
    // Drawn before the branch, so either mode uses one number per call for the rate.
    const float r = m_Random.NextFloat();
    if (m_Type == kRateOverDistance)
    {
        const float value = std::max(m_Rate.Evaluate(toTime / duration, r), 0.0f);
        const float amount = value * deltaTime * Magnitude(emitterVelocity);
        const uint32_t count = TakeWhole(state, amount);
        return {count, count};
    }

    const float t0 = std::max(fromTime, 0.0f);
    const float t1 = std::max(toTime, 0.0f);
    const bool wrapped = t1 < t0;
    float amount = 0.0f;
    float end = t1;
    if (wrapped)
    {
        // A step from 4.9 to 0.1 in a cycle of 5 emits for 0.1 after the wrap here and for the
        // last 0.1 of the old cycle below.
        amount = std::max(m_Rate.Evaluate(t1 / duration, r), 0.0f) * t1;
        end = duration;
    }
    amount += std::max(m_Rate.Evaluate(end / duration, r), 0.0f) * (end - t0);
    const uint32_t rateCount = TakeWhole(state, amount);
    uint32_t count = rateCount;
    float windowEnd = t1;
    if (wrapped)
    {
        count += CountBursts(0.0f, t1);
        windowEnd = duration + kWrapBurstMargin;
    }
    count += CountBursts(t0, windowEnd);
    return {count, rateCount};
}

uint32_t EmissionModule::CountBursts(float from, float to)
{
    uint32_t sum = 0;
    for (int i = 0; i < m_BurstCount; ++i)
    {
        // The window is half open, so a burst on the border of two adjoining windows fires in one
        // of them only.
        if (!(from <= m_BurstTime[i] && m_BurstTime[i] < to))
            continue;
        const uint32_t low = m_BurstMinCount[i];
        const uint32_t high = m_BurstMaxCount[i];
        uint32_t n = low;
        // 10 and 20 give 10 to 19; equal bounds draw nothing, which also avoids a modulo by 0.
        if (low < high)
            n = low + m_Random.Next() % (high - low);
        else if (low > high)
            n = low - m_Random.Next() % (low - high);
        sum += n;
    }
    return sum;
}
