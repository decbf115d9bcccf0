/*
 * Turns stored bytes into a FieldData tree and back. DecodeFieldData lets WalkTypeTreeData go
 * through the bytes while FieldDataBuilder hangs a copy of what it reports under the field open at
 * that moment; EncodeFieldData writes such a tree out again. Array counts are dropped on the way
 * in and taken from the number of children on the way out, so elements can be added or removed in
 * between without further bookkeeping.
 */
#include "FieldData.h"

#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeDataWalker.h"

#include <algorithm>
#include <cstring>

namespace
{
// Builds the FieldData tree while the walker goes through the stored bytes.
class FieldDataBuilder : public TypeTreeDataVisitor
{
public:
    explicit FieldDataBuilder(FieldData& root) : m_Root(root) {}

    void BeginNode(TypeTreeIterator node) override { Open(node, false); }
    void EndNode(TypeTreeIterator) override { m_Open.pop_back(); }
    void BeginArray(TypeTreeIterator node, uint32_t) override { Open(node, true); }
    void EndArray(TypeTreeIterator) override { m_Open.pop_back(); }
    void Leaf(TypeTreeIterator node, uint8_t* bytes) override
    {
        // An array's count comes first; the element list stands for it.
        if (!m_Open.empty() && m_Open.back().awaitingCount)
        {
            // Cleared after the first leaf, so the elements of a number array that follow become
            // children.
            m_Open.back().awaitingCount = false;
            return;
        }
        FieldData& leaf = NewField(node);
        leaf.bytes.assign(bytes, bytes + node.GetNode().m_ByteSize);
    }

private:
    struct OpenField
    {
        FieldData* field;
        bool awaitingCount;
    };

    // With nothing open the node is the root. Adding a child may move its closed siblings in
    // memory, but their pointers have left m_Open by then.
    FieldData& NewField(TypeTreeIterator node)
    {
        FieldData& field = m_Open.empty() ? m_Root : m_Open.back().field->children.emplace_back();
        field.node = node;
        return field;
    }
    void Open(TypeTreeIterator node, bool array) { m_Open.push_back({&NewField(node), array}); }

    FieldData& m_Root;
    // Pointers into vectors that only grow at their end while their parent is open.
    std::vector<OpenField> m_Open;
};

void AlignTo4(dynamic_array<uint8_t>& bytes)
{
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
}
} // namespace

bool IsArrayNode(TypeTreeIterator node)
{
    return node.GetNode().m_IsArray != 0;
}

bool IsLeafNode(TypeTreeIterator node)
{
    return !IsArrayNode(node) && node.FirstChild().IsNull();
}

TypeTreeIterator ArrayElementNode(TypeTreeIterator arrayNode)
{
    const TypeTreeIterator size = arrayNode.FirstChild();
    return size.IsNull() ? size : size.Next();
}

bool DecodeFieldData(TypeTreeIterator root, dynamic_array<uint8_t>& bytes, FieldData& data, std::string& error)
{
    // The builder writes straight into `data`, so a failed decode can leave it partly filled.
    data = FieldData{};
    data.node = root;
    // A class without serialized fields has a bare root.
    if (root.FirstChild().IsNull())
        return true;
    FieldDataBuilder builder(data);
    size_t consumed = 0;
    const char* failed = WalkTypeTreeData(root, bytes.data(), bytes.size(), 0, false, builder, consumed);
    if (failed == nullptr && consumed != bytes.size())
        failed = "the type tree does not account for every byte the class writes";
    if (failed != nullptr)
        error = failed;
    return failed == nullptr;
}

void EncodeFieldData(const FieldData& data, dynamic_array<uint8_t>& bytes)
{
    const TypeTreeNode& record = data.node.GetNode();
    if (IsArrayNode(data.node))
    {
        const int32_t count = static_cast<int32_t>(data.children.size());
        uint8_t raw[4];
        std::memcpy(raw, &count, 4);
        for (uint8_t b : raw)
            bytes.push_back(b);
    }
    for (uint8_t b : data.bytes)
        bytes.push_back(b);
    for (const FieldData& child : data.children)
        EncodeFieldData(child, bytes);
    // Padding counts from the start of `bytes` and comes after the children's own: an aligned
    // string of five bytes started at 0 takes 4 + 5 bytes and is filled up to 12.
    if ((record.m_MetaFlag & kMetaAlignBytes) != 0)
        AlignTo4(bytes);
}

FieldData DefaultFieldData(TypeTreeIterator node)
{
    FieldData data;
    data.node = node;
    // No element is made, so the array encodes as a count of 0.
    if (IsArrayNode(node))
        return data;
    if (IsLeafNode(node))
    {
        // A negative size would turn into a huge size_t, so it is taken as 0.
        data.bytes.assign(static_cast<size_t>(std::max(node.GetNode().m_ByteSize, 0)), 0);
        return data;
    }
    for (TypeTreeIterator child = node.FirstChild(); !child.IsNull(); child = child.Next())
        data.children.push_back(DefaultFieldData(child));
    return data;
}
