/*
 * Turns rotation curves into spin, either as angular velocity for one step or as a finished angle.
 * Both Update methods run through AddAngularVelocity and differ in the curve time they pass: the
 * lived share of the lifetime, or the speed mapped onto range. ApplyAnalytically writes the
 * rotation itself from curve integrals. All of them add to what a channel already holds and take
 * the blend factor from the particle's seed.
 */
#include "Runtime/Particles/Modules/RotationModule.h"

#include "Runtime/Particles/CurveIntegrals.h"
#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/ParticleBuffer.h"

#include <algorithm>
#include <cmath>

namespace
{
// The angular-velocity channels a step writes and the curve of each.
template <class Module, class Time>
void AddAngularVelocity(const Module& module, ParticleBuffer& buffer, size_t first, size_t end,
                        float threshold, Time&& timeOf)
{
    if (!buffer.UsesAngularVelocity())
        return;
    struct Axis
    {
        dynamic_array<float>* channel;
        const MinMaxCurve* curve;
    };
    Axis axes[3];
    int axisCount = 0;
    if (buffer.Uses3DRotation())
    {
        // With separateAxes off, the X and Y channels follow the same curve as Z.
        axes[axisCount++] = {&buffer.angularVelocityX, module.separateAxes ? &module.x : &module.curve};
        axes[axisCount++] = {&buffer.angularVelocityY, module.separateAxes ? &module.y : &module.curve};
    }
    axes[axisCount++] = {&buffer.angularVelocityZ, &module.curve};
    for (int a = 0; a < axisCount; ++a)
    {
        dynamic_array<float>& channel = *axes[a].channel;
        const MinMaxCurve& curve = *axes[a].curve;
        for (size_t i = first; i < end; ++i)
        {
            const uint32_t seed = buffer.randomSeed[i];
            // The same seed and stream give the same r on every axis and in every step, so a
            // particle keeps its place between the two curves.
            const float r = ParticleStream(seed, Module::kBlendStream).NextFloat();
            channel[i] += RotationDirectionSign(seed, threshold) * EvaluateRotationCurve(curve, timeOf(i), r);
        }
    }
}
} // namespace

float EvaluateRotationCurve(const MinMaxCurve& curve, float t, float r)
{
    if (curve.minMaxState == kCurveModeScalar)
        return curve.scalar;
    if (curve.fastFormValid)
    {
        if (curve.UsesMinCurve())
            return (1.0f - r) * curve.minFast.Evaluate(t) + r * curve.maxFast.Evaluate(t);
        return curve.maxFast.Evaluate(t);
    }
    // Only this form multiplies by scalar; the fast forms are used as they come.
    const float value = curve.scalar * curve.maxCurve.EvaluateWithoutCache(t);
    if (curve.minMaxState == kCurveModeTwoCurves)
        return r * value + (1.0f - r) * curve.scalar * curve.minCurve.EvaluateWithoutCache(t);
    return value;
}

void RotationModule::Update(ParticleBuffer& buffer, size_t first, size_t end, float threshold) const
{
    AddAngularVelocity(*this, buffer, first, end, threshold,
                       [&buffer](size_t i) { return buffer.lifetimePercent[i] * 0.01f; });
}

void RotationModule::ApplyAnalytically(ParticleBuffer& buffer, float threshold) const
{
    struct Axis
    {
        dynamic_array<float>* channel;
        const MinMaxCurve* curve;
    };
    Axis axes[3];
    int axisCount = 0;
    if (separateAxes && buffer.Uses3DRotation())
    {
        axes[axisCount++] = {&buffer.rotationX, &x};
        axes[axisCount++] = {&buffer.rotationY, &y};
    }
    axes[axisCount++] = {&buffer.rotation, &curve};
    for (int a = 0; a < axisCount; ++a)
    {
        const CurveIntegrals integrals(*axes[a].curve);
        dynamic_array<float>& channel = *axes[a].channel;
        for (size_t i = 0; i < buffer.Count(); ++i)
        {
            const uint32_t seed = buffer.randomSeed[i];
            const float r = ParticleStream(seed, kBlendStream).NextFloat();
            const float t = buffer.lifetimePercent[i] * 0.01f;
            // The integral runs over the 0..1 lifetime, and dividing by invStartLifetime stretches
            // it to real time: a constant spin of 2 at half of a 4 second life gives 1 / 0.25 = 4.
            // A second call on the same rotations would add the spin again.
            channel[i] += RotationDirectionSign(seed, threshold) * integrals.Integral(t, r) /
                          buffer.invStartLifetime[i];
        }
    }
}

void RotationBySpeedModule::Validate()
{
    // A range of (2, 2) becomes (2, 2.001), which keeps Update from dividing by zero.
    range.y = std::max(range.y, range.x + 0.001f);
}

void RotationBySpeedModule::Update(ParticleBuffer& buffer, size_t first, size_t end, float threshold) const
{
    // For a range of (2, 6) scale is 0.25 and offset -0.5, so speed 3 reads the curve at 0.25,
    // speed 1 at 0 and speed 10 at 1.
    const float scale = 1.0f / (range.y - range.x);
    const float offset = -(range.x * scale);
    AddAngularVelocity(*this, buffer, first, end, threshold,
                       [&buffer, scale, offset](size_t i)
                       {
                           const float speed = Magnitude(buffer.velocity[i] + buffer.animatedVelocity[i]);
                           const float t = speed * scale + offset;
                           if (t < 0.0f)
                               return 0.0f;
                           return t <= 1.0f ? t : 1.0f; // NaN as well as above 1
                       });
}
