#pragma once

// The loop both colour modules share: a gradient picked by the module's mode,
// looked up at a per-particle time and multiplied into the drawn colours.
// The gradients become fixed-point tables once per call; each particle's
// random byte comes back from its seed.

#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleColorMath.h"
#include "Runtime/Particles/ParticleRandom.h"

#include <cstddef>
#include <cstdint>

template <typename TimeOf>
void ApplyGradientTint(const MinMaxGradient& gradient, uint32_t streamOffset, const ParticleBuffer& particles,
                       ColorRGBA32* colors, size_t first, size_t end, TimeOf timeOf)
{
    OptimizedGradient maxTable;
    OptimizedGradient minTable;
    gradient.BuildTables(maxTable, minTable);
    const auto randomByte = [&](size_t i) { return ParticleStream(particles.randomSeed[i], streamOffset).NextByte(); };
    const auto tint = [&](size_t i, uint32_t c) { colors[i] = ColorRGBA32(Modulate(colors[i].GetUInt32(), c)); };

    if (gradient.minMaxState == kGradientModeTwoGradients)
    {
        for (size_t i = first; i < end; ++i)
        {
            const uint32_t time = QuantizeGradientTime(timeOf(i));
            tint(i, Lerp8(EvaluateGradientTable(minTable, time), EvaluateGradientTable(maxTable, time), randomByte(i)));
        }
        return;
    }
    if (gradient.minMaxState == kGradientModeGradient)
    {
        for (size_t i = first; i < end; ++i)
            tint(i, EvaluateGradientTable(maxTable, QuantizeGradientTime(timeOf(i))));
        return;
    }
    const uint32_t minColor = gradient.minColor.GetUInt32();
    const uint32_t maxColor = gradient.maxColor.GetUInt32();
    for (size_t i = first; i < end; ++i)
    {
        if (gradient.minMaxState == kGradientModeTwoColors)
            tint(i, Lerp8(minColor, maxColor, randomByte(i)));
        else if (gradient.minMaxState == kGradientModeColor)
            tint(i, maxColor);
        else
            tint(i, gradient.EvaluateTwoGradients(timeOf(i), randomByte(i)));
    }
}

// A particle's speed as the time of a speed range, clamped to [0, 1].
struct SpeedRangeTime
{
    float scale;
    float offset;

    SpeedRangeTime(float rangeMin, float rangeMax)
        : scale(1.0f / (rangeMax - rangeMin)), offset(-rangeMin * (1.0f / (rangeMax - rangeMin)))
    {
    }

    float operator()(const ParticleBuffer& particles, size_t i) const
    {
        const float t = Magnitude(particles.velocity[i] + particles.animatedVelocity[i]) * scale + offset;
        return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    }
};

// A speed range never collapses or inverts.
inline void KeepSpeedRangeOpen(Vector2f& range)
{
    if (range.y - 0.001f < range.x)
        range.x = range.y - 0.001f;
}
