/*
 * Keeps the installed clock function and calls it again for each frame-time read.
 */
#include "Runtime/Director/DirectorFrameTime.h"

namespace
{
DirectorFrameTimeSource g_Source = nullptr;
}

void SetDirectorFrameTimeSource(DirectorFrameTimeSource source)
{
    g_Source = source;
}

DirectorFrameTime GetDirectorFrameTime()
{
    return g_Source != nullptr ? g_Source() : DirectorFrameTime{};
}
