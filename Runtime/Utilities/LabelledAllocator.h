#pragma once

#include "Runtime/Allocator/Memory.h"

#include <cstddef>
#include <new>

// A standard-library allocator that puts a container's blocks under a memory
// label instead of `NewDelete`: std::map<K, V, std::less<K>,
// LabelledAllocator<std::pair<const K, V>>> nodes(LabelledAllocator<...>(kMemVertexData)).
// Containers with different labels never exchange blocks.
template <typename T>
class LabelledAllocator
{
public:
    using value_type = T;

    explicit LabelledAllocator(MemLabelId label) noexcept : m_Label(label) {}
    template <typename U>
    LabelledAllocator(const LabelledAllocator<U>& other) noexcept : m_Label(other.GetLabel())
    {
    }

    T* allocate(size_t count)
    {
        if (count > static_cast<size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        constexpr size_t kAlignment = alignof(T) > 16 ? alignof(T) : 16;
        void* block =
            AllocateWithLabel(count * sizeof(T), kAlignment, m_Label, kAllocateOptionNone, "", __LINE__);
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* block, size_t) noexcept { FreeWithLabelNoThrow(block, m_Label); }

    MemLabelId GetLabel() const noexcept { return m_Label; }

    template <typename U>
    bool operator==(const LabelledAllocator<U>& other) const noexcept
    {
        return m_Label == other.GetLabel();
    }

private:
    MemLabelId m_Label;
};
