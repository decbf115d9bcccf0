/*
 * Formats one type tree node as a line of text; only the numbers go through the fixed buffer, so
 * it does not limit name or type.
 */
#include "TypeTreeLine.h"

#include <cstdio>

std::string TypeTreeLine(const TypeTree& tree, uint32_t index)
{
    const TypeTreeIterator node(&tree, index);
    const TypeTreeNode& record = node.GetNode();
    char details[96];
    std::snprintf(details, sizeof(details), " size %d version %d flags 0x%x%s", record.m_ByteSize,
                  record.m_Version, record.m_MetaFlag, record.m_IsArray != 0 ? " array" : "");
    return std::string(2u * record.m_Level, ' ') + node.GetName() + " (" + node.GetType() + ")" + details;
}
