#include "Runtime/Particles/ParticleSystemSettings.h"

#include <algorithm>

namespace
{
// NaN reads as 0 too.
float NotBelowZero(float value)
{
    return value > 0.0f ? value : 0.0f;
}
} // namespace

void ParticleSystemSettings::Validate()
{
    // NaN fails both comparisons and becomes the shortest length.
    lengthInSec = lengthInSec >= kMinLength ? std::min(lengthInSec, kMaxLength) : kMinLength;
    startDelay.scalar = NotBelowZero(startDelay.scalar);
    startDelay.Rebuild();
    speed = NotBelowZero(speed);
}
