#include "Runtime/Allocator/IphoneNewLabelAllocator.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

void* IphoneNewLabelAllocator::Track(void* pointer)
{
    if (pointer != nullptr && !m_Owned.Insert(pointer))
    {
        free(pointer);
        return nullptr;
    }
    return pointer;
}

void* IphoneNewLabelAllocator::Allocate(size_t size, size_t alignment)
{
    // malloc already aligns to 16 on this platform.
    void* pointer = nullptr;
    if (alignment <= alignof(max_align_t))
        pointer = malloc(size);
    else if (posix_memalign(&pointer, alignment, size) != 0)
        pointer = nullptr;
    return Track(pointer);
}

// Moves into a fresh tracked block rather than calling realloc: the new
// address is known to the ownership table before the old one is forgotten, and
// a failure leaves the old block as it was.
void* IphoneNewLabelAllocator::Reallocate(void* pointer, size_t size, size_t alignment)
{
    void* fresh = Allocate(size, alignment);
    if (fresh == nullptr || pointer == nullptr)
        return fresh;
    const size_t oldSize = malloc_usable_size(pointer);
    memcpy(fresh, pointer, oldSize < size ? oldSize : size);
    Deallocate(pointer);
    return fresh;
}

void IphoneNewLabelAllocator::Deallocate(void* pointer)
{
    TryDeallocate(pointer);
}

bool IphoneNewLabelAllocator::TryDeallocate(void* pointer)
{
    if (pointer == nullptr || !m_Owned.TestAndRemove(pointer))
        return false;
    free(pointer);
    return true;
}

bool IphoneNewLabelAllocator::Contains(const void* pointer) const
{
    return pointer != nullptr && m_Owned.Contains(pointer);
}

size_t IphoneNewLabelAllocator::BlockSize(const void* pointer) const
{
    return Contains(pointer) ? malloc_usable_size(const_cast<void*>(pointer)) : 0;
}
