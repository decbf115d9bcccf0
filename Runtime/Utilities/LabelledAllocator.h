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
    // The older allocator interface, which some containers (the dense hash
    // maps) still read.
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    template <typename U>
    struct rebind
    {
        using other = LabelledAllocator<U>;
    };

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
    size_t max_size() const noexcept { return static_cast<size_t>(-1) / sizeof(T); }

    MemLabelId GetLabel() const noexcept { return m_Label; }

    template <typename U>
    bool operator==(const LabelledAllocator<U>& other) const noexcept
    {
        return m_Label == other.GetLabel();
    }

private:
    MemLabelId m_Label;
};
