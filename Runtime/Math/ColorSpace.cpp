#include "Runtime/Math/ColorSpace.h"

#include <atomic>

namespace
{
ColorSpaceSources g_Sources;
// Callers on any thread compute and store the same value, so relaxed order is
// all the memory needs.
std::atomic<int> g_CachedColorSpace{kUninitializedColorSpace};
} // namespace

void SetColorSpaceSources(const ColorSpaceSources& sources)
{
    g_Sources = sources;
}

int GetActiveColorSpace()
{
    int settingsColorSpace = kUninitializedColorSpace;
    if (g_Sources.getPlayerSettingsColorSpace == nullptr ||
        !g_Sources.getPlayerSettingsColorSpace(settingsColorSpace))
        return kUninitializedColorSpace;

    const bool hasSRGB = g_Sources.hasSRGBReadWrite != nullptr && g_Sources.hasSRGBReadWrite();
    const int colorSpace = hasSRGB ? settingsColorSpace : kGammaColorSpace;
    g_CachedColorSpace.store(colorSpace, std::memory_order_relaxed);
    return colorSpace;
}

int GetCachedActiveColorSpace()
{
    return g_CachedColorSpace.load(std::memory_order_relaxed);
}
