#pragma once

// The cultures that localised labels format numbers in: a decimal and a group
// separator per culture name. Only labels use them; every other formatting and
// all parsing stay invariant (NumberFormat.h, NumberParse.h).

#include <string>
#include <string_view>

namespace brisol
{
struct NumberCulture
{
    std::string_view name;
    std::string_view decimalSeparator; // UTF-8
    std::string_view groupSeparator;   // UTF-8
};

// The culture of that name (ordinal, ignoring ASCII case), or null.
const NumberCulture* FindNumberCulture(std::string_view name);

// An invariant number text ("-1,234.5", as NumberFormat.h writes it) with its
// separators written the culture's way; other characters stay.
std::string LocalizeNumberText(std::string_view invariantText, const NumberCulture& culture);
} // namespace brisol
