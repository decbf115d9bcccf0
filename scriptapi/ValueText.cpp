#include "scriptapi/ValueText.h"

#include <charconv>

namespace OrvexEngine
{

std::string FixedText(float value, int decimals)
{
    // A float has at most 39 integer digits: sign, digits, point and up to
    // 16 decimals always fit.
    char buffer[64];
    const int clamped = decimals < 0 ? 0 : (decimals > 16 ? 16 : decimals);
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, clamped);
    return std::string(buffer, result.ptr);
}

std::string IntegerText(int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

} // namespace OrvexEngine
