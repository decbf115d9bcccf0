/*
 * Gives the size-curve helper each particle's age as curve time, so a lifetimePercent of 25 reads
 * the curve at 0.25.
 */
#include "Runtime/Particles/Modules/SizeModule.h"

#include "Runtime/Particles/Modules/ParticleSizeCurve.h"

namespace
{
constexpr uint32_t kSizeStream = 0x8D2C8431u;
} // namespace

void SizeModule::Update(const ParticleBuffer& particles, float* sizes, size_t first, size_t end) const
{
    ScaleSizesByCurve(curve, kSizeStream, particles, sizes, first, end,
                      [&](size_t i) { return particles.lifetimePercent[i] * 0.01f; });
}
