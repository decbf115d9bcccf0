#include "Runtime/Serialize/TypeTreeDataWalker.h"

#include "Runtime/Serialize/SwapEndianBytes.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <cstdint>
#include <cstring>

namespace
{
// Real element types hold a field of at least one byte for every node or two;
// past this many node visits per byte of the object, the tree is refused
// rather than walked (a million elements of mostly empty nodes would cost
// the tree's size once per byte).
constexpr size_t kMaxVisitsPerByte = 16;

// Every node of the tree once, then the per-byte allowance.
size_t VisitBudget(size_t size, size_t treeNodeCount)
{
    if (size >= (SIZE_MAX - treeNodeCount) / kMaxVisitsPerByte)
        return SIZE_MAX;
    return treeNodeCount + (size + 1) * kMaxVisitsPerByte;
}

class Walker
{
public:
    Walker(uint8_t* data, size_t size, size_t basePosition, bool swapped, TypeTreeDataVisitor& visitor,
           size_t treeNodeCount)
        : m_Data(data), m_Size(size), m_Base(basePosition), m_Swapped(swapped), m_Visitor(visitor),
          m_VisitsLeft(VisitBudget(size, treeNodeCount))
    {
    }

    // Depth follows the tree's levels (at most 255 below the root), never the data.
    const char* Walk(TypeTreeIterator node)
    {
        const TypeTreeNode& record = node.GetNode();
        if (m_VisitsLeft == 0)
            return "the fields to walk outnumber the object's bytes many times over";
        --m_VisitsLeft;
        const char* error = nullptr;
        if (record.m_IsArray != 0)
            error = WalkArray(node);
        else if (node.FirstChild().IsNull())
            error = WalkLeaf(node);
        else
        {
            m_Visitor.BeginNode(node);
            for (TypeTreeIterator child = node.FirstChild(); !child.IsNull() && error == nullptr;
                 child = child.Next())
                error = Walk(child);
            m_Visitor.EndNode(node);
        }
        if (error == nullptr && (record.m_MetaFlag & kMetaAlignBytes) != 0)
            error = Align();
        return error;
    }

    size_t Position() const { return m_Position; }

private:
    const char* WalkLeaf(TypeTreeIterator node)
    {
        const int32_t byteSize = node.GetNode().m_ByteSize;
        if (byteSize < 0)
            return "a variable-sized field has no fields of its own";
        if (static_cast<size_t>(byteSize) > m_Size - m_Position)
            return "a field runs past the end of the object's data";
        m_Visitor.Leaf(node, m_Data + m_Position);
        m_Position += static_cast<size_t>(byteSize);
        return nullptr;
    }

    const char* WalkArray(TypeTreeIterator node)
    {
        const TypeTreeIterator sizeNode = node.FirstChild();
        const TypeTreeIterator element = sizeNode.IsNull() ? sizeNode : sizeNode.Next();
        if (element.IsNull() || sizeNode.GetNode().m_ByteSize != 4)
            return "an array lacks its size or its element";
        if (m_Size - m_Position < 4)
            return "an array count runs past the end of the object's data";
        int32_t stored;
        std::memcpy(&stored, m_Data + m_Position, 4);
        if (m_Swapped)
            SwapEndianBytes(stored);
        m_Visitor.BeginArray(node, static_cast<uint32_t>(stored));
        m_Visitor.Leaf(sizeNode, m_Data + m_Position);
        m_Position += 4;
        // Every element but an empty one takes at least a byte.
        if (stored < 0 || static_cast<size_t>(stored) > m_Size - m_Position)
        {
            m_Visitor.EndArray(node);
            return "an array count is larger than the bytes left";
        }
        const char* error = nullptr;
        for (int32_t i = 0; i < stored && error == nullptr; ++i)
        {
            const size_t before = m_Position;
            error = Walk(element);
            // Elements that take no bytes would let a count cost the tree's
            // size once per byte of the object.
            if (error == nullptr && m_Position == before && stored > 1)
                error = "an array of more than one element whose elements take no bytes";
        }
        m_Visitor.EndArray(node);
        return error;
    }

    const char* Align()
    {
        const size_t absolute = m_Base + m_Position;
        const size_t padding = (4 - absolute % 4) % 4;
        if (padding > m_Size - m_Position)
            return "alignment padding runs past the end of the object's data";
        m_Position += padding;
        return nullptr;
    }

    uint8_t* m_Data;
    size_t m_Size;
    size_t m_Base;
    bool m_Swapped;
    TypeTreeDataVisitor& m_Visitor;
    size_t m_VisitsLeft;
    size_t m_Position = 0;
};
} // namespace

const char* WalkTypeTreeData(TypeTreeIterator root, uint8_t* data, size_t size, size_t basePosition,
                             bool swapped, TypeTreeDataVisitor& visitor, size_t& consumed)
{
    Walker walker(data, size, basePosition, swapped, visitor, root.GetTree()->NodeCount());
    const char* error = walker.Walk(root);
    consumed = walker.Position();
    return error;
}
