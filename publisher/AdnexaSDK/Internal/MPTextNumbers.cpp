/*
 * Reads a number or a yes/no value from the front of a text without throwing. Each reader skips
 * white space, steps over at most one sign and then looks at what follows; the two number readers
 * parse the magnitude alone and apply the minus at the end.
 */
#include "publisher/AdnexaSDK/Internal/MPTextNumbers.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>

namespace adnexa
{
namespace
{
size_t SkipWhiteSpace(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}
} // namespace

std::optional<long long> MPLeadingInteger(const std::string& text)
{
    size_t i = SkipWhiteSpace(text);
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    // Requiring a digit here rejects a second sign, which from_chars would otherwise accept: "+-5"
    // gives nothing.
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    long long value = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    // Too many digits clamp to the largest value, so with a minus the result is
    // -9223372036854775807.
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<long long>::max();
    return negative ? -value : value;
}

double MPLeadingDouble(const std::string& text)
{
    size_t i = SkipWhiteSpace(text);
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    // Digits or a point first: "nan" and "inf" are no numbers here.
    if (i >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'))
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
    // Covers a lone "." as well as a number out of range.
    if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

bool MPBoolValue(const std::string& text)
{
    size_t i = SkipWhiteSpace(text);
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    // strchr also finds the terminating zero of its list, so an embedded null character must be
    // ruled out first. "-007" stops at 7 and is true; "00" runs to the end and is false.
    return i < text.size() && text[i] != '\0' && std::strchr("YyTt123456789", text[i]) != nullptr;
}
} // namespace adnexa
