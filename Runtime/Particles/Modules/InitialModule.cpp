/*
 * Gives new particles their starting values and applies gravity to them in each step. Particles
 * start in one of two ways: in slots the caller has already added, at age zero, or appended one by
 * one from a batch at an age they have already reached. Both ways draw from the module's own
 * generator, which must be seeded first for a repeatable result, and store a seed in each particle
 * from which later random values are rebuilt. The step adds gravity to the lasting velocity and
 * clears the per-step velocities.
 */
#include "Runtime/Particles/Modules/InitialModule.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleColorMath.h"
#include "Runtime/Particles/ParticleSystemSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>

namespace
{
constexpr float kMinDirectionLength = 0.00001f;
constexpr float kMinStartLifetime = 0.00001f;
// The inverse lifetime given to particles at or below kMinStartLifetime. It equals 1 / 0.00001, so
// the inverse never grows past this value and a zero lifetime causes no division by zero.
constexpr float kDeadAtOnce = 100000.0f;
// The smallest change of velocity per step worth a pass over the particles.
const float kMinGravityStepSquared = std::bit_cast<float>(0x322BCC76u);

// Reported once per process: systems on several workers may race to it.
std::atomic<bool> g_ReportedDefaultGravity{false};
} // namespace

InitialModule::InitialModule() : ParticleSystemModule(true) {}

void InitialModule::Validate()
{
    startLifetime.scalar = std::clamp(startLifetime.scalar, kMinLifetime, kMaxLifetime);
    // std::clamp passes NaN through, because every comparison with it is false, so NaN needs its
    // own check. The scalar must be final before Rebuild runs.
    if (std::isnan(startLifetime.scalar))
        startLifetime.scalar = kMinLifetime;
    startLifetime.Rebuild();
    // Written as a comparison so that NaN becomes 0 along with negative sizes.
    startSize.scalar = startSize.scalar > 0.0f ? startSize.scalar : 0.0f;
    startSize.Rebuild();
    maxNumParticles = std::max(maxNumParticles, 0);
    randomizeRotationDirection = std::clamp(randomizeRotationDirection, 0.0f, 1.0f);
    if (std::isnan(randomizeRotationDirection))
        randomizeRotationDirection = 0.0f;
}

void InitialModule::SeedRandom(const ParticleSystemSettings& settings)
{
    // A seed of 0 asks for an automatic one; any other value makes the draws repeatable.
    m_Random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : NextAutomaticSeed());
}

Vector3f InitialModule::GetGravity(const ParticleSystemSettings& settings,
                                   const ParticleSystemState& state) const
{
    // Leaving here also keeps systems without gravity from reporting a missing physics module.
    if (gravityModifier == 0.0f)
        return Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f gravity(0.0f, -9.81f, 0.0f);
    if (IPhysics* physics = GetIPhysics())
    {
        float g[3];
        physics->GetGravity(g);
        gravity = Vector3f(g[0], g[1], g[2]);
    }
    // Read before the exchange: every step of every system passes here, and an
    // exchange each time would bounce the flag's cache line between workers.
    else if (!g_ReportedDefaultGravity.load(std::memory_order_relaxed) &&
             !g_ReportedDefaultGravity.exchange(true))
    {
        ReportLogMessage(
            "The ParticleSystem uses a gravityModifier, but the Physics Module is stripped, so using a "
            "default value for gravity. Disable stripping in Player Settings to fix this.",
            0, "", 0, kLogModeWarning);
    }
    gravity = gravity * gravityModifier;
    // Gravity is given in world space, while particles that move with the transform keep their
    // velocities in local space.
    if (settings.moveWithTransform)
        gravity = state.worldToLocal.MultiplyVector3(gravity);
    return gravity;
}

// u is the time within the system's length and r8 the blend between two colours or gradients.
// Modes without a case of their own use maxColor.
uint32_t InitialModule::StartColor(float u, uint8_t r8) const
{
    switch (startColor.minMaxState)
    {
    case kGradientModeGradient:
        return EvaluateGradientKeys(startColor.maxGradient, QuantizeGradientTime(u));
    case kGradientModeTwoColors:
        return Lerp8(startColor.minColor.GetUInt32(), startColor.maxColor.GetUInt32(), r8);
    case kGradientModeTwoGradients:
        return startColor.EvaluateTwoGradients(u, r8);
    default:
        return startColor.maxColor.GetUInt32();
    }
}

void InitialModule::Start(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                          ParticleBuffer& buffer, const Matrix4x4f& matrix, size_t first, float time)
{
    const Vector3f origin = matrix.GetPosition();
    Vector3f direction = matrix.GetAxisZ();
    const float length = Magnitude(direction);
    direction = length > kMinDirectionLength ? direction / length : Vector3f(0.0f, 0.0f, 0.0f);
    // The start curves are read at the system's time as a share of its length: 2 s into 5 s gives
    // 0.4. The length must not be zero.
    const float u = time / settings.lengthInSec;
    const size_t count = buffer.Count();
    for (size_t i = first; i < count; ++i)
    {
        // The order of draws is part of the result: colour, size, lifetime, rotation, then the
        // seed. Adding, removing or moving a draw changes every later particle for a given system
        // seed.
        const uint32_t r1 = m_Random.Next();
        const uint32_t r2 = m_Random.Next();
        const uint32_t r3 = m_Random.Next();
        const uint32_t r4 = m_Random.Next();
        const uint32_t color = StartColor(u, ParticleRandom::ToByte(r1));
        const float size = startSize.Evaluate(u, ParticleRandom::ToFloat(r2));
        const float lifetime = startLifetime.Evaluate(u, ParticleRandom::ToFloat(r3));
        const uint32_t seed = m_Random.Next();
        buffer.randomSeed[i] = seed;
        buffer.size[i] = size > 0.0f ? size : 0.0f;
        buffer.position[i] = origin;
        // Only a unit direction, or zero if the matrix has no usable Z axis; startSpeed is not
        // applied here.
        buffer.velocity[i] = direction;
        buffer.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        buffer.lifetimePercent[i] = 0.0f;
        buffer.invStartLifetime[i] = lifetime > kMinStartLifetime ? 1.0f / lifetime : kDeadAtOnce;
        // The sign comes from the particle's seed rather than a fresh draw, so it can be found
        // again later. With a threshold of 0.25, a stream value of 0.1 gives -1 and 0.6 gives +1.
        const float sign = RotationDirectionSign(seed, randomizeRotationDirection);
        const float rotationRandom = ParticleRandom::ToFloat(r4);
        buffer.rotation[i] = sign * startRotation.Evaluate(u, rotationRandom);
        // Optional arrays are written only when the buffer uses them. All three axes share one
        // random number, so they sit at the same place between their curves.
        if (buffer.Uses3DRotation())
        {
            buffer.rotationX[i] = rotation3D ? sign * startRotationX.Evaluate(u, rotationRandom) : 0.0f;
            buffer.rotationY[i] = rotation3D ? sign * startRotationY.Evaluate(u, rotationRandom) : 0.0f;
        }
        if (buffer.UsesAngularVelocity())
        {
            buffer.angularVelocityZ[i] = 0.0f;
            if (buffer.Uses3DRotation())
                buffer.angularVelocityX[i] = buffer.angularVelocityY[i] = 0.0f;
        }
        if (buffer.UsesEmitterVelocity())
            buffer.emitterVelocity[i] = state.emitterVelocity;
        buffer.color[i] = ColorRGBA32(color);
        if (buffer.UsesAxisOfRotation())
            buffer.axisOfRotation[i] = Vector3f(0.0f, 0.0f, 1.0f);
        for (int a = 0; a < buffer.GetEmitAccumulatorCount(); ++a)
            buffer.emitAccumulator[a][i] = 0.0f;
    }
}

void InitialModule::StartProcedural(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                                    ParticleBuffer& buffer, const ProceduralEmissionBatch& batch)
{
    const Matrix4x4f matrix = settings.moveWithTransform ? Matrix4x4f() : state.localToWorld;
    const Vector3f origin = matrix.GetPosition();
    const Vector3f direction = matrix.GetAxisZ();
    const size_t needed = buffer.Count() + size_t(std::max(batch.count, 0));
    // Makes room for the whole batch up front, since the loop grows the buffer by one particle at
    // a time. The capacity is rounded up to a multiple of 64: 65 becomes 128, while 64 stays. A
    // negative count is taken as 0, as it would turn into a huge size_t.
    buffer.Reserve((needed + 63) / 64 * 64);
    const float u = batch.emitTime / settings.lengthInSec;
    for (int32_t k = 0; k < batch.count; ++k)
    {
        const uint32_t r1 = m_Random.Next();
        const uint32_t r2 = m_Random.Next();
        const uint32_t r3 = m_Random.Next();
        const uint32_t r4 = m_Random.Next();
        const uint32_t color = StartColor(u, ParticleRandom::ToByte(r1));
        const float size = startSize.Evaluate(u, ParticleRandom::ToFloat(r2));
        const float drawn = startLifetime.Evaluate(u, ParticleRandom::ToFloat(r3));
        const float lifetime = drawn > 0.0f ? drawn : 0.0f;
        // The first rateCount particles are spread out in time and the rest share the batch's age.
        // With age 0.5, fraction 0.2 and spacing 0.1, particle 0 is 0.52 s old and particle 2 is
        // 0.72 s.
        const float age =
            k < batch.rateCount ? batch.age + (float(k) + batch.fraction) * batch.spacing : batch.age;
        const float remaining = lifetime - age;
        // Particles already dead never enter the buffer, though their four draws are used up. For
        // ages of zero or more this also drops a zero lifetime before the division below.
        if (remaining <= 0.0f)
            continue;
        const size_t i = buffer.Count();
        buffer.Resize(i + 1);
        const uint32_t seed = m_Random.Next();
        buffer.randomSeed[i] = seed;
        buffer.position[i] = origin;
        buffer.velocity[i] = direction;
        buffer.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        buffer.invStartLifetime[i] = 1.0f / lifetime;
        // A lifetime of 4 s at age 1 leaves 3 s, so the particle starts at 25 percent.
        buffer.lifetimePercent[i] = (1.0f - remaining / lifetime) * 100.0f;
        buffer.size[i] = size > 0.0f ? size : 0.0f;
        const float sign = RotationDirectionSign(seed, randomizeRotationDirection);
        const float rotationRandom = ParticleRandom::ToFloat(r4);
        buffer.rotation[i] = sign * startRotation.Evaluate(u, rotationRandom);
        if (buffer.Uses3DRotation())
        {
            buffer.rotationX[i] = sign * startRotationX.Evaluate(u, rotationRandom);
            buffer.rotationY[i] = sign * startRotationY.Evaluate(u, rotationRandom);
        }
        if (buffer.UsesAngularVelocity())
        {
            buffer.angularVelocityZ[i] = 0.0f;
            if (buffer.Uses3DRotation())
                buffer.angularVelocityX[i] = buffer.angularVelocityY[i] = 0.0f;
        }
        if (buffer.UsesEmitterVelocity())
            buffer.emitterVelocity[i] = state.emitterVelocity;
        buffer.color[i] = ColorRGBA32(color);
        if (buffer.UsesAxisOfRotation())
            buffer.axisOfRotation[i] = Vector3f(0.0f, 0.0f, 1.0f);
        for (int a = 0; a < buffer.GetEmitAccumulatorCount(); ++a)
            buffer.emitAccumulator[a][i] = 0.0f;
    }
}

void InitialModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                           ParticleBuffer& buffer, size_t first, size_t end, float dt,
                           bool rotationActive) const
{
    const Vector3f change = GetGravity(settings, state) * dt;
    // The threshold is squared to match the squared length, which saves a square root.
    if (first < end && SqrMagnitude(change) > kMinGravityStepSquared)
        for (size_t i = first; i < end; ++i)
            buffer.velocity[i] += change;
    // Unlike velocity, which keeps what each step adds, animatedVelocity starts every step from
    // zero.
    for (size_t i = first; i < end; ++i)
        buffer.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
    // Cleared only while rotation is active; otherwise the values stay as they are.
    if (buffer.UsesAngularVelocity() && rotationActive)
    {
        std::fill(buffer.angularVelocityZ.begin() + first, buffer.angularVelocityZ.begin() + end, 0.0f);
        if (buffer.Uses3DRotation())
        {
            std::fill(buffer.angularVelocityX.begin() + first, buffer.angularVelocityX.begin() + end, 0.0f);
            std::fill(buffer.angularVelocityY.begin() + first, buffer.angularVelocityY.begin() + end, 0.0f);
        }
    }
}
