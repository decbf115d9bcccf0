#pragma once

#include <cstdint>

// A position-independent pointer: the distance in bytes from the pointer's own
// address to its target, 0 for null. A structure graph made of these can be
// copied anywhere with one memcpy and used in place. The distance is 64 bits
// wide: the blocks of one graph may come from allocations far apart.
template <class T>
class OffsetPtr
{
public:
    OffsetPtr() = default;
    OffsetPtr(const OffsetPtr&) = delete;
    OffsetPtr& operator=(const OffsetPtr&) = delete;

    bool IsNull() const { return m_Offset == 0; }
    T* Get()
    {
        return m_Offset != 0 ? reinterpret_cast<T*>(reinterpret_cast<char*>(this) + m_Offset) : nullptr;
    }
    const T* Get() const
    {
        return m_Offset != 0 ? reinterpret_cast<const T*>(reinterpret_cast<const char*>(this) + m_Offset)
                             : nullptr;
    }
    T* operator->() { return Get(); }
    T& operator[](uint32_t index) { return Get()[index]; }
    const T& operator[](uint32_t index) const { return Get()[index]; }

    // Points at `target` (null for none), which may lie in another block of
    // the same graph.
    void Set(T* target)
    {
        m_Offset = target != nullptr
                       ? static_cast<int64_t>(reinterpret_cast<char*>(target) - reinterpret_cast<char*>(this))
                       : 0;
    }

private:
    int64_t m_Offset = 0;
};
