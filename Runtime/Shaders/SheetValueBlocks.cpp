#include "Runtime/Shaders/SheetValueBlocks.h"

SheetValueBlocks::Block& SheetValueBlocks::Make(uint64_t drawer, uint64_t values, uint64_t otherValues,
                                                size_t size)
{
    Block* block = nullptr;
    for (size_t slot = 0; slot < 1 + m_Others.size(); ++slot)
        if (Slot(slot).drawer == drawer)
            block = &Slot(slot);
    if (block == nullptr && m_First.drawer == 0)
        block = &m_First;
    else if (block == nullptr && m_Others.size() + 1 < kMaxBlocks)
    {
        m_Others.emplace_back();
        block = &m_Others.back();
        block->bytes = dynamic_array<uint8_t>(m_Label);
    }
    else if (block == nullptr)
    {
        block = &Slot(m_NextReplaced);
        m_NextReplaced = (m_NextReplaced + 1) % kMaxBlocks;
    }
    block->drawer = drawer;
    block->values = values;
    block->otherValues = otherValues;
    block->bytes.resize_with_value(size);
    return *block;
}
