#pragma once
// The binary form of a Value, as the defaults store writes it to disk.
//
// "OVAL" and a version byte, then one encoded value: a tag byte (0 null,
// 1 number, 2 string, 3 data, 4 date, 5 array, 6 dictionary) followed by
//   number: type code byte, 8 bytes (little-endian integer or IEEE double)
//   string, data: 32-bit length, bytes
//   date: 8-byte IEEE double
//   array: 32-bit count, values
//   dictionary: 32-bit count, then per entry a string key (length, bytes) and a value
// Decoding trusts nothing: every length is checked against the bytes left, so
// memory follows the input's size, and nesting deeper than kMaxValueDepth is
// refused instead of recursing without bound.

#include "platform/foundation/Value.h"

#include <optional>
#include <string>

namespace foundation
{
constexpr int kMaxValueDepth = 64;

// False (and `out` untouched) when the value nests deeper than kMaxValueDepth
// or a string, data or container is larger than 32 bits can count.
bool EncodeValue(const Value& value, std::string& out);

// The value, or nothing with `problem` describing what is wrong.
std::optional<Value> DecodeValue(const std::string& bytes, std::string* problem);
} // namespace foundation
