#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;
struct ParticleSystemSettings;
struct ParticleSystemState;
struct ProceduralEmissionBatch;

// What every particle starts with (lifetime, speed, colour, size, rotation),
// the gravity that pulls it and the most particles a system holds. The
// system always runs its start and step, whatever the enabled flag says.
class InitialModule : public ParticleSystemModule
{
public:
    static constexpr float kMinLifetime = 0.05f;
    static constexpr float kMaxLifetime = 100000.0f;

    InitialModule();

    static const char* GetTypeString() { return "InitialModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Validate();
    void SeedRandom(const ParticleSystemSettings& settings);

    // Gravity in the particles' space.
    Vector3f GetGravity(const ParticleSystemSettings& settings, const ParticleSystemState& state) const;
    // Start values of particles first..count-1, which the caller has sized.
    void Start(const ParticleSystemSettings& settings, const ParticleSystemState& state,
               ParticleBuffer& buffer, const Matrix4x4f& matrix, size_t first, float time);
    // The closed-form start: appends the particles of the batch still alive
    // at its age, with their lifetime so far.
    void StartProcedural(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                         ParticleBuffer& buffer, const ProceduralEmissionBatch& batch);
    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                ParticleBuffer& buffer, size_t first, size_t end, float dt, bool rotationActive) const;

    MinMaxCurve startLifetime;
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startRotationX;
    MinMaxCurve startRotationY;
    MinMaxCurve startRotation;
    float randomizeRotationDirection = 0.0f;
    float gravityModifier = 0.0f;
    // Only read from data of version 1, which kept the inherited share here.
    float inheritVelocity = 0.0f;
    int32_t maxNumParticles = 1000;
    bool rotation3D = false;

private:
    uint32_t StartColor(float u, uint8_t r8) const;

    ParticleRandom m_Random;
};

// +1, or -1 for a particle whose rotation runs the other way.
inline float RotationDirectionSign(uint32_t particleSeed, float threshold)
{
    return threshold < ParticleStream(particleSeed, ParticleStreamOffset::kRotationDirection).NextFloat()
               ? 1.0f
               : -1.0f;
}

template <class TransferFunction>
void InitialModule::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TransferBase(transfer);
    transfer.Transfer(startLifetime, "startLifetime");
    transfer.Transfer(startSpeed, "startSpeed");
    transfer.Transfer(startColor, "startColor");
    transfer.Transfer(startSize, "startSize");
    transfer.Transfer(startRotationX, "startRotationX");
    transfer.Transfer(startRotationY, "startRotationY");
    transfer.Transfer(startRotation, "startRotation");
    transfer.Transfer(randomizeRotationDirection, "randomizeRotationDirection");
    transfer.Transfer(gravityModifier, "gravityModifier");
    transfer.Transfer(maxNumParticles, "maxNumParticles");
    transfer.Transfer(rotation3D, "rotation3D");
    transfer.Align();
    if constexpr (requires { transfer.IsStoredVersionAtMost(1); })
    {
        if (transfer.IsStoredVersionAtMost(1))
            transfer.Transfer(inheritVelocity, "inheritVelocity");
    }
}
