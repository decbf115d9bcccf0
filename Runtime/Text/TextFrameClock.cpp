/*
 * Forwards the frame count through an installed function pointer, so this library needs no time
 * manager.
 */
#include "Runtime/Text/TextFrameClock.h"

namespace
{
TextFrameCountSource g_FrameCountSource = nullptr;
}

void SetTextFrameCountSource(TextFrameCountSource source)
{
    g_FrameCountSource = source;
}

int32_t GetTextFrameCount()
{
    return g_FrameCountSource != nullptr ? g_FrameCountSource() : 0;
}
