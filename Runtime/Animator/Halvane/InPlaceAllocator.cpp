#include "Runtime/Animator/Halvane/InPlaceAllocator.h"

namespace halvane::memory
{
void* InPlaceAllocator::Allocate(size_t size, size_t alignment)
{
    const size_t gap = (0 - reinterpret_cast<uintptr_t>(m_Cursor)) & (alignment - 1);
    // Measured as room left rather than as end addresses, which a huge size
    // would wrap past the buffer.
    const size_t room = m_Capacity - size_t(m_Cursor - m_Base);
    if (gap > room || size > room - gap)
        return nullptr;
    uint8_t* result = m_Cursor + gap;
    m_Cursor = result + size;
    return result;
}
} // namespace halvane::memory
