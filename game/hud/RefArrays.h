#pragma once

// Reading and making the reference arrays that prefabs fill (button rows,
// slot lists): a null array counts as empty.

#include "platform/brisol/Array.h"
#include "platform/brisol/ClassOf.h"

#include <cstdint>

namespace Game::RefArrays
{
template <typename T>
int32_t Length(const brisol::Ref<brisol::ArrayOf<brisol::Ref<T>>>& array)
{
    return array ? static_cast<int32_t>(array->GetLength()) : 0;
}

// Null past either end: a prefab whose row is shorter than the code's slots
// lacks those entries rather than breaking the row.
template <typename T>
brisol::Ref<T> At(const brisol::Ref<brisol::ArrayOf<brisol::Ref<T>>>& array, int32_t index)
{
    if (index < 0 || index >= Length(array))
        return nullptr;
    return brisol::Ref<T>::FromObject(array->GetObject(static_cast<size_t>(index)).Get());
}

template <typename T>
brisol::Ref<brisol::ArrayOf<brisol::Ref<T>>> Make(int32_t length)
{
    return brisol::NewArray(brisol::ClassOf<T>(), static_cast<size_t>(length));
}
} // namespace Game::RefArrays
