#pragma once

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Matrix4x4.h"

class ParticleBuffer;
struct ParticleSystemSettings;
struct ParticleSystemState;

// Adds a velocity over the particles' lifetime to their animated velocity.
class VelocityModule : public ParticleSystemModule
{
public:
    static constexpr uint32_t kStream = 0xE0FBD834u;

    VelocityModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "VelocityModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
    }

    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                ParticleBuffer& buffer, size_t first, size_t end) const;
    // Closed-form stepping: positions gain the curves' integral over each
    // particle's age, animated velocities their value.
    void UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                          ParticleBuffer& buffer) const;
    // The displacements the curves can cause within `lifetime` seconds,
    // turned by `matrix` when the curves are in world space.
    void GetBounds(Vector3f& low, Vector3f& high, const Matrix4x4f& matrix, float lifetime) const;

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;
};

// Particles take on part of the emitter's velocity: the one at their birth,
// or the current one.
class InheritVelocityModule : public ParticleSystemModule
{
public:
    enum Mode : int32_t
    {
        kInitial = 0,
        kCurrent = 1,
    };

    InheritVelocityModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "InheritVelocityModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(m_Mode, "m_Mode");
        transfer.Transfer(m_Curve, "m_Curve");
    }

    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                ParticleBuffer& buffer, size_t first, size_t end) const;
    // Whether the spawner adds the share once at birth instead of each step.
    bool AppliesAtBirth() const
    {
        return m_Mode == kInitial &&
               (m_Curve.minMaxState == kCurveModeScalar || m_Curve.minMaxState == kCurveModeTwoScalars);
    }
    // Whether particles keep the emitter's velocity at their birth.
    bool NeedsEmitterVelocityChannel() const
    {
        return m_Mode == kInitial &&
               (m_Curve.minMaxState == kCurveModeCurve || m_Curve.minMaxState == kCurveModeTwoCurves);
    }

    int32_t m_Mode = kInitial;
    MinMaxCurve m_Curve;
};

// Caps particle speeds, or each velocity component, at a limit over their
// lifetime; dampen pulls excess speed towards the limit.
class ClampVelocityModule : public ParticleSystemModule
{
public:
    ClampVelocityModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "ClampVelocityModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(magnitude, "magnitude");
        transfer.Transfer(separateAxis, "separateAxis");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
        transfer.Transfer(dampen, "dampen");
    }

    void Validate();
    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                ParticleBuffer& buffer, size_t first, size_t end, float dt) const;

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    MinMaxCurve magnitude;
    bool inWorldSpace = false;
    bool separateAxis = false;
    float dampen = 1.0f;
};
