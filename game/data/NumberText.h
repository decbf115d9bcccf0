#pragma once

// Locale-free number texts of the JSON codec: the general format with 7 (float)
// or 15 (double) significant digits, and whole-word parsing of number words.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Game
{
// The general format: no trailing zeros, no point for an integral value, an
// exponent ("1E+20", "1E-07") when the decimal exponent is below -5, or when it
// reaches the digit count and the rounded value does not fit a 64-bit integer
// (a fitting one is written as its plain digits, so it reads back unchanged).
// Non-finite values have no JSON number: the caller writes null for them.
void AppendGeneralNumber(std::string& out, double value, int significantDigits);

// The whole word as a 64-bit decimal integer (an optional leading '-').
std::optional<int64_t> ParseIntegerWord(std::string_view word);
// The whole word as a double: sign, digits, point, exponent; no "inf" or "nan".
std::optional<double> ParseDoubleWord(std::string_view word);
} // namespace Game
