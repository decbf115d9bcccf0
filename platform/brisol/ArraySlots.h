#pragma once

#include "platform/brisol/Array.h"

#include <cstring>

namespace brisol
{

// Typed element access to a script array whose element class is ClassOf<T>,
// without per-element type tests: the containers built on arrays know their
// element type statically, and so the element size, sizeof(T), which a value
// class records as its value size.
template <typename T>
struct ArraySlots
{
    static void* AddressOf(Array* array, size_t index) { return array->GetData() + index * sizeof(T); }

    static T Get(Array* array, size_t index)
    {
        if constexpr (IsRef<T>::value)
        {
            Object* element = reinterpret_cast<Object**>(array->GetData())[index];
            return T::FromObject(element);
        }
        else
            return *reinterpret_cast<T*>(AddressOf(array, index));
    }

    static void Set(Array* array, size_t index, const T& value)
    {
        if constexpr (IsRef<T>::value)
        {
            Object** slot = reinterpret_cast<Object**>(array->GetData()) + index;
            Object* added = value.GetObject();
            if (added != nullptr)
                added->Retain();
            Object* previous = *slot;
            *slot = added;
            if (previous != nullptr)
                previous->Release();
        }
        else
            std::memcpy(AddressOf(array, index), &value, sizeof(T));
    }

    // Moves `count` elements from `from` to `to` within or between arrays;
    // references move without being counted again.
    static void Move(Array* source, size_t from, Array* destination, size_t to, size_t count)
    {
        std::memmove(destination->GetElementAddress(to), source->GetElementAddress(from),
                     count * source->GetElementSize());
    }

    static void Clear(Array* array, size_t from, size_t count)
    {
        if constexpr (IsRef<T>::value)
        {
            for (size_t index = from; index < from + count; ++index)
                Set(array, index, T());
        }
        else
            std::memset(AddressOf(array, from), 0, count * sizeof(T));
    }
};

} // namespace brisol
