#pragma once

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Matrix4x4.h"

class ParticleBuffer;
struct ParticleSystemSettings;
struct ParticleSystemState;

// Accelerates particles by a force over their lifetime.
class ForceModule : public ParticleSystemModule
{
public:
    ForceModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "ForceModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Transfer(randomizePerFrame, "randomizePerFrame");
        transfer.Align();
    }

    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                ParticleBuffer& buffer, size_t first, size_t end, float dt);
    // Closed-form stepping: velocities gain the force integrated over each
    // particle's age, positions its double integral.
    void ApplyAnalytically(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                           ParticleBuffer& buffer) const;
    // The displacements the force can cause within `lifetime` seconds.
    void GetBoundsOffset(Vector3f& low, Vector3f& high, const Matrix4x4f& matrix, float lifetime) const;

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;

private:
    // Never reseeded while the module lives.
    ParticleRandom m_Random;
};

// Accelerates particles by the scene's wind zones.
class ExternalForcesModule : public ParticleSystemModule
{
public:
    ExternalForcesModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "ExternalForcesModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }

    // Main thread, before the job: one record per registered zone, from the
    // zone and its transform at `now`. The job reads only the records, since
    // the main thread moves, adds and removes zones while it runs.
    void CollectWindZones(ParticleSystemState& state, double now) const;
    void ReleaseWindZones(ParticleSystemState& state) const;
    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                ParticleBuffer& buffer, size_t first, size_t end, float dt) const;

    float multiplier = 1.0f;
};
