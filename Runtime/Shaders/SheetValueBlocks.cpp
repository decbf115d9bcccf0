/*
 * Picks the block a drawer's values go into: its own if it has one, else the unused first block,
 * else a new slot, and once four exist, slots 0 to 3 replaced in turn.
 */
#include "Runtime/Shaders/SheetValueBlocks.h"

SheetValueBlocks::Block& SheetValueBlocks::Make(uint64_t drawer, uint64_t values, uint64_t otherValues,
                                                size_t size)
{
    Block* block = const_cast<Block*>(Find(drawer));
    if (block == nullptr && m_First.drawer == 0)
        block = &m_First;
    else if (block == nullptr && m_Others.size() + 1 < kMaxBlocks)
    {
        m_Others.emplace_back();
        block = &m_Others.back();
        block->bytes = dynamic_array<uint8_t>(m_Others.get_memory_label());
    }
    else if (block == nullptr)
    {
        block = &Slot(m_NextReplaced);
        m_NextReplaced = (m_NextReplaced + 1) % kMaxBlocks;
    }
    block->drawer = drawer;
    block->values = values;
    block->otherValues = otherValues;
    // Resizing may move the bytes, so earlier readerValues pointers must be refilled.
    block->bytes.resize_with_value(size);
    return *block;
}
