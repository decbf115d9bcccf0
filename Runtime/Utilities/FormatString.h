#pragma once

#include <cstdarg>
#include <string>

// The longest text the formatting functions return; longer output is cut.
inline constexpr size_t kMaxFormattedStringLength = 10239;

// printf-style formatting into a new string of at most kMaxFormattedStringLength
// characters. A format the C library cannot render gives the empty string.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormatString(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));
