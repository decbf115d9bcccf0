/*
 * Tints drawn colours by giving ApplyGradientTint a lambda that turns lifetime percent into
 * gradient time: 25 becomes 0.25.
 */
#include "Runtime/Particles/Modules/ColorModule.h"

#include "Runtime/Particles/Modules/ParticleGradientTint.h"

void ColorModule::Update(const ParticleBuffer& particles, ColorRGBA32* colors, size_t first, size_t end) const
{
    ApplyGradientTint(gradient, ParticleStreamOffset::kColorOverLifetime, particles, colors, first, end,
                      [&](size_t i) { return particles.lifetimePercent[i] * 0.01f; });
}
