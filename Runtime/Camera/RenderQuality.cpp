/*
 * Asks the installed source for quality values, discarding partial writes for the defaults when it
 * answers false.
 */
#include "Runtime/Camera/RenderQuality.h"

namespace
{
RenderQualitySource g_Source = nullptr;
}

void SetRenderQualitySource(RenderQualitySource source)
{
    g_Source = source;
}

RenderQuality GetRenderQuality()
{
    RenderQuality quality;
    if (g_Source != nullptr && !g_Source(quality))
        quality = RenderQuality();
    return quality;
}
