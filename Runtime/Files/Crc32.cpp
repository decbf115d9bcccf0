/*
 * Computes the checksum one byte at a time from a table built at compile time.
 */
#include "Runtime/Files/Crc32.h"

#include <array>

namespace
{
constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t value = i;
        // Each step shifts out one bit and folds in the polynomial when that bit was 1. Entry 128
        // reaches 1 after seven shifts, so the eighth makes it 0xEDB88320.
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) != 0 ? 0xEDB88320u ^ (value >> 1) : value >> 1;
        table[i] = value;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();
} // namespace

uint32_t Crc32Begin()
{
    return 0xFFFFFFFFu;
}

uint32_t Crc32Update(uint32_t state, const void* data, size_t length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < length; ++i)
        state = kCrcTable[(state ^ bytes[i]) & 0xFF] ^ (state >> 8);
    return state;
}

uint32_t Crc32Finish(uint32_t state)
{
    // With no data the result is 0, the inverse of the starting value.
    return ~state;
}
