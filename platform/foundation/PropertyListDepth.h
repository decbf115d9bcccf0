#pragma once
// How deep a property list's containers nest, found without building it, so
// a reader that recurses once per level is never handed a list deeper than
// it may go. Used by PropertyList.cpp.

#include <cstddef>
#include <cstdint>

namespace foundation
{
// Binary lists ("bplist00"): false when the containers nest deeper than
// `limit`, refer to themselves, would expand (shared objects copied) past a
// million objects, or the object table cannot be read.
bool BinaryPropertyListDepthWithin(const uint8_t* bytes, size_t length, size_t limit);
// XML lists: false when "<array>" and "<dict>" elements open deeper than `limit`.
bool XmlPropertyListDepthWithin(const uint8_t* bytes, size_t length, size_t limit);
} // namespace foundation
