#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Conversions between numbers and their decimal text.

// Decimal text of the value, as "%i" prints it.
std::string IntToString(int32_t value);

// The C library's conversion of the leading decimal number of text (leading
// blanks and a sign allowed); 0 when there is none. Values beyond the 32-bit
// range saturate at INT32_MIN or INT32_MAX.
int32_t StringToInt(const char* text);

// Parses an optional sign, decimal digits and an optional "." with fraction
// digits (no exponent, no words such as "inf"). When charactersUsed is given it
// receives the number of characters taken, a trailing "." included.
float StringToFloat(const char* text, size_t* charactersUsed = nullptr);
