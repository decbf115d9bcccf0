/*
 * Records the screen's format and derives the memory its surfaces take.
 */
#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <algorithm>

void GfxDeviceStats::SetScreenParams(int32_t width, int32_t height, int32_t depthBytes, int32_t colorBytes,
                                     int32_t thirdBytes, int32_t antiAliasing)
{
    const auto keep = [](int32_t& field, int32_t value)
    {
        // A negative argument keeps the earlier value, so callers can update single fields.
        if (value >= 0)
            field = value;
    };
    keep(screen.width, width);
    keep(screen.height, height);
    keep(screen.depthBytes, depthBytes);
    keep(screen.colorBytes, colorBytes);
    keep(screen.thirdBytes, thirdBytes);
    keep(screen.antiAliasing, antiAliasing);
    // Colour counts once, the other two per sample. With 4 bytes each and 4 samples, a pixel takes
    // 4 + 4 * 8 = 36 bytes.
    const int64_t perPixel = screen.colorBytes + int64_t(std::max(screen.antiAliasing, 1)) *
                                                     (screen.depthBytes + screen.thirdBytes);
    screen.memoryBytes = static_cast<int32_t>(int64_t(screen.width) * screen.height * perPixel);
}
