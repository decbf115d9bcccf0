#pragma once

#include "Runtime/Allocator/Memory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

// How resize_with_value picks the new capacity when it must grow.
enum DynamicArrayResizePolicy : int
{
    kResizeExact = 0,  // exactly the requested count
    kResizeDouble = 1, // twice the capacity when that is enough, else the requested count
};

// The engine's growable array: contiguous elements in one block allocated under
// the array's own memory label. An array may also wrap memory it does not own
// (a caller's stack or static buffer): it never frees or reallocates that block,
// and its first growth copies the elements into a block of its own.
//
// Growth: appending doubles the capacity (1 when empty); reserve, assign and
// resize_with_value(kResizeExact) allocate exactly what they are asked for.
template <typename T>
class dynamic_array
{
public:
    using value_type = T;
    using size_type = size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reference = T&;
    using const_reference = const T&;

    // Capacities are 31-bit: the top bit of the capacity word marks borrowed memory.
    static constexpr size_t kMaxCapacity = 0x7FFFFFFF;

    explicit dynamic_array(MemLabelId label = kMemDynamicArray) noexcept : m_Label(label) {}

    dynamic_array(const dynamic_array& other) : m_Label(other.m_Label)
    {
        reserve(other.size());
        std::uninitialized_copy(other.begin(), other.end(), m_Data);
        m_Size = other.m_Size;
    }

    dynamic_array(dynamic_array&& other) noexcept
        : m_Data(other.m_Data), m_Label(other.m_Label), m_Size(other.m_Size), m_Capacity(other.m_Capacity)
    {
        other.m_Data = nullptr;
        other.m_Size = 0;
        other.m_Capacity = 0;
    }

    ~dynamic_array() { Clear(); }

    // Copies keep this array's label.
    dynamic_array& operator=(const dynamic_array& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }

    dynamic_array& operator=(dynamic_array&& other) noexcept
    {
        if (this != &other)
        {
            Clear();
            m_Data = other.m_Data;
            m_Label = other.m_Label;
            m_Size = other.m_Size;
            m_Capacity = other.m_Capacity;
            other.m_Data = nullptr;
            other.m_Size = 0;
            other.m_Capacity = 0;
        }
        return *this;
    }

    T* data() noexcept { return m_Data; }
    const T* data() const noexcept { return m_Data; }
    size_t size() const noexcept { return m_Size; }
    size_t capacity() const noexcept { return m_Capacity & kCapacityMask; }
    bool empty() const noexcept { return m_Size == 0; }
    bool owns_data() const noexcept { return (m_Capacity & kBorrowedBit) == 0; }
    MemLabelId get_memory_label() const noexcept { return m_Label; }

    T& operator[](size_t index) noexcept { return m_Data[index]; }
    const T& operator[](size_t index) const noexcept { return m_Data[index]; }
    T& front() noexcept { return m_Data[0]; }
    const T& front() const noexcept { return m_Data[0]; }
    T& back() noexcept { return m_Data[m_Size - 1]; }
    const T& back() const noexcept { return m_Data[m_Size - 1]; }
    iterator begin() noexcept { return m_Data; }
    iterator end() noexcept { return m_Data + m_Size; }
    const_iterator begin() const noexcept { return m_Data; }
    const_iterator end() const noexcept { return m_Data + m_Size; }

    // Destroys the elements and frees an owned block; afterwards the array owns
    // nothing, so the next append allocates afresh.
    void Clear() noexcept
    {
        std::destroy(begin(), end());
        if (owns_data() && m_Data != nullptr)
            FreeWithLabelNoThrow(m_Data, m_Label);
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    // Destroys the elements and keeps the block.
    void clear() noexcept
    {
        std::destroy(begin(), end());
        m_Size = 0;
    }

    // Makes room for at least `count` elements, exactly `count` when it grows.
    // A borrowed block is copied into an owned one and left untouched.
    void reserve(size_t count)
    {
        if (count <= capacity())
            return;
        if (count > kMaxCapacity)
            throw std::length_error("dynamic_array capacity beyond 2^31 - 1 elements");
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            if (owns_data() && m_Data != nullptr)
            {
                m_Data = static_cast<T*>(ReallocateWithLabel(m_Data, count * sizeof(T), kAlignment, m_Label,
                                                             kAllocateOptionNone, "", 0));
                m_Capacity = static_cast<uint32_t>(count);
                return;
            }
        }
        T* block = static_cast<T*>(
            AllocateWithLabel(count * sizeof(T), kAlignment, m_Label, kAllocateOptionNone, "", 0));
        if (block != nullptr)
        {
            if (owns_data())
            {
                std::uninitialized_move(begin(), end(), block);
                std::destroy(begin(), end());
                if (m_Data != nullptr)
                    FreeWithLabelNoThrow(m_Data, m_Label);
            }
            else
            {
                // The caller keeps its elements.
                std::uninitialized_copy(begin(), end(), block);
            }
        }
        m_Data = block;
        m_Capacity = static_cast<uint32_t>(count);
    }

    // Adds one element, left uninitialised, and returns its address.
    T* AppendSlot() requires std::is_trivially_default_constructible_v<T>
    {
        GrowForOneMore();
        return m_Data + m_Size++;
    }

    // The arguments may refer to elements of this array.
    template <typename... Args>
    T& emplace_back(Args&&... arguments)
    {
        if (m_Size < capacity())
            return *::new (static_cast<void*>(m_Data + m_Size++)) T(std::forward<Args>(arguments)...);
        T element(std::forward<Args>(arguments)...); // built before the block moves
        GrowForOneMore();
        return *::new (static_cast<void*>(m_Data + m_Size++)) T(std::move(element));
    }

    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }

    void pop_back() noexcept
    {
        --m_Size;
        std::destroy_at(m_Data + m_Size);
    }

    // Replaces the contents with a copy of [first, last), reserving exactly the
    // element count.
    template <typename InputIterator>
    void assign(InputIterator first, InputIterator last)
    {
        const size_t count = static_cast<size_t>(std::distance(first, last));
        clear();
        reserve(count);
        std::uninitialized_copy(first, last, m_Data);
        m_Size = static_cast<uint32_t>(count);
    }

    // Grows to `count` copies of `value` past the current elements, or cuts.
    void resize_with_value(size_t count, const T& value, DynamicArrayResizePolicy policy = kResizeExact)
    {
        if (count <= m_Size)
        {
            std::destroy(begin() + count, end());
            m_Size = static_cast<uint32_t>(count);
            return;
        }
        if (count > capacity())
        {
            const T copy(value); // `value` may live in the block that is about to move
            const size_t doubled = 2 * capacity();
            reserve(policy == kResizeDouble && count < doubled ? std::min(doubled, kMaxCapacity) : count);
            std::uninitialized_fill(end(), m_Data + count, copy);
        }
        else
        {
            std::uninitialized_fill(end(), m_Data + count, value);
        }
        m_Size = static_cast<uint32_t>(count);
    }

    void resize_with_value(size_t count) { resize_with_value(count, T()); }

    // Removes the elements in [first, last), keeping the order of the rest.
    iterator erase(iterator first, iterator last)
    {
        iterator newEnd = std::move(last, end(), first);
        std::destroy(newEnd, end());
        m_Size = static_cast<uint32_t>(newEnd - m_Data);
        return first;
    }

    iterator erase(iterator position) { return erase(position, position + 1); }

    // Wraps `count` elements the caller owns; the array never frees them. Any
    // owned block is freed first.
    void assign_external(T* elements, size_t count)
    {
        if (count > kMaxCapacity)
            throw std::length_error("dynamic_array capacity beyond 2^31 - 1 elements");
        Clear();
        m_Data = elements;
        m_Size = static_cast<uint32_t>(count);
        m_Capacity = static_cast<uint32_t>(count) | kBorrowedBit;
    }

    void swap(dynamic_array& other) noexcept
    {
        std::swap(m_Data, other.m_Data);
        std::swap(m_Label, other.m_Label);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
    }

private:
    static constexpr uint32_t kBorrowedBit = 0x80000000u;
    static constexpr uint32_t kCapacityMask = 0x7FFFFFFFu;
    static constexpr size_t kAlignment = alignof(T) > 4 ? alignof(T) : 4;

    void GrowForOneMore()
    {
        const size_t current = capacity();
        if (m_Size < current)
            return;
        if (current == kMaxCapacity)
            throw std::length_error("dynamic_array capacity beyond 2^31 - 1 elements");
        reserve(current == 0 ? 1 : std::min(2 * current, kMaxCapacity));
    }

    T* m_Data = nullptr;
    MemLabelId m_Label;
    uint32_t m_Size = 0;
    uint32_t m_Capacity = 0;
};
