/*
 * Tints drawn colours by a gradient read at each particle's speed, over a range that Validate
 * adjusts beforehand.
 */
#include "Runtime/Particles/Modules/ColorBySpeedModule.h"

#include "Runtime/Particles/Modules/ParticleGradientTint.h"

void ColorBySpeedModule::Validate()
{
    KeepSpeedRangeOpen(range);
}

void ColorBySpeedModule::Update(const ParticleBuffer& particles, ColorRGBA32* colors, size_t first,
                                size_t end) const
{
    // Built once per call; the lambda below uses it for each index.
    const SpeedRangeTime speedTime(range.x, range.y);
    ApplyGradientTint(gradient, ParticleStreamOffset::kColorBySpeed, particles, colors, first, end,
                      [&](size_t i) { return speedTime(particles, i); });
}
