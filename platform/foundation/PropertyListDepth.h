#pragma once
// What a property list holds, found without building it, so that libplist is
// never handed a list it cannot read safely: containers nesting deeper than
// its recursion may go, or texts with a zero character inside (it keeps
// texts zero-terminated and stops the process when a length disagrees).
// Used by PropertyList.cpp.

#include <cstddef>
#include <cstdint>

namespace foundation
{
// Binary lists ("bplist00"): false when the containers nest deeper than
// `limit`, refer to themselves, would expand (shared objects copied) past a
// million objects or 64 MiB of texts and data, hold a text with a zero
// character, or the object table cannot be read.
bool BinaryPropertyListDepthWithin(const uint8_t* bytes, size_t length, size_t limit);
// XML lists: false when "<array>" and "<dict>" elements open deeper than
// `limit`, or the text holds a zero byte or a character reference to zero.
bool XmlPropertyListDepthWithin(const uint8_t* bytes, size_t length, size_t limit);
} // namespace foundation
