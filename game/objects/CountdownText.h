#pragma once

// The text of a time left, as the countdown panel and label show it: days,
// hours, minutes and seconds, each at least two digits (days may need more),
// between the separator's text; the expired text once nothing is left. Both
// texts are localised.

#include "platform/brisol/TimeSpan.h"

#include <string>

namespace Game
{
inline constexpr char kCountdownExpiredKey[] = "ui.countdown.expired";
inline constexpr char kCountdownSeparatorKey[] = "ui.countdown.separator";

std::string FormatRemaining(brisol::TimeSpan remaining);
} // namespace Game
