/*
 * Grows a list of separately allocated blocks on demand: locking block n allocates all blocks up
 * to n, completion trims the list to the final length, and the destructor frees what remains.
 */
#include "Runtime/Serialize/BlockMemoryCacheWriter.h"

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemLabelId label) : m_Label(label), m_Blocks(label)
{
    m_Blocks.reserve(256);
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    Resize(0);
}

void BlockMemoryCacheWriter::Resize(size_t count)
{
    while (m_Blocks.size() > count)
    {
        FreeWithLabel(m_Blocks.back(), m_Label);
        m_Blocks.pop_back();
    }
    while (m_Blocks.size() < count)
        m_Blocks.push_back(static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(m_Label, kCacheSize, 16)));
}

void BlockMemoryCacheWriter::LockCacheBlock(int32_t index, uint8_t** begin, uint8_t** end)
{
    if (index < 0)
    {
        *begin = *end = nullptr;
        return;
    }
    ++m_LockCount;
    if (m_Blocks.size() < static_cast<size_t>(index) + 1)
        Resize(static_cast<size_t>(index) + 1);
    *begin = m_Blocks[index];
    *end = *begin != nullptr ? *begin + kCacheSize : nullptr;
}

void BlockMemoryCacheWriter::UnlockCacheBlock(int32_t)
{
    --m_LockCount;
}

bool BlockMemoryCacheWriter::CompleteWriting(size_t finalSize)
{
    m_Length = finalSize;
    // Keeps at least one block: 0 bytes leave 1, 300 leave 2, and exactly 256 also leave 2.
    Resize((finalSize >> 8) + 1);
    return true;
}
