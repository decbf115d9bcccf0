#pragma once

#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

// The two stored forms of a type tree inside serialized-file metadata.
//
// Flat blob (file versions 10 and 12 on): uint32 node count N, uint32 string
// buffer size S, the N 24-byte node records in pre-order, then the S bytes of
// the tree's own string buffer.
//
// Legacy recursive form (every other version): per node its type name and field
// name, each zero-terminated, then 32-bit integers whose set depends on the
// file version, the last of them the child count; the children follow.

// Legacy trees may declare at most this many children per node...
constexpr uint32_t kMaxLegacyTypeTreeChildren = 5000;
// ...and nest nodes at most this many levels below the root, exclusive.
constexpr uint32_t kMaxLegacyTypeTreeDepth = 50;

// The error reported for a tree whose structure, counts or names are out of bounds.
constexpr const char* kInvalidTypeTreeHeaderMessage = "Fatal error while reading file. Header is invalid!";

bool IsTypeTreeBlobFileVersion(int32_t fileVersion);

// Reads one tree at `cursor`, never past `end`, and moves the cursor past it.
// `swap` means the bytes are in the other byte order. Returns false for a
// malformed tree; the tree's content is then unspecified and the caller drops it.
bool ReadTypeTree(TypeTree& tree, const uint8_t*& cursor, const uint8_t* end, int32_t fileVersion, bool swap);

bool ReadTypeTreeBlob(TypeTree& tree, const uint8_t*& cursor, const uint8_t* end, bool swap);
bool ReadTypeTreeNodeRecursive(TypeTree& tree, const uint8_t*& cursor, const uint8_t* end,
                               int32_t fileVersion);
bool ReadTypeTreeNodeRecursiveSwapped(TypeTree& tree, const uint8_t*& cursor, const uint8_t* end,
                                      int32_t fileVersion);

// Appends the tree in the form `fileVersion` stores, in the other byte order
// when `swap` is set. The byte offsets of the fields are never stored.
void WriteTypeTree(const TypeTree& tree, dynamic_array<uint8_t>& output, int32_t fileVersion, bool swap);

// Legacy files spell the 32-bit integer types "SInt32" and "UInt32".
const char* NormalizeLegacyTypeName(const char* typeName);
