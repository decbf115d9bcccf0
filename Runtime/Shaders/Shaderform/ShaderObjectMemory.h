#pragma once

#include "Runtime/Allocator/Memory.h"

#include <new>
#include <utility>

// The runtime shader's objects live under the "Shader" label.
namespace Shaderform
{
template <typename T, typename... Arguments>
T* NewShaderObject(Arguments&&... arguments)
{
    void* memory = NewWithLabel(sizeof(T), kMemShader, alignof(T), "", __LINE__);
    return new (memory) T(std::forward<Arguments>(arguments)...);
}

template <typename T>
void DeleteShaderObject(T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    FreeWithLabel(object, kMemShader);
}
} // namespace Shaderform
