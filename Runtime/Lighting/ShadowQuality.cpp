/*
 * Answers the current shadow quality by asking the installed source on each call and then applying
 * the scoped distance override, which therefore wins over both the source and the defaults.
 */
#include "Runtime/Lighting/ShadowQuality.h"

#include <atomic>

namespace
{
std::atomic<ShadowQualitySource> g_Source{nullptr};
// Set and read on the main thread, which runs the captures and the culls.
float g_DistanceOverride = 0.0f;
bool g_HasDistanceOverride = false;
} // namespace

void SetShadowQualitySource(ShadowQualitySource source)
{
    g_Source.store(source);
}

ShadowQuality GetShadowQuality()
{
    ShadowQuality quality;
    const ShadowQualitySource source = g_Source.load();
    // A source that answers false may already have written some fields, so the record is reset.
    if (source != nullptr && !source(quality))
        quality = ShadowQuality();
    if (g_HasDistanceOverride)
        quality.shadowDistance = g_DistanceOverride;
    return quality;
}

// The previous override is saved before the body replaces it, so nested scopes must end in reverse
// order.
ScopedShadowDistance::ScopedShadowDistance(float distance)
    : m_Previous(g_DistanceOverride), m_HadPrevious(g_HasDistanceOverride)
{
    g_DistanceOverride = distance < 0.0f ? 0.0f : distance;
    g_HasDistanceOverride = true;
}

ScopedShadowDistance::~ScopedShadowDistance()
{
    g_DistanceOverride = m_Previous;
    g_HasDistanceOverride = m_HadPrevious;
}
