#pragma once

// The text forms of the value types. Numbers are written with std::to_chars,
// so the process's C locale never changes a decimal point.

#include <cstdint>
#include <string>

namespace OrvexEngine
{

// Fixed notation with `decimals` (0 to 16) digits after the point ("-0.50",
// "nan", "inf").
std::string FixedText(float value, int decimals);
std::string IntegerText(int64_t value);

} // namespace OrvexEngine
