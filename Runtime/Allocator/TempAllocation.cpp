#include "Runtime/Allocator/TempAllocation.h"

#include "Runtime/Allocator/Memory.h"

#include <cstdint>

TempAllocation::TempAllocation(size_t bytes)
{
    constexpr size_t kSlack = kAlignment - 1;
    if (bytes < kHeapThreshold - kSlack)
    {
        m_Data = m_Inline;
        return;
    }
    if (bytes > SIZE_MAX - kSlack)
        return;
    m_HeapBlock =
        AllocateWithLabel(bytes + kSlack, kAlignment, kMemTempAlloc, kAllocateOptionNone, "", __LINE__);
    const uintptr_t start = reinterpret_cast<uintptr_t>(m_HeapBlock);
    if (m_HeapBlock != nullptr)
        m_Data = reinterpret_cast<void*>((start + kSlack) & ~uintptr_t(kSlack));
}

TempAllocation::~TempAllocation()
{
    if (m_HeapBlock != nullptr)
        FreeWithLabel(m_HeapBlock, kMemTempAlloc);
}
