#pragma once

// Stands in for the networking kit's string compressor. Ours is plain: a
// 16-bit byte count, then the bytes. Both sides keep to a limit of at most
// 4096 bytes, so a reader never allocates more than that for one string.

#include "platform/netkit/BitStream.h"

#include <cstddef>
#include <string>

namespace netkit
{
constexpr size_t kMaxEncodedStringBytes = 4096;

// Writes at most maxBytes (itself at most 4096) of text; the rest is cut off.
void EncodeString(const std::string& text, BitStream& stream, size_t maxBytes = kMaxEncodedStringBytes);
// False, with nothing consumed and text untouched, when the count exceeds
// maxBytes or the bytes have not all arrived.
bool DecodeString(std::string& text, BitStream& stream, size_t maxBytes = kMaxEncodedStringBytes);
} // namespace netkit
