#include "Runtime/Serialize/MemoryCacheWriter.h"

void MemoryCacheWriter::LockCacheBlock(int32_t index, uint8_t** begin, uint8_t** end)
{
    const size_t needed = (static_cast<size_t>(index) + 1) * kCacheSize;
    if (index < 0 || needed > dynamic_array<uint8_t>::kMaxCapacity)
    {
        *begin = *end = nullptr;
        return;
    }
    ++m_LockCount;
    if (m_Data.size() < needed)
        m_Data.resize_with_value(needed, 0, kResizeDouble);
    *begin = m_Data.data() + static_cast<size_t>(index) * kCacheSize;
    *end = *begin + kCacheSize;
}

void MemoryCacheWriter::UnlockCacheBlock(int32_t)
{
    --m_LockCount;
}

bool MemoryCacheWriter::CompleteWriting(size_t finalSize)
{
    if (finalSize > m_Data.size())
        return false;
    if (!m_Data.owns_data())
    {
        m_Data.resize_with_value(finalSize);
        return true;
    }
    dynamic_array<uint8_t> exact(m_Data.get_memory_label());
    exact.assign(m_Data.begin(), m_Data.begin() + finalSize);
    m_Data.swap(exact);
    return true;
}
