#pragma once

// An object's stored data taken apart by its type tree, so that fields can be
// changed by name and the data put together again in the stored layout.

#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <string>
#include <vector>

struct FieldData
{
    TypeTreeIterator node;
    std::vector<uint8_t> bytes;      // a leaf's stored bytes
    std::vector<FieldData> children; // a structure's fields, or an array's elements
};

// False with `error` naming the failed check when the bytes do not follow the
// tree (data written from position 0).
bool DecodeFieldData(TypeTreeIterator root, dynamic_array<uint8_t>& bytes, FieldData& data, std::string& error);
// The stored form: leaves as they are, arrays as a count and their elements,
// padding to 4 bytes after every node that asks for it.
void EncodeFieldData(const FieldData& data, dynamic_array<uint8_t>& bytes);
// A field as a new array element starts: zero leaves, empty arrays.
FieldData DefaultFieldData(TypeTreeIterator node);

bool IsArrayNode(TypeTreeIterator node);
bool IsLeafNode(TypeTreeIterator node);
// The array element node of an array node ("data", after "size").
TypeTreeIterator ArrayElementNode(TypeTreeIterator arrayNode);
