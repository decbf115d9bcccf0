#include "Runtime/Particles/ParticleSystemSettings.h"

#include <algorithm>

void ParticleSystemSettings::Validate()
{
    // NaN fails both comparisons and becomes the shortest length.
    lengthInSec = lengthInSec >= kMinLength ? std::min(lengthInSec, kMaxLength) : kMinLength;
    startDelay.scalar = std::max(startDelay.scalar, 0.0f);
    startDelay.Rebuild();
    speed = std::max(speed, 0.0f);
}
