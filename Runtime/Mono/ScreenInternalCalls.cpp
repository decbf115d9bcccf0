/*
 * Answers script queries for the screen's size and density by asking the screen manager anew on
 * each call, so no value is kept here between calls.
 */
#include "Runtime/Mono/ScreenInternalCalls.h"

#include "Runtime/PlatformEntry/ScreenManager.h"

namespace ScreenInternalCalls
{

int32_t get_width()
{
    const ScreenManager* screen = GetScreenManager();
    return screen == nullptr ? 0 : screen->GetWidth();
}

int32_t get_height()
{
    const ScreenManager* screen = GetScreenManager();
    return screen == nullptr ? 0 : screen->GetHeight();
}

float get_dpi()
{
    const ScreenManager* screen = GetScreenManager();
    return screen == nullptr ? 0.0f : screen->GetDPI();
}

} // namespace ScreenInternalCalls
