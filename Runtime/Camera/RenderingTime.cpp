/*
 * Forwards each clock request to one installed function; installing null brings back the zeros.
 */
#include "Runtime/Camera/RenderingTime.h"

namespace
{
RenderingTimeSource s_Source = nullptr;
} // namespace

void SetRenderingTimeSource(RenderingTimeSource source)
{
    s_Source = source;
}

RenderingTime GetRenderingTime()
{
    return s_Source != nullptr ? s_Source() : RenderingTime();
}
