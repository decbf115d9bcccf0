#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Utilities/LabelledAllocator.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// A type tree describes the serialized layout of one class: one node per field,
// in the order the class's transfer routine visits them. The nodes are kept in
// pre-order (every node is followed by its descendants) and the shape of the
// tree is carried by the levels alone.

// Names whose offset has this bit set live in the built-in common-string buffer
// (TypeTreeCommonStrings); other offsets point into the tree's own buffer.
constexpr uint32_t kTypeTreeCommonStringBit = 0x80000000u;

// One field. The record is stored byte for byte in type-tree blobs, so its
// layout is part of the serialized-file format.
struct TypeTreeNode
{
    int16_t m_Version;  // layout version of the field; 1 unless the routine sets one
    uint8_t m_Level;    // depth below the root (root 0)
    uint8_t m_IsArray;  // 1 for an array node
    uint32_t m_Type;    // offset of the type name
    uint32_t m_Name;    // offset of the field name
    int32_t m_ByteSize; // bytes the field takes in the stream; -1 when variable
    int32_t m_Index;    // running number in generation order; -1 when not numbered
    uint32_t m_MetaFlag;
};
static_assert(sizeof(TypeTreeNode) == 24, "type-tree nodes are 24-byte file records");

class TypeTree;

// A position in a tree: (tree, node index). The empty iterator has no tree.
class TypeTreeIterator
{
public:
    TypeTreeIterator() = default;
    TypeTreeIterator(const TypeTree* tree, uint32_t index) : m_Tree(tree), m_Index(index) {}

    bool IsNull() const { return m_Tree == nullptr; }
    const TypeTree* GetTree() const { return m_Tree; }
    uint32_t GetIndex() const { return m_Index; }

    const TypeTreeNode& GetNode() const;
    const char* GetName() const;
    const char* GetType() const;

    // The next node when it is one level deeper, else empty.
    TypeTreeIterator FirstChild() const;
    // The following sibling, else empty.
    TypeTreeIterator Next() const;
    // The nearest node one level up, else empty (the root has no father).
    TypeTreeIterator Father() const;
    // The last sibling (this node when it is the last).
    TypeTreeIterator Last() const;
    // The offset of the field inside the described object; -1 when none was recorded.
    int32_t GetByteOffset() const;

    bool operator==(const TypeTreeIterator& other) const = default;

private:
    const TypeTree* m_Tree = nullptr;
    uint32_t m_Index = 0;
};

enum class TypeTreeString
{
    kType,
    kName,
};

class TypeTree
{
public:
    explicit TypeTree(MemLabelId label = kMemTypeTree);

    // Back to a single root node with the defaults of a new tree.
    void Reset();

    TypeTreeIterator Root() const { return TypeTreeIterator(this, 0); }

    // Appends a node one level below `parent` at the end of the node array.
    // Nodes are only ever appended, so a tree built depth-first stays in pre-order.
    TypeTreeIterator AddChildNode(TypeTreeIterator parent);

    // Stores a type or field name: as a common-string offset when the text is
    // one of the common names, else as the offset of an equal text already in
    // the tree's own buffer, else appended to that buffer.
    void SetNodeString(uint32_t node, TypeTreeString which, const char* text);

    // The text at a stored name offset; the empty text for an offset that does
    // not name a terminated text of either buffer.
    const char* GetString(uint32_t offset) const;

    // True when the offset names a terminated text of either buffer.
    bool IsValidStringOffset(uint32_t offset) const;

    uint32_t NodeCount() const { return static_cast<uint32_t>(m_Nodes.size()); }
    const TypeTreeNode& GetNode(uint32_t index) const { return m_Nodes[index]; }
    TypeTreeNode& GetNode(uint32_t index) { return m_Nodes[index]; }
    const dynamic_array<TypeTreeNode>& Nodes() const { return m_Nodes; }
    const dynamic_array<char>& StringBuffer() const { return m_StringBuffer; }

    // Replaces every node and the own string buffer with stored bytes (the
    // file readers): `nodeRecords` holds `nodeCount` packed node records.
    void Assign(const void* nodeRecords, uint32_t nodeCount, const char* strings, uint32_t stringSize);

    void SetByteOffset(uint32_t node, int32_t offset);
    int32_t GetByteOffset(uint32_t node) const;

    MemLabelId GetMemoryLabel() const { return m_Label; }

private:
    struct TextHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    using StringIndex = std::unordered_map<std::string, uint32_t, TextHash, std::equal_to<>,
                                           LabelledAllocator<std::pair<const std::string, uint32_t>>>;

    // Brings m_StringIndex up to the end of the own buffer.
    void IndexOwnStrings();

    MemLabelId m_Label;
    dynamic_array<TypeTreeNode> m_Nodes;
    dynamic_array<char> m_StringBuffer;
    dynamic_array<int32_t> m_ByteOffsets;
    // The offset of the first occurrence of each text of the own buffer, so
    // that storing a name costs a lookup, not a scan of every name stored
    // before it. Covers the buffer's first m_IndexedSize bytes.
    StringIndex m_StringIndex;
    size_t m_IndexedSize = 0;
};

// Two stored names are equal when their texts are; common names compare by pointer.
bool TypeTreeNamesEqual(const char* a, const char* b);

// Follows a '.'-separated path of full field names down from `from`; the
// node, or the empty iterator when a component names no child.
TypeTreeIterator FindNodeByPath(TypeTreeIterator from, const char* path);

// Byte size, version, name, type and the align bit of the meta flags match,
// node by node, with the same children in the same order. Levels, indexes, the
// array flag and the other meta bits are not compared.
bool IsTypeTreeEqual(const TypeTree& a, const TypeTree& b);
