#pragma once

#include "Runtime/Allocator/Memory.h"

#include <new>
#include <utility>

// Constructs a T in a block allocated under `label`; null when the allocation fails.
template <class T, class... Arguments>
T* NewObjectWithLabel(MemLabelId label, Arguments&&... arguments)
{
    void* memory = NewWithLabel(sizeof(T), label, alignof(T), "", __LINE__);
    if (memory == nullptr)
        return nullptr;
    return new (memory) T(std::forward<Arguments>(arguments)...);
}

// Destroys an object made by NewObjectWithLabel with the same label; null is ignored.
template <class T>
void DeleteObjectWithLabel(T* object, MemLabelId label)
{
    if (object == nullptr)
        return;
    object->~T();
    FreeWithLabel(object, label);
}
