#include "Runtime/Shaders/SheetValueBlocks.h"

SheetValueBlocks::Block& SheetValueBlocks::Make(uint64_t drawer, uint64_t values, uint64_t otherValues,
                                                size_t size)
{
    Block* block = nullptr;
    for (Block& kept : m_Blocks)
        if (kept.drawer == drawer)
            block = &kept;
    if (block == nullptr && m_Blocks.size() < kMaxBlocks)
    {
        m_Blocks.emplace_back();
        block = &m_Blocks.back();
        block->bytes = dynamic_array<uint8_t>(m_Label);
    }
    else if (block == nullptr)
    {
        block = &m_Blocks[m_NextReplaced];
        m_NextReplaced = (m_NextReplaced + 1) % kMaxBlocks;
    }
    block->drawer = drawer;
    block->values = values;
    block->otherValues = otherValues;
    block->bytes.resize_with_value(size);
    return *block;
}
