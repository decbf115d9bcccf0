#include "Runtime/Math/ColorSpace.h"

#include <atomic>
#include <cmath>

namespace
{
// Each half is installed once at start-up by its own module, before other
// threads ask; atomics keep a late installation visible all the same.
std::atomic<PlayerSettingsColorSpaceSource> g_PlayerSettingsSource{nullptr};
std::atomic<SRGBReadWriteSource> g_SRGBSource{nullptr};
// Callers on any thread compute and store the same value, so relaxed order is
// all the memory needs.
std::atomic<int> g_CachedColorSpace{kUninitializedColorSpace};
} // namespace

void SetPlayerSettingsColorSpaceSource(PlayerSettingsColorSpaceSource source)
{
    g_PlayerSettingsSource.store(source);
}

void SetSRGBReadWriteSource(SRGBReadWriteSource source)
{
    g_SRGBSource.store(source);
}

int GetActiveColorSpace()
{
    const PlayerSettingsColorSpaceSource settings = g_PlayerSettingsSource.load();
    int settingsColorSpace = kUninitializedColorSpace;
    if (settings == nullptr || !settings(settingsColorSpace))
        return kUninitializedColorSpace;

    const SRGBReadWriteSource sRGB = g_SRGBSource.load();
    const bool hasSRGB = sRGB != nullptr && sRGB();
    const int colorSpace = hasSRGB ? settingsColorSpace : kGammaColorSpace;
    g_CachedColorSpace.store(colorSpace, std::memory_order_relaxed);
    return colorSpace;
}

int GetCachedActiveColorSpace()
{
    return g_CachedColorSpace.load(std::memory_order_relaxed);
}

float GammaToLinearSpace(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return powf((value + 0.055f) / 1.055f, 2.4f);
    if (value == 1.0f)
        return 1.0f;
    return powf(value, 2.2f);
}

float LinearToGammaSpace(float value)
{
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    if (value < 1.0f)
        return 1.055f * powf(value, 0.41666667f) - 0.055f;
    if (value == 1.0f)
        return 1.0f;
    return powf(value, 0.45454545f);
}
