#pragma once

#include <cstdint>
#include <string>

namespace brisol
{

// Number to text with the invariant culture, as the runtime's ToString(format)
// does: standard formats C, D, E, F, G, N, P, R, X (a letter and an optional
// precision 0-99) and custom formats of '0', '#', '.', ',', '%', quoted or
// escaped literals and up to three ';' sections. Floating-point values are
// first rounded to the type's precision (15 digits for double, 7 for float),
// then rounded half away from zero to the format's digits.
// An invalid standard format raises FormatException.
std::string FormatInteger(int64_t value, const std::string& format, int valueBits = 64);
std::string FormatUnsigned(uint64_t value, const std::string& format, int valueBits = 64);
std::string FormatDouble(double value, const std::string& format);
std::string FormatFloat(float value, const std::string& format);

} // namespace brisol
