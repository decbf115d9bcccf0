/*
 * Converts 32-bit integers to and from decimal text through the C library, and reads floats with
 * its own digit loop, which accepts only "." as the decimal point whatever the locale.
 */
#include "Runtime/Utilities/NumberText.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

std::string IntToString(int32_t value)
{
    // The longest text, "-2147483648", needs 11 characters and a terminator, so it fits.
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof(buffer), "%i", value);
    return std::string(buffer, static_cast<size_t>(length));
}

int32_t StringToInt(const char* text)
{
    const long value = std::strtol(text, nullptr, 10);
    // Where long has 64 bits, 3000000000 arrives whole and becomes 2147483647 here; a 32-bit long
    // has already saturated in strtol.
    return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

namespace
{
bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

float StringToFloat(const char* text, size_t* charactersUsed)
{
    const char* cursor = text;
    bool negative = false;
    if (*cursor == '+' || *cursor == '-')
    {
        negative = *cursor == '-';
        ++cursor;
    }

    double value = 0.0;
    for (; IsDecimalDigit(*cursor); ++cursor)
        value = value * 10.0 + (*cursor - '0');

    if (*cursor == '.')
    {
        ++cursor;
        double divisor = 10.0;
        for (; IsDecimalDigit(*cursor); ++cursor)
        {
            value += (*cursor - '0') / divisor;
            divisor *= 10.0;
        }
    }

    // For "-2.5x" the count is 4; for text that starts with no number it is 0.
    if (charactersUsed != nullptr)
        *charactersUsed = static_cast<size_t>(cursor - text);
    return static_cast<float>(negative ? -value : value);
}
