/*
 * Changes particle velocities by a force that varies over each particle's life and by wind zones.
 * The force can be stepped, adding force times dt to a range of particles, or applied in closed
 * form, adding integrals over the whole age to velocity and position. Wind takes two stages: the
 * zones are first copied into records in the system state, and the update reads only those.
 * Collecting must therefore come before updating, and releasing after it.
 */
#include "Runtime/Particles/Modules/ForceModule.h"

#include "Runtime/Math/PortableMath.h"
#include "Runtime/Particles/CurveIntegrals.h"
#include "Runtime/Transform/WindZones.h"
#include "Runtime/Particles/ParticleBounds.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kMinDistance = 1e-5f;

// r = 0 gives the minimum curve and r = 1 the maximum: values 2 and 6 with r = 0.25 blend to 3.
// Both fast forms must be valid.
float FastBlend(const MinMaxCurve& curve, float t, float r)
{
    return (1.0f - r) * curve.minFast.Evaluate(t) + r * curve.maxFast.Evaluate(t);
}

// Whether the sphere reaches the box given by centre and half extents.
bool SphereTouchesBox(const Vector3f& centre, float radius, const Vector3f& boxCentre,
                      const Vector3f& extents)
{
    float distanceSquared = 0.0f;
    for (int a = 0; a < 3; ++a)
    {
        // Only the part of the offset beyond the box counts, so an axis on which the centre lies
        // within the extents adds nothing. Gaps of 3 and 4 on two axes sum to 25, which a radius
        // of 5 still touches.
        const float d = std::fabs(centre[a] - boxCentre[a]) - extents[a];
        if (d > 0.0f)
            distanceSquared += d * d;
    }
    return distanceSquared <= radius * radius;
}

} // namespace

void ForceModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                         ParticleBuffer& buffer, size_t first, size_t end, float dt)
{
    const bool simulatesInWorld = !settings.moveWithTransform;
    const Matrix4x4f* matrix = nullptr;
    // Null means that force and simulation already share a space and no conversion is needed.
    if (inWorldSpace != simulatesInWorld)
        matrix = simulatesInWorld ? &state.localToWorld : &state.worldToLocal;
    auto convert = [matrix](const Vector3f& f) { return matrix != nullptr ? matrix->MultiplyVector3(f) : f; };

    if (randomizePerFrame)
    {
        for (size_t i = first; i < end; ++i)
        {
            const float t = buffer.lifetimePercent[i] * 0.01f;
            // These come from the module's own generator, so they differ from step to step and
            // depend on particle order. Separate statements fix which axis gets which number,
            // since C++ leaves the evaluation order of arguments open.
            const float r1 = m_Random.NextFloat();
            const float r2 = m_Random.NextFloat();
            const float r3 = m_Random.NextFloat();
            buffer.velocity[i] +=
                convert(Vector3f(x.Evaluate(t, r1), y.Evaluate(t, r2), z.Evaluate(t, r3))) * dt;
        }
        return;
    }
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    bool allScalar = true, allFast = true, allBlend = true;
    for (const MinMaxCurve* axis : axes)
    {
        allScalar &= axis->minMaxState == kCurveModeScalar;
        allFast &= axis->fastFormValid;
        allBlend &= axis->UsesMinCurve();
    }
    if (allScalar)
    {
        // Constant forces depend on neither age nor random numbers, so one converted change serves
        // the whole range.
        const Vector3f change = convert(Vector3f(x.scalar, y.scalar, z.scalar)) * dt;
        for (size_t i = first; i < end; ++i)
            buffer.velocity[i] += change;
        return;
    }
    for (size_t i = first; i < end; ++i)
    {
        const float t = buffer.lifetimePercent[i] * 0.01f;
        Vector3f force;
        if (allFast && !allBlend)
        {
            force = Vector3f(x.maxFast.Evaluate(t), y.maxFast.Evaluate(t), z.maxFast.Evaluate(t));
        }
        else
        {
            // Restarting the stream from the stored seed gives a particle the same three numbers
            // in every step, so its place between the curves holds for life. ApplyAnalytically
            // must keep the same offset and draw order, or the two ways of stepping would
            // disagree.
            ParticleRandom random =
                ParticleStream(buffer.randomSeed[i], ParticleStreamOffset::kForceOverLifetime);
            const float r1 = random.NextFloat();
            const float r2 = random.NextFloat();
            const float r3 = random.NextFloat();
            if (allFast)
                force = Vector3f(FastBlend(x, t, r1), FastBlend(y, t, r2), FastBlend(z, t, r3));
            else
                force = Vector3f(x.EvaluateSlow(t, r1), y.EvaluateSlow(t, r2), z.EvaluateSlow(t, r3));
        }
        buffer.velocity[i] += convert(force) * dt;
    }
}

// Adds the effect of the whole age so far, not of one step, so a second call on the same particles
// would count the force twice.
void ForceModule::ApplyAnalytically(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                                    ParticleBuffer& buffer) const
{
    const bool simulatesInWorld = !settings.moveWithTransform;
    const Matrix4x4f* matrix = nullptr;
    if (inWorldSpace != simulatesInWorld)
        matrix = simulatesInWorld ? &state.localToWorld : &state.worldToLocal;
    auto convert = [matrix](const Vector3f& f) { return matrix != nullptr ? matrix->MultiplyVector3(f) : f; };
    const CurveIntegrals ix(x), iy(y), iz(z);
    for (size_t i = 0; i < buffer.Count(); ++i)
    {
        const float lifetime = 1.0f / buffer.invStartLifetime[i];
        const float a = buffer.lifetimePercent[i] * 0.01f;
        ParticleRandom random =
            ParticleStream(buffer.randomSeed[i], ParticleStreamOffset::kForceOverLifetime);
        const float r1 = random.NextFloat();
        const float r2 = random.NextFloat();
        const float r3 = random.NextFloat();
        // The integrals run over normalised age, so velocity needs one factor of lifetime and
        // position two. A constant force of 2 at 50% of a 4 s life has integrals 1 and 0.25:
        // velocity gains 4 and position 0.25 * 16 = 4.
        const Vector3f first(ix.Integral(a, r1), iy.Integral(a, r2), iz.Integral(a, r3));
        const Vector3f second(ix.DoubleIntegral(a, r1), iy.DoubleIntegral(a, r2), iz.DoubleIntegral(a, r3));
        buffer.velocity[i] += convert(first) * lifetime;
        buffer.position[i] += convert(second) * (lifetime * lifetime);
    }
}

void ForceModule::GetBoundsOffset(Vector3f& low, Vector3f& high, const Matrix4x4f& matrix,
                                  float lifetime) const
{
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    for (int a = 0; a < 3; ++a)
    {
        // Scaled by lifetime squared as in ApplyAnalytically: a range of -0.5 to 0.5 over 2 s
        // becomes -2 to 2. The box is rotated only once all three axes are filled in.
        const std::pair<float, float> range = GetDoubleIntegralRange(*axes[a]);
        low[a] = range.first * lifetime * lifetime;
        high[a] = range.second * lifetime * lifetime;
    }
    if (inWorldSpace)
        RotateBox(low, high, matrix);
}

void ExternalForcesModule::CollectWindZones(ParticleSystemState& state, double now) const
{
    const dynamic_array<WindZoneEntry>& zones = GetWindZones();
    state.windZones.resize_with_value(zones.size());
    for (size_t i = 0; i < zones.size(); ++i)
    {
        const WindZoneEntry& zone = zones[i];
        WindZoneRecord& record = state.windZones[i];
        record.position = zone.transform->GetPosition();
        Matrix4x4f localToWorld;
        zone.transform->GetLocalToWorldMatrix(localToWorld);
        record.direction = localToWorld.GetAxisZ();
        record.mode = zone.mode;
        record.radius = zone.radius;
        const float angle = float(now) * 3.1415927f * zone.windPulseFrequency;
        // The mean of three cosines of different frequency stays within about -1 to 1. With all
        // three at 1, windMain 2 and magnitude 0.5 give a strength of about 3.
        const float pulse =
            (PortableMath::Cos(angle) + PortableMath::Cos(angle * 0.375f) + PortableMath::Cos(angle * 0.05f)) * 0.333f;
        record.strength = zone.windMain * (zone.windPulseMagnitude * pulse + 1.0f);
    }
}

void ExternalForcesModule::ReleaseWindZones(ParticleSystemState& state) const
{
    state.windZones.Clear();
}

void ExternalForcesModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                                  ParticleBuffer& buffer, size_t first, size_t end, float dt) const
{
    if (state.windZones.empty())
        return;
    const bool local = settings.moveWithTransform;
    const Vector3f boxCentre = (state.boundsMin + state.boundsMax) * 0.5f;
    const Vector3f extents = (state.boundsMax - state.boundsMin) * 0.5f;
    for (const WindZoneRecord& zone : state.windZones)
    {
        const float k = zone.strength * multiplier;
        // Zone records are in world space, so direction and centre are converted once per zone
        // when particles move with the transform.
        const Vector3f direction =
            local ? state.worldToLocal.MultiplyVector3(zone.direction) : zone.direction;
        const Vector3f centre = local ? state.worldToLocal.MultiplyPoint3(zone.position) : zone.position;
        if (zone.mode == 0)
        {
            const Vector3f change = direction * (k * dt);
            for (size_t i = first; i < end; ++i)
                buffer.velocity[i] += change;
        }
        else if (zone.mode == 1)
        {
            // A zone without reach adds nothing (its centre would give 0 x NaN).
            if (!(zone.radius > 0.0f) || !SphereTouchesBox(centre, zone.radius, boxCentre, extents))
                continue;
            for (size_t i = first; i < end; ++i)
            {
                const Vector3f d = centre - buffer.position[i];
                const float distance = Magnitude(d);
                // A particle almost at the centre has no usable direction; the zero vector avoids
                // dividing by a tiny length.
                const Vector3f towards = distance > kMinDistance ? d / distance : Vector3f(0.0f, 0.0f, 0.0f);
                const float f = std::clamp(distance / zone.radius, 0.0f, 1.0f);
                // The strength falls with the square of the distance: full near the centre, 0.75
                // at half the radius, zero at the edge. The clamp keeps it at zero farther out
                // instead of letting it turn negative.
                buffer.velocity[i] += towards * (k * (1.0f - f * f) * dt);
            }
        }
    }
}
