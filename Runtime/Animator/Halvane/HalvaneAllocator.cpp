/*
 * Forwards requests to the engine's labelled allocation functions, freeing each block under the
 * same stored label used to allocate it.
 */
#include "Runtime/Animator/Halvane/HalvaneAllocator.h"

#include "Runtime/Allocator/Memory.h"

namespace halvane::memory
{
void* HalvaneAllocator::Allocate(size_t size, size_t alignment)
{
    return AllocateWithLabel(size, alignment, m_Label, kAllocateOptionNone, "", 404);
}

void HalvaneAllocator::Deallocate(void* pointer)
{
    if (pointer != nullptr)
        FreeWithLabel(pointer, m_Label);
}
} // namespace halvane::memory
