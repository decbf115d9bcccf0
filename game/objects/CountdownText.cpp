/*
 * Cuts a tick count into days, hours, minutes and seconds by integer division and joins them with
 * localised text, which is looked up again on each call.
 */
#include "game/objects/CountdownText.h"

#include "game/data/LocalizationService.h"

#include <charconv>

namespace Game
{
namespace
{
std::string Localised(const char* key)
{
    // A missing text becomes an empty string, so the numbers then run together without a
    // separator.
    const Ref<brisol::String> text = LocalizationService::GetOrCreate()->Get(brisol::NewStringFromUTF8(key));
    return text ? text->ToUTF8() : std::string();
}

// Digits by to_chars, which ignores the process locale.
std::string TwoDigits(int64_t number)
{
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof(digits), number);
    std::string text(digits, written.ptr);
    return text.size() < 2 ? "0" + text : text;
}
} // namespace

std::string FormatRemaining(brisol::TimeSpan remaining)
{
    const int64_t ticks = remaining.get_Ticks();
    if (ticks <= 0)
        return Localised(kCountdownExpiredKey);
    const std::string separator = Localised(kCountdownSeparatorKey);
    // A span of 26 h 3 min 4.9 s gives 01, 02, 03 and 04: fractions are dropped, so the last part
    // of a second still shows zeros, not the expired text.
    return TwoDigits(ticks / brisol::TimeSpan::kTicksPerDay) + separator +
           TwoDigits(ticks / brisol::TimeSpan::kTicksPerHour % 24) + separator +
           TwoDigits(ticks / brisol::TimeSpan::kTicksPerMinute % 60) + separator +
           TwoDigits(ticks / brisol::TimeSpan::kTicksPerSecond % 60);
}
} // namespace Game
