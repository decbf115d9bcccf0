/*
 * Builds a 256-entry CRC table at compile time and folds a zero-terminated name through it byte by
 * byte.
 */
#include "Runtime/Animator/AnimatorNameHash.h"

#include <array>

namespace
{

constexpr uint32_t ReverseBits(uint32_t value, int width)
{
    uint32_t reversed = 0;
    for (int bit = 0; bit < width; ++bit)
        reversed |= ((value >> bit) & 1u) << (width - 1 - bit);
    return reversed;
}

// Each entry computed most significant bit first with the forward
// polynomial, index and result bit-reversed: the reflected table.
constexpr std::array<uint32_t, 256> BuildTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t index = 0; index < 256; ++index)
    {
        uint32_t crc = index << 24;
        for (int step = 0; step < 8; ++step)
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        // Index 1 ends its eight steps as 0x04C11DB7, so entry 128 holds the reversed 0xEDB88320.
        table[ReverseBits(index, 8)] = ReverseBits(crc, 32);
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = BuildTable();

} // namespace

uint32_t AnimatorStringToHash(const char* text)
{
    if (text == nullptr)
        return 0;
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(text); *byte != 0; ++byte)
        crc = kTable[(crc ^ *byte) & 0xFFu] ^ (crc >> 8);
    // The inversion undoes the all-ones start when no byte was folded in, which is how the empty
    // name comes out as 0.
    return ~crc;
}
