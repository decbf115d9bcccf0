#pragma once

#include "Runtime/Math/Vector2.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;

// The value of one rotation curve for a particle: state 3 also goes through
// the fast forms, and in state 3 without them only the max curve counts.
float EvaluateRotationCurve(const MinMaxCurve& curve, float t, float r);

// Spins particles by an angular velocity over their lifetime.
class RotationModule : public ParticleSystemModule
{
public:
    static constexpr uint32_t kBlendStream = 0x6AED452Eu;

    RotationModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "RotationModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(curve, "curve");
        transfer.Transfer(separateAxes, "separateAxes");
        transfer.Align();
    }

    // Adds this step's angular velocity of particles first..end-1; threshold
    // is the initial module's randomizeRotationDirection.
    void Update(ParticleBuffer& buffer, size_t first, size_t end, float threshold) const;
    // Closed-form stepping: every particle's rotation grows by the spin
    // integrated over its age.
    void ApplyAnalytically(ParticleBuffer& buffer, float threshold) const;

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve curve;
    bool separateAxes = false;
};

// Spins particles by an angular velocity over their speed.
class RotationBySpeedModule : public ParticleSystemModule
{
public:
    static constexpr uint32_t kBlendStream = 0xDEC4AEA1u;

    RotationBySpeedModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "RotationBySpeedModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(curve, "curve");
        transfer.Transfer(separateAxes, "separateAxes");
        transfer.Align();
        transfer.Transfer(range, "range");
    }

    // The speed range is at least 0.001 wide.
    void Validate();
    void Update(ParticleBuffer& buffer, size_t first, size_t end, float threshold) const;

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve curve;
    bool separateAxes = false;
    Vector2f range{0.0f, 1.0f};
};
