/*
 * Adds curve-driven and inherited emitter velocity to particles, and limits the resulting speed.
 * VelocityModule and InheritVelocityModule accumulate into the buffer's animatedVelocity, which
 * nothing here clears. ClampVelocityModule reads velocity plus animatedVelocity but changes only
 * velocity, so whatever is added to animatedVelocity after it runs escapes the limit. Curves are
 * read at normalised age, with random values drawn from the particle's own seed so that they do
 * not depend on which range of particles a call covers.
 */
#include "Runtime/Particles/Modules/VelocityModule.h"

#include "Runtime/Math/PortableMath.h"
#include "Runtime/Particles/CurveIntegrals.h"
#include "Runtime/Particles/ParticleBounds.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kMinSpeed = 1e-5f;

// The matrix that takes vectors of a module's space into the simulation's,
// or null when both are the same.
const Matrix4x4f* ModuleToSimulation(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                                     bool moduleInWorldSpace)
{
    // Particles that move with the transform are simulated in local space, the others in world
    // space.
    const bool simulatesInWorld = !settings.moveWithTransform;
    if (moduleInWorldSpace == simulatesInWorld)
        return nullptr;
    return simulatesInWorld ? &state.localToWorld : &state.worldToLocal;
}

Vector3f Convert(const Matrix4x4f* matrix, const Vector3f& v)
{
    return matrix != nullptr ? matrix->MultiplyVector3(v) : v;
}

// One value of an integrating velocity curve: all three axes share the fast
// forms only when all three have them, and blend only when all three are
// random between two.
struct AxisForm
{
    bool allScalar;
    bool allFast;
    bool allBlend;
};

// Starts from true and clears a flag as soon as one axis lacks the property, so a single slow
// curve sends all three axes through EvaluateSlow.
AxisForm FormOf(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z)
{
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    AxisForm form{true, true, true};
    for (const MinMaxCurve* axis : axes)
    {
        form.allScalar &= axis->minMaxState == kCurveModeScalar;
        form.allFast &= axis->fastFormValid;
        form.allBlend &= axis->UsesMinCurve();
    }
    return form;
}

float AxisValue(const MinMaxCurve& curve, const AxisForm& form, float t, float r)
{
    if (form.allFast)
    {
        // r weights the maximum curve: with r 0.25, a maximum of 4 and a minimum of 2 the result
        // is 2.5.
        if (form.allBlend)
            return r * curve.maxFast.Evaluate(t) + (1.0f - r) * curve.minFast.Evaluate(t);
        return curve.maxFast.Evaluate(t);
    }
    return curve.EvaluateSlow(t, r);
}

} // namespace

void VelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                            ParticleBuffer& buffer, size_t first, size_t end) const
{
    const Matrix4x4f* matrix = ModuleToSimulation(settings, state, inWorldSpace);
    const AxisForm form = FormOf(x, y, z);
    // Constant velocity depends on neither age nor seed, so it is converted once and added to the
    // whole range.
    if (form.allScalar)
    {
        const Vector3f v = Convert(matrix, Vector3f(x.scalar, y.scalar, z.scalar));
        for (size_t i = first; i < end; ++i)
            buffer.animatedVelocity[i] += v;
        return;
    }
    for (size_t i = first; i < end; ++i)
    {
        const float t = buffer.lifetimePercent[i] * 0.01f;
        ParticleRandom random = ParticleStream(buffer.randomSeed[i], kStream);
        // The draws are named because C++ leaves the evaluation order of constructor arguments in
        // parentheses open. UpdateProcedural draws x, y, z from the same stream in the same order,
        // so both paths give a particle the same random values.
        const float r1 = random.NextFloat();
        const float r2 = random.NextFloat();
        const float r3 = random.NextFloat();
        const Vector3f v(AxisValue(x, form, t, r1), AxisValue(y, form, t, r2), AxisValue(z, form, t, r3));
        buffer.animatedVelocity[i] += Convert(matrix, v);
    }
}

// Adds the whole displacement up to the current age, not one step's worth. Positions must
// therefore hold the state without this module's motion on entry; a second call on the same
// positions would add the displacement twice.
void VelocityModule::UpdateProcedural(const ParticleSystemSettings& settings,
                                      const ParticleSystemState& state, ParticleBuffer& buffer) const
{
    const Matrix4x4f* matrix = ModuleToSimulation(settings, state, inWorldSpace);
    const CurveIntegrals ix(x), iy(y), iz(z);
    for (size_t i = 0; i < buffer.Count(); ++i)
    {
        const float t = buffer.lifetimePercent[i] * 0.01f;
        ParticleRandom random = ParticleStream(buffer.randomSeed[i], kStream);
        const float r1 = random.NextFloat();
        const float r2 = random.NextFloat();
        const float r3 = random.NextFloat();
        // The integral runs over normalised age, so it takes the lifetime in seconds to become a
        // distance. A constant velocity of 2 at t 0.5 integrates to 1, and a lifetime of 4 makes
        // that 4 units, the same as 2 units a second for 2 seconds.
        const float lifetime = 1.0f / buffer.invStartLifetime[i];
        const Vector3f displacement =
            Vector3f(ix.Integral(t, r1), iy.Integral(t, r2), iz.Integral(t, r3)) * lifetime;
        const Vector3f velocity(x.Evaluate(t, r1), y.Evaluate(t, r2), z.Evaluate(t, r3));
        buffer.position[i] += Convert(matrix, displacement);
        buffer.animatedVelocity[i] += Convert(matrix, velocity);
    }
}

// Overwrites low and high with the displacement box instead of growing them. An integral range of
// -0.5 to 2 with lifetime 3 gives -1.5 to 6 on that axis.
void VelocityModule::GetBounds(Vector3f& low, Vector3f& high, const Matrix4x4f& matrix, float lifetime) const
{
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    for (int a = 0; a < 3; ++a)
    {
        const std::pair<float, float> range = GetIntegralRange(*axes[a]);
        low[a] = range.first * lifetime;
        high[a] = range.second * lifetime;
    }
    // Has to follow the loop, since rotating mixes the axes and needs all three ranges filled in.
    if (inWorldSpace)
        RotateBox(low, high, matrix);
}

void InheritVelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                                   ParticleBuffer& buffer, size_t first, size_t end) const
{
    // In local simulation the particles already follow the emitter, so nothing is added.
    if (settings.moveWithTransform)
        return;
    const bool current = m_Mode == kCurrent;
    // Outside current mode the velocity is read from the per-particle emitterVelocity array, so
    // the buffer must be carrying it before source may index it.
    if (!current && !buffer.UsesEmitterVelocity())
        return;
    if (AppliesAtBirth())
        return;
    // Current mode uses one emitter velocity for all particles, so they react to the emitter's
    // motion now; otherwise each uses the value stored for it in the buffer.
    auto source = [&](size_t i) { return current ? state.emitterVelocity : buffer.emitterVelocity[i]; };
    if (m_Curve.minMaxState == kCurveModeScalar)
    {
        for (size_t i = first; i < end; ++i)
            buffer.animatedVelocity[i] += source(i) * m_Curve.scalar;
        return;
    }
    for (size_t i = first; i < end; ++i)
    {
        const float t = buffer.lifetimePercent[i] * 0.01f;
        float value;
        if (m_Curve.fastFormValid)
        {
            const float r =
                ParticleStream(buffer.randomSeed[i], ParticleStreamOffset::kInheritVelocity).NextFloat();
            value = m_Curve.UsesMinCurve()
                        ? (1.0f - r) * m_Curve.minFast.Evaluate(t) + r * m_Curve.maxFast.Evaluate(t)
                        : m_Curve.maxFast.Evaluate(t);
        }
        else
        {
            const float r =
                ParticleStream(buffer.randomSeed[i], ParticleStreamOffset::kInheritVelocity).NextFloat();
            value = m_Curve.EvaluateSlow(t, r);
        }
        buffer.animatedVelocity[i] += source(i) * value;
    }
}

void ClampVelocityModule::Validate()
{
    dampen = dampen < 0.0f ? 0.0f : std::min(dampen, 1.0f);
    for (MinMaxCurve* curve : {&x, &y, &z, &magnitude})
    {
        // The comparison also turns NaN into 0. Rebuild comes after the scalar is changed so that
        // the curve's derived form matches it.
        curve->scalar = curve->scalar > 0.0f ? curve->scalar : 0.0f;
        curve->Rebuild();
    }
}

void ClampVelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                                 ParticleBuffer& buffer, size_t first, size_t end, float dt) const
{
    // Makes damping independent of the step length, with dampen being the share removed per 1/30
    // second. For dampen 0.5, a step of 1/30 gives k 0.5 and a step of 1/15 gives 0.75, the same
    // as two short steps.
    const float k = 1.0f - PortableMath::Pow(1.0f - dampen, dt * 30.0f);
    // Only the excess over the limit shrinks: value 10 with limit 4 and k 0.5 becomes 7.
    auto limited = [k](float value, float limit)
    { return value > limit ? (1.0f - k) * value + k * limit : value; };
    // This mode limits the length of the total velocity, which is the same in either space as far
    // as rotation goes, and does not consult inWorldSpace.
    if (!separateAxis)
    {
        for (size_t i = first; i < end; ++i)
        {
            float limit;
            if (magnitude.minMaxState == kCurveModeScalar)
            {
                limit = magnitude.scalar;
            }
            else
            {
                const float t = buffer.lifetimePercent[i] * 0.01f;
                const float r =
                    ParticleStream(buffer.randomSeed[i], ParticleStreamOffset::kLimitVelocity).NextFloat();
                if (!magnitude.fastFormValid)
                    limit = magnitude.EvaluateSlow(t, r);
                else if (magnitude.minMaxState == kCurveModeCurve)
                    limit = magnitude.maxFast.Evaluate(t);
                else
                    limit = (1.0f - r) * magnitude.minFast.Evaluate(t) + r * magnitude.maxFast.Evaluate(t);
            }
            const Vector3f total = buffer.velocity[i] + buffer.animatedVelocity[i];
            const float speed = Magnitude(total);
            // Avoids dividing by a speed near zero. The zero direction then makes velocity cancel
            // animatedVelocity, leaving the particle at rest.
            const Vector3f direction = speed > kMinSpeed ? total / speed : Vector3f(0.0f, 0.0f, 0.0f);
            // Taking animatedVelocity off again makes the sum come out at the limited speed. Along
            // one axis, velocity 6 plus animated 4 is 10; limited to 7, it leaves velocity 3.
            buffer.velocity[i] = direction * limited(speed, limit) - buffer.animatedVelocity[i];
        }
        return;
    }
    const bool simulatesInWorld = !settings.moveWithTransform;
    const bool convert = inWorldSpace != simulatesInWorld;
    // These two are used only when the spaces differ: the first takes the velocity into the
    // module's space, where the axis limits apply, and the second brings it back.
    const Matrix4x4f& toModule = simulatesInWorld ? state.worldToLocal : state.localToWorld;
    const Matrix4x4f& toSimulation = simulatesInWorld ? state.localToWorld : state.worldToLocal;
    for (size_t i = first; i < end; ++i)
    {
        const float t = buffer.lifetimePercent[i] * 0.01f;
        ParticleRandom random = ParticleStream(buffer.randomSeed[i], ParticleStreamOffset::kLimitVelocity);
        // Braced initialisers are evaluated left to right, which fixes the draw order as x, y, z.
        const float limits[3] = {x.Evaluate(t, random.NextFloat()), y.Evaluate(t, random.NextFloat()),
                                 z.Evaluate(t, random.NextFloat())};
        Vector3f v = buffer.velocity[i] + buffer.animatedVelocity[i];
        if (convert)
            v = toModule.MultiplyVector3(v);
        for (int a = 0; a < 3; ++a)
        {
            const float magnitudeOfAxis = std::fabs(v[a]);
            // The limit applies to the size and the sign is put back: -10 with limit 4 and k 0.5
            // becomes -7.
            if (magnitudeOfAxis > limits[a])
                v[a] = std::copysign(limited(magnitudeOfAxis, limits[a]), v[a]);
        }
        if (convert)
            v = toSimulation.MultiplyVector3(v);
        buffer.velocity[i] = v - buffer.animatedVelocity[i];
    }
}
