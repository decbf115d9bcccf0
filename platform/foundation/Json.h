#pragma once
// Stands in for NSJSONSerialization: JSON text (RFC 8259, UTF-8) read into
// and written from Value.
//
// Reading gives objects as Dictionary, arrays as Array, strings as string,
// true and false as boolean numbers, integers that fit 64 bits as SInt64
// numbers, other numbers as Float64 numbers and null as the null Value. Any
// value may stand at the top. Nesting deeper than kJsonDepthLimit is refused,
// so no input can exhaust the stack, however deep it goes.
//
// Writing is compact, with keys in the dictionary's order; "/" is written
// "\/", as the platform's writer does. Data and dates, non-finite numbers and
// nesting beyond the limit have no JSON form: the write fails.
// Text that is not UTF-8 is written with U+FFFD for each byte that starts no
// well-formed sequence, so what WriteJson writes ReadJson always reads.

#include "platform/foundation/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace foundation
{
inline constexpr size_t kJsonDepthLimit = 512;

// The value, or nothing with `error` (when given) saying what is wrong and where.
std::optional<Value> ReadJson(std::string_view text, std::string* error = nullptr);

std::optional<std::string> WriteJson(const Value& value);
} // namespace foundation
