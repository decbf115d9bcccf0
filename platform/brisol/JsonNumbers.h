#pragma once

// Number texts shared by the JSON readers and writers: locale-free, so a
// process whose C locale writes decimal commas still reads and writes "0.5".

#include <cstddef>
#include <string_view>

namespace brisol
{

// Enough for any double in the general format with up to 17 digits.
constexpr size_t kJsonNumberBufferSize = 32;

// The general format with `significantDigits` digits, as printf's %.*G
// writes it: fixed notation for decimal exponents from -4 up to one below
// the digit count, no trailing zeros, else "1.5E+20", "1E-05". The value must
// be finite. Returns the number of characters written (no terminator).
size_t FormatGeneralNumber(double value, int significantDigits, char* buffer);

// Reads the whole run as a JSON-style number: an optional minus, digits, an
// optional fraction and an optional exponent ("1.", "-.5" and leading zeros
// are accepted, as the runtime's Double.Parse does). A value beyond the
// double range reads as an infinity, one below it as a signed zero. False
// when the run is not a number or holds anything but ASCII.
bool ParseJsonNumber(std::u16string_view run, double& value);

} // namespace brisol
