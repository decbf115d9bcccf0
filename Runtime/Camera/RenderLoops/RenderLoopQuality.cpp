/*
 * Reads the quality values through one installable source, with defaults when there is none.
 */
#include "Runtime/Camera/RenderLoops/RenderLoopQuality.h"

namespace
{
RenderLoopQualitySource g_Source = nullptr;
}

void SetRenderLoopQualitySource(RenderLoopQualitySource source)
{
    g_Source = source;
}

RenderLoopQuality GetRenderLoopQuality()
{
    RenderLoopQuality quality;
    // Drops anything a failing source wrote.
    if (g_Source != nullptr && !g_Source(quality))
        quality = RenderLoopQuality();
    return quality;
}
