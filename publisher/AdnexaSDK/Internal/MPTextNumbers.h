#pragma once
// The platform's readings of a text's leading number, as the ad server's
// header values are read: white space first is skipped, then a sign; what
// follows the number is ignored.

#include <optional>
#include <string>

namespace adnexa
{
// The leading whole number; nothing when the text does not start with one.
std::optional<long long> MPLeadingInteger(const std::string& text);
// The leading decimal number ("2.5e1", ".5"); 0 when there is none, also
// for "nan", "inf" and numbers beyond the double range.
double MPLeadingDouble(const std::string& text);
// True when, after white space, a sign and zeros, the text begins with "Y",
// "y", "T", "t" or a digit 1 to 9.
bool MPBoolValue(const std::string& text);
} // namespace adnexa
