#pragma once

#include "Runtime/Animator/Halvane/Allocator.h"

#include <cstdint>
#include <new>

// One record, or one run of elements, constructed in a block of an allocator
// and destroyed back into it.
namespace halvane::memory
{
template <class T, class... Arguments>
T* ConstructRecord(Allocator& allocator, Arguments&&... arguments)
{
    void* block = allocator.Allocate(sizeof(T), alignof(T));
    return block != nullptr ? new (block) T(static_cast<Arguments&&>(arguments)...) : nullptr;
}

// Null does nothing.
template <class T>
void DestroyRecord(T* record, Allocator& allocator)
{
    if (record == nullptr)
        return;
    record->~T();
    allocator.Deallocate(record);
}

// `count` value-initialised elements; null for none, or when the allocator
// runs dry. Given back with Deallocate.
template <class T>
T* ConstructElements(Allocator& allocator, uint32_t count)
{
    if (count == 0)
        return nullptr;
    T* elements = static_cast<T*>(allocator.Allocate(sizeof(T) * count, alignof(T)));
    if (elements != nullptr)
        for (uint32_t i = 0; i < count; ++i)
            new (elements + i) T();
    return elements;
}
} // namespace halvane::memory
