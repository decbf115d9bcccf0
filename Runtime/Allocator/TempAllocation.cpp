#include "Runtime/Allocator/TempAllocation.h"

#include "Runtime/Allocator/AllocatorPoisoning.h"
#include "Runtime/Allocator/Memory.h"

#include <cstdint>

TempAllocation::TempAllocation(size_t bytes)
{
    constexpr size_t kSlack = kAlignment - 1;
    if (bytes < kHeapThreshold - kSlack)
    {
        m_Data = m_Inline;
        // The rest of the inline buffer is poisoned until the scope ends.
        AllocatorPoisoning::PoisonSlackAfter(m_Inline, bytes, m_Inline + sizeof(m_Inline));
        return;
    }
    if (bytes > SIZE_MAX - kSlack)
        return;
    m_HeapBlock =
        AllocateWithLabel(bytes + kSlack, kAlignment, kMemTempAlloc, kAllocateOptionNone, "", __LINE__);
    const uintptr_t start = reinterpret_cast<uintptr_t>(m_HeapBlock);
    if (m_HeapBlock != nullptr)
    {
        m_Data = reinterpret_cast<void*>((start + kSlack) & ~uintptr_t(kSlack));
        AllocatorPoisoning::PoisonSlackAfter(m_Data, bytes, static_cast<char*>(m_HeapBlock) + bytes + kSlack);
    }
}

TempAllocation::~TempAllocation()
{
    // The frame is reused by later calls, which must find it readable.
    if (m_HeapBlock == nullptr)
        AllocatorPoisoning::Unpoison(m_Inline, sizeof(m_Inline));
    else
        FreeWithLabel(m_HeapBlock, kMemTempAlloc);
}
