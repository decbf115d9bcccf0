#include "Runtime/Serialize/TypeTree.h"

#include "Runtime/Strings/CommonStringTable.h"
#include "Runtime/Strings/CommonStrings.h"

#include <cstring>

namespace
{
// Meta flag of a field after which the stream is padded to 4 bytes.
constexpr uint32_t kAlignedFieldFlag = 0x4000;

TypeTreeNode MakeDefaultNode(uint8_t level)
{
    TypeTreeNode node{};
    node.m_Version = 1;
    node.m_Level = level;
    node.m_ByteSize = -1;
    node.m_Index = -1;
    return node;
}

bool NodesMatch(const TypeTree& a, const TypeTreeNode& x, const TypeTree& b, const TypeTreeNode& y)
{
    return x.m_ByteSize == y.m_ByteSize && x.m_Version == y.m_Version &&
           (x.m_MetaFlag & kAlignedFieldFlag) == (y.m_MetaFlag & kAlignedFieldFlag) &&
           TypeTreeNamesEqual(a.GetString(x.m_Name), b.GetString(y.m_Name)) &&
           TypeTreeNamesEqual(a.GetString(x.m_Type), b.GetString(y.m_Type));
}
} // namespace

// ---- TypeTreeIterator ----

const TypeTreeNode& TypeTreeIterator::GetNode() const
{
    return m_Tree->GetNode(m_Index);
}

const char* TypeTreeIterator::GetName() const
{
    return m_Tree->GetString(GetNode().m_Name);
}

const char* TypeTreeIterator::GetType() const
{
    return m_Tree->GetString(GetNode().m_Type);
}

TypeTreeIterator TypeTreeIterator::FirstChild() const
{
    const uint32_t next = m_Index + 1;
    if (next >= m_Tree->NodeCount() || m_Tree->GetNode(next).m_Level != GetNode().m_Level + 1)
        return {};
    return TypeTreeIterator(m_Tree, next);
}

TypeTreeIterator TypeTreeIterator::Next() const
{
    const uint8_t level = GetNode().m_Level;
    const uint32_t count = m_Tree->NodeCount();
    for (uint32_t i = m_Index + 1; i < count; ++i)
    {
        const uint8_t other = m_Tree->GetNode(i).m_Level;
        if (other <= level)
            return other == level ? TypeTreeIterator(m_Tree, i) : TypeTreeIterator();
    }
    return {};
}

TypeTreeIterator TypeTreeIterator::Father() const
{
    const uint8_t level = GetNode().m_Level;
    if (level == 0)
        return {};
    for (uint32_t i = m_Index; i-- > 0;)
    {
        if (m_Tree->GetNode(i).m_Level == level - 1)
            return TypeTreeIterator(m_Tree, i);
    }
    return {};
}

TypeTreeIterator TypeTreeIterator::Last() const
{
    TypeTreeIterator last = *this;
    for (TypeTreeIterator next = Next(); !next.IsNull(); next = next.Next())
        last = next;
    return last;
}

int32_t TypeTreeIterator::GetByteOffset() const
{
    return m_Tree->GetByteOffset(m_Index);
}

// ---- TypeTree ----

TypeTree::TypeTree(MemLabelId label)
    : m_Label(label), m_Nodes(label), m_StringBuffer(label), m_ByteOffsets(label),
      m_StringIndex(0, TextHash(), std::equal_to<>(), StringIndex::allocator_type(label))
{
    m_Nodes.push_back(MakeDefaultNode(0));
}

void TypeTree::Reset()
{
    m_Nodes.clear();
    m_StringBuffer.clear();
    m_ByteOffsets.clear();
    m_StringIndex.clear();
    m_IndexedSize = 0;
    m_Nodes.push_back(MakeDefaultNode(0));
}

TypeTreeIterator TypeTree::AddChildNode(TypeTreeIterator parent)
{
    const uint8_t level = static_cast<uint8_t>(m_Nodes[parent.GetIndex()].m_Level + 1);
    m_Nodes.push_back(MakeDefaultNode(level));
    return TypeTreeIterator(this, NodeCount() - 1);
}

void TypeTree::SetNodeString(uint32_t node, TypeTreeString which, const char* text)
{
    uint32_t offset;
    if (const char* common = FindCommonString(text))
    {
        offset = static_cast<uint32_t>(common - TypeTreeCommonStrings) | kTypeTreeCommonStringBit;
    }
    else
    {
        IndexOwnStrings();
        const std::string_view wanted(text);
        if (const auto found = m_StringIndex.find(wanted); found != m_StringIndex.end())
        {
            offset = found->second;
        }
        else
        {
            const size_t size = m_StringBuffer.size();
            m_StringBuffer.resize_with_value(size + wanted.size() + 1, '\0', kResizeDouble);
            std::memcpy(m_StringBuffer.data() + size, text, wanted.size());
            offset = static_cast<uint32_t>(size);
        }
    }
    TypeTreeNode& target = m_Nodes[node];
    (which == TypeTreeString::kType ? target.m_Type : target.m_Name) = offset;
}

void TypeTree::IndexOwnStrings()
{
    const size_t size = m_StringBuffer.size();
    while (m_IndexedSize < size)
    {
        const char* text = m_StringBuffer.data() + m_IndexedSize;
        const void* end = std::memchr(text, '\0', size - m_IndexedSize);
        // A stored buffer may end inside a text: nothing equals it.
        if (end == nullptr)
            break;
        const size_t length = static_cast<size_t>(static_cast<const char*>(end) - text);
        m_StringIndex.emplace(std::string(text, length), static_cast<uint32_t>(m_IndexedSize));
        m_IndexedSize += length + 1;
    }
}

bool TypeTree::IsValidStringOffset(uint32_t offset) const
{
    if (offset & kTypeTreeCommonStringBit)
        return (offset & ~kTypeTreeCommonStringBit) < kCommonStringBufferSize;
    const size_t size = m_StringBuffer.size();
    return offset < size && std::memchr(m_StringBuffer.data() + offset, '\0', size - offset) != nullptr;
}

const char* TypeTree::GetString(uint32_t offset) const
{
    if (offset & kTypeTreeCommonStringBit)
    {
        const uint32_t common = offset & ~kTypeTreeCommonStringBit;
        return common < kCommonStringBufferSize ? TypeTreeCommonStrings + common : GetCommonEmptyString();
    }
    // Buffers built here and buffers the readers accept end every text they
    // name, so checking the bound is enough on this path.
    return offset < m_StringBuffer.size() ? m_StringBuffer.data() + offset : GetCommonEmptyString();
}

void TypeTree::Assign(const void* nodeRecords, uint32_t nodeCount, const char* strings, uint32_t stringSize)
{
    m_Nodes.clear();
    m_Nodes.resize_with_value(nodeCount, TypeTreeNode{});
    if (nodeCount != 0)
        std::memcpy(m_Nodes.data(), nodeRecords, sizeof(TypeTreeNode) * nodeCount);
    m_StringBuffer.assign(strings, strings + stringSize);
    m_ByteOffsets.clear();
    m_StringIndex.clear();
    m_IndexedSize = 0;
}

void TypeTree::SetByteOffset(uint32_t node, int32_t offset)
{
    if (node >= m_ByteOffsets.size())
        m_ByteOffsets.resize_with_value(node + 1, -1, kResizeDouble);
    m_ByteOffsets[node] = offset;
}

int32_t TypeTree::GetByteOffset(uint32_t node) const
{
    return node < m_ByteOffsets.size() ? m_ByteOffsets[node] : -1;
}

// ---- walking and comparing ----

bool TypeTreeNamesEqual(const char* a, const char* b)
{
    if (IsCommonStringPointer(a) && IsCommonStringPointer(b))
        return a == b;
    return std::strcmp(a, b) == 0;
}

TypeTreeIterator FindNodeByPath(TypeTreeIterator from, const char* path)
{
    TypeTreeIterator current = from;
    const char* component = path;
    while (!current.IsNull())
    {
        const char* dot = std::strchr(component, '.');
        const size_t length = dot != nullptr ? static_cast<size_t>(dot - component) : std::strlen(component);
        TypeTreeIterator child = current.FirstChild();
        while (!child.IsNull())
        {
            const char* name = child.GetName();
            if (std::strncmp(name, component, length) == 0 && name[length] == '\0')
                break;
            child = child.Next();
        }
        if (child.IsNull() || dot == nullptr)
            return child;
        current = child;
        component = dot + 1;
    }
    return {};
}

bool IsTypeTreeEqual(const TypeTree& a, const TypeTree& b)
{
    // In pre-order with every level at most one below its predecessor, equal
    // level sequences mean equal shapes: matching children pairwise in order
    // is then a node-by-node walk.
    if (a.NodeCount() != b.NodeCount())
        return false;
    for (uint32_t i = 0; i < a.NodeCount(); ++i)
    {
        const TypeTreeNode& x = a.GetNode(i);
        const TypeTreeNode& y = b.GetNode(i);
        if (x.m_Level != y.m_Level || !NodesMatch(a, x, b, y))
            return false;
    }
    return true;
}
