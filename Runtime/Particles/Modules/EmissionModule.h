#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstdint>

// What the emission module carries from one step to the next.
struct ParticleEmissionState
{
    float perParticleStep = 0.0f; // 1 / the last step's amount
    float carry = 0.0f;           // fractional emission carried on
};

// How many particles a step emits: a rate over time or distance, carried
// fractions, and up to four bursts.
class EmissionModule : public ParticleSystemModule
{
public:
    static constexpr int kMaxBursts = 4;
    enum Type : int32_t
    {
        kRateOverTime = 0,
        kRateOverDistance = 1,
    };

    struct Counts
    {
        uint32_t total;
        uint32_t rate; // the part of total from the continuous rate
    };

    EmissionModule();

    static const char* GetTypeString() { return "EmissionModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Validate();
    void SeedRandom(uint32_t seed);
    ParticleRandom& GetRandom() { return m_Random; }

    Counts CalculateEmissionCount(ParticleEmissionState& state, const Vector3f& emitterVelocity,
                                  float fromTime, float toTime, float deltaTime, float duration);
    // The particles of the bursts whose time lies in [from, to).
    uint32_t CountBursts(float from, float to);

    int32_t GetType() const { return m_Type; }
    void SetType(int32_t type) { m_Type = type; }
    MinMaxCurve& GetRate() { return m_Rate; }
    const MinMaxCurve& GetRate() const { return m_Rate; }
    int GetBurstCount() const { return m_BurstCount; }
    float GetBurstTime(int i) const { return m_BurstTime[i]; }
    uint16_t GetBurstMinCount(int i) const { return m_BurstMinCount[i]; }
    uint16_t GetBurstMaxCount(int i) const { return m_BurstMaxCount[i]; }
    // count is clamped to [0, 4].
    void SetBurstCount(int count);
    void SetBurst(int i, float time, uint16_t minCount, uint16_t maxCount);

private:
    int32_t m_Type = kRateOverTime;
    MinMaxCurve m_Rate;
    float m_BurstTime[kMaxBursts] = {0, 0, 0, 0};
    uint16_t m_BurstMinCount[kMaxBursts] = {30, 30, 30, 30};
    uint16_t m_BurstMaxCount[kMaxBursts] = {30, 30, 30, 30};
    uint8_t m_BurstCount = 0;
    ParticleRandom m_Random;
};

template <class TransferFunction>
void EmissionModule::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TransferBase(transfer);
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(m_Rate, "rate");
    static const char* const kMinNames[kMaxBursts] = {"cnt0", "cnt1", "cnt2", "cnt3"};
    static const char* const kMaxNames[kMaxBursts] = {"cntmax0", "cntmax1", "cntmax2", "cntmax3"};
    static const char* const kTimeNames[kMaxBursts] = {"time0", "time1", "time2", "time3"};
    for (int i = 0; i < kMaxBursts; ++i)
        transfer.Transfer(m_BurstMinCount[i], kMinNames[i]);
    for (int i = 0; i < kMaxBursts; ++i)
        transfer.Transfer(m_BurstMaxCount[i], kMaxNames[i]);
    for (int i = 0; i < kMaxBursts; ++i)
        transfer.Transfer(m_BurstTime[i], kTimeNames[i]);
    transfer.Transfer(m_BurstCount, "m_BurstCount");
    transfer.Align();
    if constexpr (requires { transfer.IsStoredVersionAtMost(1); })
    {
        // Bursts had a single count before the maximum came.
        if (transfer.IsStoredVersionAtMost(1))
            for (int i = 0; i < kMaxBursts; ++i)
                m_BurstMaxCount[i] = m_BurstMinCount[i];
    }
}
