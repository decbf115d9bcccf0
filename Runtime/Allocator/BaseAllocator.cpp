/*
 * Numbers allocators at construction from one shared atomic counter, and supplies a default
 * TryDeallocate that frees only what Contains accepts.
 */
#include "Runtime/Allocator/BaseAllocator.h"

#include <atomic>

namespace
{
std::atomic<int32_t> g_LastAllocatorIdentifier{0};
}

BaseAllocator::BaseAllocator(const char* name)
    : m_Name(name),
      m_AllocatorIdentifier(g_LastAllocatorIdentifier.fetch_add(1, std::memory_order_relaxed) + 1)
{
}

bool BaseAllocator::TryDeallocate(void* pointer)
{
    if (!Contains(pointer))
        return false;
    Deallocate(pointer);
    return true;
}
