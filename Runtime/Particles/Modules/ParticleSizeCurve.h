/*
 * Multiplies the sizes of particles first..end-1 in place by a MinMaxCurve, read at the time the
 * caller's timeOf gives for a particle index.
 */
#pragma once

// How both size modules evaluate their curve: the form is chosen once per
// call and the loop runs without mode tests. A negative value gives size 0.

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRandom.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

template <typename TimeOf>
void ScaleSizesByCurve(const MinMaxCurve& curve, uint32_t streamOffset, const ParticleBuffer& particles, float* sizes,
                       size_t first, size_t end, TimeOf timeOf)
{
    // Built anew from the particle's own seed and streamOffset, so a particle gets the same blend
    // factor on each call and its size does not flicker between the two curves.
    const auto random = [&](size_t i) { return ParticleStream(particles.randomSeed[i], streamOffset).NextFloat(); };
    const auto scale = [&](size_t i, float v) { sizes[i] *= std::max(v, 0.0f); };
    const int16_t state = curve.minMaxState;
    if (state == kCurveModeScalar)
    {
        for (size_t i = first; i < end; ++i)
            scale(i, curve.scalar);
    }
    else if (curve.fastFormValid && (state == kCurveModeTwoCurves || state == kCurveModeTwoScalars))
    {
        for (size_t i = first; i < end; ++i)
        {
            const float t = timeOf(i);
            const float r = random(i);
            // With r 0.25, a max of 2 and a min of 1 the factor is 0.25 * 2 + 0.75 * 1 = 1.25.
            scale(i, r * curve.maxFast.Evaluate(t) + (1.0f - r) * curve.minFast.Evaluate(t));
        }
    }
    else if (curve.fastFormValid)
    {
        for (size_t i = first; i < end; ++i)
            scale(i, curve.maxFast.Evaluate(timeOf(i)));
    }
    else
    {
        for (size_t i = first; i < end; ++i)
            scale(i, curve.EvaluateSlow(timeOf(i), random(i)));
    }
}
