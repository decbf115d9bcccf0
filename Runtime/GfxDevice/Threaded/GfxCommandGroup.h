/*
 * Packs and unpacks the members of one group in memory the caller has reserved. Writer and reader
 * both advance by each member's size rounded up to whole words, so the reader must take the same
 * types in the same order. With a null place or too little room they move no bytes but still
 * count.
 */
#pragma once

#include "Runtime/GfxDevice/Threaded/GfxCommandStreamLayout.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// Fills one reserved group member by member, each member taking whole words.
class GfxGroupWriter
{
public:
    GfxGroupWriter(void* place, size_t size) : m_Place(static_cast<uint8_t*>(place)), m_Size(size) {}

    template <typename T>
    GfxGroupWriter& Put(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const size_t bytes = gfx_command_stream::RoundToWords(sizeof(T));
        if (m_Place != nullptr && m_Used + bytes <= m_Size)
        {
            memcpy(m_Place + m_Used, &value, sizeof(T));
            // The padding is zeroed: a 1-byte member writes its byte and three zeros.
            memset(m_Place + m_Used + sizeof(T), 0, bytes - sizeof(T));
        }
        // Counting goes on past the end, so IsComplete is false for too many members as well as
        // for too few.
        m_Used += bytes;
        return *this;
    }
    GfxGroupWriter& PutRef(const void* object) { return Put(reinterpret_cast<uintptr_t>(object)); }
    // True when the members filled the group exactly.
    bool IsComplete() const { return m_Used == m_Size; }

private:
    uint8_t* m_Place;
    size_t m_Size;
    size_t m_Used = 0;
};

// Takes one group's members in the order GfxGroupWriter put them.
class GfxGroupReader
{
public:
    GfxGroupReader(const void* place, size_t size) : m_Place(static_cast<const uint8_t*>(place)), m_Size(size)
    {
    }

    template <typename T>
    T Take()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        // This initial value is what the caller gets when the group is missing or used up.
        T value{};
        const size_t bytes = gfx_command_stream::RoundToWords(sizeof(T));
        if (m_Place != nullptr && m_Used + bytes <= m_Size)
            memcpy(&value, m_Place + m_Used, sizeof(T));
        m_Used += bytes;
        return value;
    }
    template <typename T>
    T* TakeRef()
    {
        return reinterpret_cast<T*>(Take<uintptr_t>());
    }

private:
    const uint8_t* m_Place;
    size_t m_Size;
    size_t m_Used = 0;
};
