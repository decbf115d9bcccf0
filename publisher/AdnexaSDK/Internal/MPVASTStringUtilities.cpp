#include "publisher/AdnexaSDK/Internal/MPVASTStringUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace adnexa
{
namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

size_t DigitsFrom(std::string_view text, size_t at)
{
    size_t end = at;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return end - at;
}

// The percentage's number part (before "%"), or nothing.
std::optional<std::string_view> PercentageNumber(std::string_view text)
{
    if (text.size() < 2 || text.back() != '%')
        return std::nullopt;
    const std::string_view number = text.substr(0, text.size() - 1);
    // One or two digits, then an optional "." with any digits.
    const size_t whole = DigitsFrom(number, 0);
    if (whole >= 1 && whole <= 2)
    {
        if (whole == number.size())
            return number;
        if (number[whole] == '.' && whole + 1 + DigitsFrom(number, whole + 1) == number.size())
            return number;
    }
    // 100, then an optional "." with zeros only.
    if (number.substr(0, 3) == "100")
    {
        if (number.size() == 3)
            return number;
        if (number[3] == '.' && number.find_first_not_of('0', 4) == std::string_view::npos)
            return number;
    }
    return std::nullopt;
}

struct ClockTime
{
    int hours, minutes;
    double seconds;
};

// "HH:MM:SS(.d{1,3})" at the start of the text; what follows does not count.
std::optional<ClockTime> ClockTimePrefix(std::string_view text)
{
    if (text.size() < 8 || !IsDigit(text[0]) || !IsDigit(text[1]) || text[2] != ':' || text[3] < '0' ||
        text[3] > '5' || !IsDigit(text[4]) || text[5] != ':' || text[6] < '0' || text[6] > '5' ||
        !IsDigit(text[7]))
        return std::nullopt;
    size_t end = 8;
    if (end < text.size() && text[end] == '.')
    {
        const size_t decimals = std::min<size_t>(DigitsFrom(text, end + 1), 3);
        if (decimals > 0)
            end += 1 + decimals;
    }
    const std::string seconds(text.substr(6, end - 6));
    return ClockTime{(text[0] - '0') * 10 + (text[1] - '0'), (text[3] - '0') * 10 + (text[4] - '0'),
                     std::strtod(seconds.c_str(), nullptr)};
}

// Digits, an optional ".", then at least one digit: the whole text.
bool IsPlainSeconds(std::string_view text)
{
    const size_t whole = DigitsFrom(text, 0);
    if (whole == text.size())
        return whole > 0;
    if (text[whole] != '.')
        return false;
    const size_t fraction = DigitsFrom(text, whole + 1);
    return fraction > 0 && whole + 1 + fraction == text.size();
}
} // namespace

std::string MPVASTTrimmed(std::string_view text)
{
    size_t start = 0;
    size_t end = text.size();
    while (start < end && IsSpace(text[start]))
        ++start;
    while (end > start && IsSpace(text[end - 1]))
        --end;
    return std::string(text.substr(start, end - start));
}

std::optional<double> MPVASTStringUtilities::decimalNumberFromString(std::string_view text)
{
    size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    const size_t whole = DigitsFrom(text, at);
    size_t end = at + whole;
    size_t fraction = 0;
    if (end < text.size() && text[end] == '.')
    {
        fraction = DigitsFrom(text, end + 1);
        end += 1 + fraction;
    }
    if (whole + fraction == 0 || end != text.size())
        return std::nullopt;
    const double value = std::strtod(std::string(text).c_str(), nullptr);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

double MPVASTStringUtilities::doubleFromString(std::string_view text)
{
    return decimalNumberFromString(text).value_or(0.0);
}

bool MPVASTStringUtilities::stringRepresentsNonNegativePercentage(std::string_view text)
{
    return PercentageNumber(text).has_value();
}

bool MPVASTStringUtilities::stringRepresentsNonNegativeDuration(std::string_view text)
{
    return ClockTimePrefix(text).has_value() || IsPlainSeconds(text);
}

long MPVASTStringUtilities::percentageFromString(std::string_view text)
{
    const std::optional<std::string_view> number = PercentageNumber(text);
    if (!number)
        return 0;
    return std::strtol(std::string(number->substr(0, DigitsFrom(*number, 0))).c_str(), nullptr, 10);
}

double MPVASTStringUtilities::timeIntervalFromString(std::string_view text)
{
    if (const std::optional<ClockTime> time = ClockTimePrefix(text))
        return time->hours * 3600.0 + time->minutes * 60.0 + time->seconds;
    if (IsPlainSeconds(text))
    {
        const double seconds = std::strtod(std::string(text).c_str(), nullptr);
        return std::isfinite(seconds) ? seconds : 0.0;
    }
    return 0.0;
}

std::string MPVASTStringUtilities::stringFromTimeInterval(double seconds)
{
    if (!(seconds >= 0.0) || !std::isfinite(seconds))
        seconds = 0.0;
    // Far beyond any video; keeps the whole hours within a long.
    seconds = std::min(seconds, 1e15);
    const long hours = static_cast<long>(seconds / 3600.0);
    const long minutes = static_cast<long>(seconds / 60.0) % 60;
    const double within = std::fmod(seconds, 60.0);
    char text[64];
    std::snprintf(text, sizeof(text), "%02ld:%02ld:%06.3f", hours, minutes, within);
    return text;
}
} // namespace adnexa
