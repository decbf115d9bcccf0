#pragma once
// Stands in for the platform's calendar identifiers: the calendars a
// notification may repeat by, and the user's current one.

#include <optional>
#include <string>
#include <vector>

namespace foundation
{
// The identifiers in the scripts' numbering (0 first): Gregorian, Buddhist,
// Chinese, Hebrew, Islamic, Islamic civil, Japanese, Republic of China,
// Persian, Indian, ISO 8601. A system before 4.0 lacks the last four.
std::vector<std::string> CalendarIdentifiers(const std::optional<std::string>& systemVersion);

// The calendar of the device's region; ours always counts Gregorian.
std::string CurrentCalendarIdentifier();
} // namespace foundation
