#include "Runtime/Serialize/MemoryCacherReadBlocks.h"

#include <algorithm>

void MemoryCacherReadBlocks::LockCacheBlock(int32_t index, uint8_t** begin, uint8_t** end)
{
    const size_t start = static_cast<size_t>(index) * m_BlockSize;
    if (index < 0 || start >= m_Length)
    {
        *begin = *end = nullptr;
        return;
    }
    *begin = m_Blocks[index];
    *end = *begin + std::min(m_BlockSize, m_Length - start);
}
