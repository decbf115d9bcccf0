#pragma once

#include "Runtime/Math/ColorRGBA32.h"

// Parses a colour of rich-text markup: one of the known colour names (any
// letter case) or a "#" code of the forms #RGB, #RGBA, #RRGGBB and #RRGGBBAA
// (codes without alpha are opaque). The output is set to opaque white first, so
// on failure (false) it holds white.
bool ParseHtmlColor(const char* text, ColorRGBA32& out);
