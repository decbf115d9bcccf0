#pragma once

#include "Runtime/Animation/Clips/BlobArrays.h"
#include "Runtime/Animator/Halvane/Allocator.h"

#include <cstdint>
#include <new>

// The one block behind each array of a run-time record: taken from the
// record's allocator with every element at `fill`, and given back to it.
namespace halvane::memory
{
// Leaves the array empty when its block could not be had; false then.
template <class T>
bool FillOffsetArray(OffsetArray<T>& array, Allocator& allocator, uint32_t count, const T& fill,
                     size_t alignment = alignof(T))
{
    T* elements = count != 0 ? static_cast<T*>(allocator.Allocate(sizeof(T) * count, alignment)) : nullptr;
    if (elements != nullptr)
        for (uint32_t i = 0; i < count; ++i)
            new (elements + i) T(fill);
    array.m_Data.Set(elements);
    array.m_Count = elements != nullptr ? count : 0;
    return count == 0 || elements != nullptr;
}

template <class T>
void FreeOffsetArray(OffsetArray<T>& array, Allocator& allocator)
{
    allocator.Deallocate(array.data());
    array.m_Data.Set(nullptr);
    array.m_Count = 0;
}
} // namespace halvane::memory
