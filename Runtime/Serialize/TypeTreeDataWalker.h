#pragma once

#include "Runtime/Serialize/TypeTree.h"

#include <cstddef>
#include <cstdint>

// Receives the fields of one object's stored data in the order its type tree
// lays them out.
class TypeTreeDataVisitor
{
public:
    virtual ~TypeTreeDataVisitor() = default;

    // A node with children (not an array), before and after them.
    virtual void BeginNode(TypeTreeIterator) {}
    virtual void EndNode(TypeTreeIterator) {}
    // An array node with its stored element count; its "size" leaf and then
    // each element (its "data" node) follow.
    virtual void BeginArray(TypeTreeIterator, uint32_t) {}
    virtual void EndArray(TypeTreeIterator) {}
    // A node without children and its stored bytes (the node's byte size).
    // The bytes are the caller's and may be changed in place.
    virtual void Leaf(TypeTreeIterator node, uint8_t* bytes) = 0;
};

// Walks the data [data, data + size) whose first byte sits at absolute stream
// position `basePosition` (alignment pads to 4 on absolute positions).
// `swapped`: counts are stored in the other byte order. Counts are taken
// before a visitor sees their bytes. Returns null on success, else the check
// that failed; `consumed` receives the bytes the tree accounts for.
const char* WalkTypeTreeData(TypeTreeIterator root, uint8_t* data, size_t size, size_t basePosition,
                             bool swapped, TypeTreeDataVisitor& visitor, size_t& consumed);
