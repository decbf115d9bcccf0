#pragma once

// The native side of OrvexEngine.Screen: the screen manager's size and
// density. Before the screen manager exists every answer is 0.

#include <cstdint>

namespace ScreenInternalCalls
{

int32_t get_width();
int32_t get_height();
float get_dpi();

} // namespace ScreenInternalCalls
