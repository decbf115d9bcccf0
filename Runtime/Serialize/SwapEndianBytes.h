/*
 * Reverses a value through an unsigned integer of equal size; copying with memcpy lets floats and
 * enums pass without aliasing problems.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Reverses the bytes of a fixed-size value in place; 1-byte values stay.
template <class T>
void SwapEndianBytes(T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    if constexpr (sizeof(T) == 2)
    {
        uint16_t bits;
        std::memcpy(&bits, &value, 2);
        // The shift works on a promoted int, so the cast drops the excess: 0x1234 gives 0x123412,
        // then 0x3412.
        bits = static_cast<uint16_t>((bits >> 8) | (bits << 8));
        std::memcpy(&value, &bits, 2);
    }
    else if constexpr (sizeof(T) == 4)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        bits = __builtin_bswap32(bits);
        std::memcpy(&value, &bits, 4);
    }
    else if constexpr (sizeof(T) == 8)
    {
        uint64_t bits;
        std::memcpy(&bits, &value, 8);
        bits = __builtin_bswap64(bits);
        std::memcpy(&value, &bits, 8);
    }
    else
    {
        static_assert(sizeof(T) == 1, "only 1-, 2-, 4- and 8-byte values are swapped");
    }
}
