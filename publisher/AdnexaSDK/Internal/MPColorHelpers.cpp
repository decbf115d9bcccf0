/*
 * Reads two hexadecimal digits per channel and scales each pair to the range 0 to 1, tolerating
 * short or malformed text.
 */
#include "publisher/AdnexaSDK/Internal/MPColorHelpers.h"

namespace adnexa
{
namespace
{
int Digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}
} // namespace

std::array<float, 4> mp_colorFromHexStringAlpha(const std::string& hex, float alpha)
{
    const std::string digits = !hex.empty() && hex[0] == '#' ? hex.substr(1) : hex;
    std::array<float, 4> colour{0, 0, 0, alpha};
    for (size_t channel = 0; channel < 3; ++channel)
    {
        const size_t at = channel * 2;
        // Bounds are checked per digit: "#FF8" gives red 255, green 8 * 16 = 128 and blue 0,
        // before the division.
        const int high = at < digits.size() ? Digit(digits[at]) : 0;
        const int low = at + 1 < digits.size() ? Digit(digits[at + 1]) : 0;
        colour[channel] = float(high * 16 + low) / 255.0f;
    }
    return colour;
}
} // namespace adnexa
