#pragma once
// Colours the library names as "#RRGGBB" text, with the alpha apart.

#include <array>
#include <string>

namespace adnexa
{
// RGBA from 0 to 1; the digits after a leading "#" as red, green and blue.
// Digits that are missing or no hexadecimal ones count as 0.
std::array<float, 4> mp_colorFromHexStringAlpha(const std::string& hex, float alpha);
} // namespace adnexa
