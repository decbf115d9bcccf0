#include "Runtime/Serialize/TypeTreeFormat.h"

#include "Runtime/Logging/LogAssert.h"

#include <cstring>

namespace
{
constexpr size_t kBlobHeaderSize = 8;

uint16_t Swap16(uint16_t value)
{
    return __builtin_bswap16(value);
}

uint32_t Swap32(uint32_t value)
{
    return __builtin_bswap32(value);
}

void SwapNode(TypeTreeNode& node)
{
    node.m_Version = static_cast<int16_t>(Swap16(static_cast<uint16_t>(node.m_Version)));
    node.m_Type = Swap32(node.m_Type);
    node.m_Name = Swap32(node.m_Name);
    node.m_ByteSize = static_cast<int32_t>(Swap32(static_cast<uint32_t>(node.m_ByteSize)));
    node.m_Index = static_cast<int32_t>(Swap32(static_cast<uint32_t>(node.m_Index)));
    node.m_MetaFlag = Swap32(node.m_MetaFlag);
}

bool FailInvalidHeader()
{
    ReportLogMessage(kInvalidTypeTreeHeaderMessage, 0, "", 0, kLogModeError);
    return false;
}

// Levels describe a pre-order tree below one root, and every name offset names
// a terminated text.
bool IsWellFormed(const TypeTree& tree)
{
    const uint32_t count = tree.NodeCount();
    if (count == 0 || tree.GetNode(0).m_Level != 0)
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        const TypeTreeNode& node = tree.GetNode(i);
        if (i > 0 && (node.m_Level == 0 || node.m_Level > tree.GetNode(i - 1).m_Level + 1))
            return false;
        if (!tree.IsValidStringOffset(node.m_Type) || !tree.IsValidStringOffset(node.m_Name))
            return false;
    }
    return true;
}

// ---- legacy reader ----

class LegacyNodeReader
{
public:
    LegacyNodeReader(TypeTree& tree, const uint8_t*& cursor, const uint8_t* end, int32_t fileVersion,
                     bool swap)
        : m_Tree(tree), m_Cursor(cursor), m_End(end), m_FileVersion(fileVersion), m_Swap(swap)
    {
    }

    bool ReadNode(uint32_t node, uint32_t depth)
    {
        const char* type = ReadText();
        const char* name = type != nullptr ? ReadText() : nullptr;
        if (name == nullptr)
            return FailInvalidHeader();
        m_Tree.SetNodeString(node, TypeTreeString::kType, NormalizeLegacyTypeName(type));
        m_Tree.SetNodeString(node, TypeTreeString::kName, name);

        uint32_t childCount = 0;
        if (!ReadNumbers(m_Tree.GetNode(node), childCount))
            return FailInvalidHeader();
        if (childCount > kMaxLegacyTypeTreeChildren || depth >= kMaxLegacyTypeTreeDepth)
            return FailInvalidHeader();

        for (uint32_t i = 0; i < childCount; ++i)
        {
            const uint32_t child = m_Tree.AddChildNode(TypeTreeIterator(&m_Tree, node)).GetIndex();
            if (!ReadNode(child, depth + 1))
                return false;
        }
        return true;
    }

private:
    // A zero-terminated text that ends before the end of the data, or null.
    const char* ReadText()
    {
        if (m_Cursor == m_End)
            return nullptr;
        const void* terminator = std::memchr(m_Cursor, '\0', static_cast<size_t>(m_End - m_Cursor));
        if (terminator == nullptr)
            return nullptr;
        const char* text = reinterpret_cast<const char*>(m_Cursor);
        m_Cursor = static_cast<const uint8_t*>(terminator) + 1;
        return text;
    }

    bool ReadWord(uint32_t& value)
    {
        if (m_End - m_Cursor < 4)
            return false;
        std::memcpy(&value, m_Cursor, 4);
        if (m_Swap)
            value = Swap32(value);
        m_Cursor += 4;
        return true;
    }

    bool ReadNumbers(TypeTreeNode& node, uint32_t& childCount)
    {
        uint32_t byteSize = 0, skipped = 0, index = static_cast<uint32_t>(-1), isArray = 0, version = 0,
                 metaFlag = 0;
        bool ok;
        if (m_FileVersion == 3)
        {
            ok = ReadWord(byteSize) && ReadWord(isArray) && ReadWord(version) && ReadWord(childCount);
        }
        else if (m_FileVersion == 2)
        {
            ok = ReadWord(byteSize) && ReadWord(skipped) && ReadWord(index) && ReadWord(isArray) &&
                 ReadWord(version) && ReadWord(metaFlag) && ReadWord(childCount);
        }
        else
        {
            ok = ReadWord(byteSize) && ReadWord(index) && ReadWord(isArray) && ReadWord(version) &&
                 ReadWord(metaFlag) && ReadWord(childCount);
        }
        node.m_ByteSize = static_cast<int32_t>(byteSize);
        node.m_Index = static_cast<int32_t>(index);
        node.m_IsArray = static_cast<uint8_t>(isArray);
        node.m_Version = static_cast<int16_t>(version);
        node.m_MetaFlag = metaFlag;
        return ok;
    }

    TypeTree& m_Tree;
    const uint8_t*& m_Cursor;
    const uint8_t* m_End;
    int32_t m_FileVersion;
    bool m_Swap;
};

bool ReadLegacy(TypeTree& tree, const uint8_t*& cursor, const uint8_t* end, int32_t fileVersion, bool swap)
{
    tree.Reset();
    return LegacyNodeReader(tree, cursor, end, fileVersion, swap).ReadNode(0, 0);
}

// ---- writers ----

class TypeTreeWriter
{
public:
    TypeTreeWriter(const TypeTree& tree, dynamic_array<uint8_t>& output, int32_t fileVersion, bool swap)
        : m_Tree(tree), m_Output(output), m_FileVersion(fileVersion), m_Swap(swap)
    {
    }

    void WriteBlob()
    {
        const uint32_t count = m_Tree.NodeCount();
        const dynamic_array<char>& strings = m_Tree.StringBuffer();
        WriteWord(count);
        WriteWord(static_cast<uint32_t>(strings.size()));
        for (uint32_t i = 0; i < count; ++i)
        {
            TypeTreeNode node = m_Tree.GetNode(i);
            if (m_Swap)
                SwapNode(node);
            WriteBytes(&node, sizeof(node));
        }
        WriteBytes(strings.data(), strings.size());
    }

    void WriteLegacyNode(TypeTreeIterator node)
    {
        WriteText(node.GetType());
        WriteText(node.GetName());
        const TypeTreeNode& record = node.GetNode();
        const uint32_t byteSize = static_cast<uint32_t>(record.m_ByteSize);
        const uint32_t index = static_cast<uint32_t>(record.m_Index);
        const uint32_t version = static_cast<uint16_t>(record.m_Version);
        WriteWord(byteSize);
        if (m_FileVersion == 2)
            WriteWord(0);
        if (m_FileVersion != 3)
            WriteWord(index);
        WriteWord(record.m_IsArray);
        WriteWord(version);
        if (m_FileVersion != 3)
            WriteWord(record.m_MetaFlag);

        uint32_t childCount = 0;
        for (TypeTreeIterator child = node.FirstChild(); !child.IsNull(); child = child.Next())
            ++childCount;
        WriteWord(childCount);
        for (TypeTreeIterator child = node.FirstChild(); !child.IsNull(); child = child.Next())
            WriteLegacyNode(child);
    }

private:
    void WriteBytes(const void* source, size_t size)
    {
        const size_t at = m_Output.size();
        m_Output.resize_with_value(at + size, 0, kResizeDouble);
        if (size != 0)
            std::memcpy(m_Output.data() + at, source, size);
    }

    void WriteWord(uint32_t value)
    {
        if (m_Swap)
            value = Swap32(value);
        WriteBytes(&value, 4);
    }

    void WriteText(const char* text) { WriteBytes(text, std::strlen(text) + 1); }

    const TypeTree& m_Tree;
    dynamic_array<uint8_t>& m_Output;
    int32_t m_FileVersion;
    bool m_Swap;
};
} // namespace

bool IsTypeTreeBlobFileVersion(int32_t fileVersion)
{
    return fileVersion == 10 || fileVersion >= 12;
}

const char* NormalizeLegacyTypeName(const char* typeName)
{
    if (std::strcmp(typeName, "SInt32") == 0)
        return "int";
    if (std::strcmp(typeName, "UInt32") == 0)
        return "unsigned int";
    return typeName;
}

bool ReadTypeTree(TypeTree& tree, const uint8_t*& cursor, const uint8_t* end, int32_t fileVersion, bool swap)
{
    if (IsTypeTreeBlobFileVersion(fileVersion))
        return ReadTypeTreeBlob(tree, cursor, end, swap);
    return swap ? ReadTypeTreeNodeRecursiveSwapped(tree, cursor, end, fileVersion)
                : ReadTypeTreeNodeRecursive(tree, cursor, end, fileVersion);
}

bool ReadTypeTreeBlob(TypeTree& tree, const uint8_t*& cursor, const uint8_t* end, bool swap)
{
    const size_t available = static_cast<size_t>(end - cursor);
    if (available < kBlobHeaderSize)
        return false;
    uint32_t nodeCount, stringSize;
    std::memcpy(&nodeCount, cursor, 4);
    std::memcpy(&stringSize, cursor + 4, 4);
    if (swap)
    {
        nodeCount = Swap32(nodeCount);
        stringSize = Swap32(stringSize);
    }
    const uint64_t total = kBlobHeaderSize + uint64_t{sizeof(TypeTreeNode)} * nodeCount + stringSize;
    if (total > available)
        return false;

    const uint8_t* nodeBytes = cursor + kBlobHeaderSize;
    const char* strings = reinterpret_cast<const char*>(nodeBytes + sizeof(TypeTreeNode) * nodeCount);
    tree.Assign(nodeBytes, nodeCount, strings, stringSize);
    if (swap)
    {
        for (uint32_t i = 0; i < nodeCount; ++i)
            SwapNode(tree.GetNode(i));
    }
    cursor += total;
    return IsWellFormed(tree) || FailInvalidHeader();
}

bool ReadTypeTreeNodeRecursive(TypeTree& tree, const uint8_t*& cursor, const uint8_t* end,
                               int32_t fileVersion)
{
    return ReadLegacy(tree, cursor, end, fileVersion, false);
}

bool ReadTypeTreeNodeRecursiveSwapped(TypeTree& tree, const uint8_t*& cursor, const uint8_t* end,
                                      int32_t fileVersion)
{
    return ReadLegacy(tree, cursor, end, fileVersion, true);
}

void WriteTypeTree(const TypeTree& tree, dynamic_array<uint8_t>& output, int32_t fileVersion, bool swap)
{
    TypeTreeWriter writer(tree, output, fileVersion, swap);
    if (IsTypeTreeBlobFileVersion(fileVersion))
        writer.WriteBlob();
    else
        writer.WriteLegacyNode(tree.Root());
}
