#include "Runtime/Serialize/MemoryCacheReader.h"

#include <algorithm>
#include <cstring>

void MemoryCacheReader::DirectRead(void* destination, size_t position, size_t size)
{
    if (position > m_Data.size() || size > m_Data.size() - position)
    {
        // Reported and zero-filled past the end as every source does.
        CacheReaderBase::DirectRead(destination, position, size);
        return;
    }
    if (size != 0)
        std::memcpy(destination, m_Data.data() + position, size);
}

void MemoryCacheReader::LockCacheBlock(int32_t index, uint8_t** begin, uint8_t** end)
{
    ++m_LockCount;
    const size_t start = static_cast<size_t>(index) * kCacheSize;
    if (index < 0 || start >= m_Data.size())
    {
        *begin = *end = nullptr;
        return;
    }
    // Readers never write through the block; the interface is shared with writers.
    uint8_t* data = const_cast<uint8_t*>(m_Data.data());
    *begin = data + start;
    *end = *begin + std::min(m_Data.size() - start, kCacheSize);
}

void MemoryCacheReader::UnlockCacheBlock(int32_t)
{
    --m_LockCount;
}
