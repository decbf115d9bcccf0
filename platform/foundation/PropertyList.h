#pragma once
// Stands in for NSPropertyListSerialization: property lists read into and
// written from Value, over libplist. Written lists are Apple's binary format,
// version 1.0 ("bplist00"); reading takes that format and the XML one.
//
// Numbers read back as SInt64 (integers), Float64 (reals) or booleans, dates
// as seconds since 1970. Texts are well-formed UTF-8 both ways: each byte
// that starts no UTF-8 sequence becomes U+FFFD. The null value has no property-list form: a write
// of it, or of a container holding it, fails. Nesting deeper than
// kPropertyListDepthLimit is refused both ways, so no input can exhaust the
// stack.

#include "platform/foundation/Value.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace foundation
{
inline constexpr size_t kPropertyListDepthLimit = 256;

// The value, or nothing when the bytes are no property list.
std::optional<Value> ReadPropertyList(const uint8_t* bytes, size_t length);
std::optional<Value> ReadPropertyList(const Data& bytes);

// The binary form, or nothing when the value has none.
std::optional<Data> WriteBinaryPropertyList(const Value& value);
} // namespace foundation
