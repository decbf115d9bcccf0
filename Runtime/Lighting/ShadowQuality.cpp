#include "Runtime/Lighting/ShadowQuality.h"

#include <atomic>

namespace
{
std::atomic<ShadowQualitySource> g_Source{nullptr};
}

void SetShadowQualitySource(ShadowQualitySource source)
{
    g_Source.store(source);
}

ShadowQuality GetShadowQuality()
{
    ShadowQuality quality;
    const ShadowQualitySource source = g_Source.load();
    if (source != nullptr && !source(quality))
        quality = ShadowQuality();
    return quality;
}
