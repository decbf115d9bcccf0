/*
 * Hands the size-curve helper a callback that turns a particle's speed into curve time.
 * CheckConsistency must run after range changes, because Update builds that mapping straight from
 * range.
 */
#include "Runtime/Particles/Modules/SizeBySpeedModule.h"

#include "Runtime/Particles/Modules/ParticleGradientTint.h"
#include "Runtime/Particles/Modules/ParticleSizeCurve.h"

namespace
{
constexpr uint32_t kSizeBySpeedStream = 0xF3857F6Fu;
} // namespace

void SizeBySpeedModule::CheckConsistency()
{
    KeepSpeedRangeOpen(range);
}

void SizeBySpeedModule::Update(const ParticleBuffer& particles, float* sizes, size_t first, size_t end) const
{
    const SpeedRangeTime speedTime(range.x, range.y);
    ScaleSizesByCurve(curve, kSizeBySpeedStream, particles, sizes, first, end,
                      [&](size_t i) { return speedTime(particles, i); });
}
