/*
 * Constructs objects in blocks allocated under kMemAudio and destroys them again, so whatever
 * NewAudioObject returns has to be released with DeleteAudioObject.
 */
#pragma once

// The audio layer's objects live under the memory label "Audio".

#include "Runtime/Allocator/Memory.h"

#include <new>
#include <type_traits>
#include <utility>

template <class T, class... Arguments>
T* NewAudioObject(Arguments&&... arguments)
{
    void* block = NewWithLabel(sizeof(T), kMemAudio, alignof(T) > 16 ? alignof(T) : 16, "", __LINE__);
    return new (block) T(std::forward<Arguments>(arguments)...);
}

template <class T>
void DeleteAudioObject(T* object)
{
    if (object == nullptr)
        return;
    // A base pointer may not point at the block's start. The cast finds the most derived object
    // and must run before the destructor.
    void* block;
    if constexpr (std::is_polymorphic_v<T>)
        block = dynamic_cast<void*>(object);
    else
        block = object;
    object->~T();
    FreeWithLabel(block, kMemAudio);
}
