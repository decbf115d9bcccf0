#pragma once

// byte[] at the boundary between script arrays and C++ byte buffers.

#include "platform/brisol/Array.h"

#include <cstdint>
#include <span>

namespace brisol
{

Ref<Array> NewByteArray(std::span<const uint8_t> bytes);

// The bytes of a byte[]. ArgumentNullException naming `parameter` for null,
// ArgumentException for an array of another element type (its elements are
// no bytes, and reading them as bytes would hash or encrypt garbage).
std::span<const uint8_t> ByteArrayBytes(const Ref<Array>& array, const char* parameter);

} // namespace brisol
