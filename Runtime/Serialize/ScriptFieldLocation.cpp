#include "Runtime/Serialize/ScriptFieldLocation.h"

#include "Runtime/Serialize/TransferFlags.h"

#include <cstring>

bool FindScriptField(const TypeTree& tree, ScriptFieldLocation& location)
{
    uint64_t offset = 0;
    TypeTreeIterator child = tree.Root().FirstChild();
    for (; !child.IsNull(); child = child.Next())
    {
        const TypeTreeNode& node = child.GetNode();
        if (node.m_ByteSize < 0)
            return false;
        if (std::strcmp(child.GetName(), "m_Script") == 0)
            break;
        offset += static_cast<uint32_t>(node.m_ByteSize);
        if ((node.m_MetaFlag & kMetaAlignBytes) != 0)
            offset = (offset + 3) & ~uint64_t(3);
    }
    if (child.IsNull())
        return false;

    // The reference's own tree gives the widths of its two halves.
    const TypeTreeIterator fileID = child.FirstChild();
    const TypeTreeIterator pathID = fileID.IsNull() ? fileID : fileID.Next();
    if (pathID.IsNull() || fileID.GetNode().m_ByteSize != 4 ||
        (pathID.GetNode().m_ByteSize != 4 && pathID.GetNode().m_ByteSize != 8))
        return false;
    location.offset = offset;
    location.pathIDSize = static_cast<uint32_t>(pathID.GetNode().m_ByteSize);
    return true;
}
