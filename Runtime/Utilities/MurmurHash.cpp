/*
 * Hashes a byte range by folding it word by word into a running state, then the leftover bytes,
 * then a final round of shifts and multiplications. Words are assembled from single bytes, so
 * neither host byte order nor alignment changes the result. The 64-bit hash puts the length into
 * its starting state, while the 32-bit one mixes it in as a last word.
 */
#include "Runtime/Utilities/MurmurHash.h"

namespace
{
uint64_t ReadLittleEndian64(const unsigned char* bytes)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

uint32_t ReadLittleEndian32(const unsigned char* bytes)
{
    // Each byte is widened before its shift; as a promoted signed int, a byte of 0x80 or more
    // would not fit after moving up by 24.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

constexpr uint32_t kMurmur2Multiplier = 0x5bd1e995u;
constexpr int kMurmur2Shift = 24;

void Murmur2Mix(uint32_t& hash, uint32_t word)
{
    word *= kMurmur2Multiplier;
    word ^= word >> kMurmur2Shift;
    word *= kMurmur2Multiplier;
    hash *= kMurmur2Multiplier;
    hash ^= word;
}
} // namespace

uint64_t MurmurHash64A(const void* data, size_t length, uint64_t seed)
{
    constexpr uint64_t kMultiplier = 0xc6a4a7935bd1e995ull;
    constexpr int kShift = 47;

    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uint64_t hash = seed ^ (static_cast<uint64_t>(length) * kMultiplier);

    const size_t wordCount = length / 8;
    for (size_t i = 0; i < wordCount; ++i, bytes += 8)
    {
        uint64_t word = ReadLittleEndian64(bytes);
        word *= kMultiplier;
        word ^= word >> kShift;
        word *= kMultiplier;
        hash ^= word;
        hash *= kMultiplier;
    }

    const size_t tailLength = length & 7;
    if (tailLength != 0)
    {
        // Byte i lands at bit 8 * i, so a tail of 01 02 03 XORs in 0x030201.
        for (size_t i = tailLength; i-- > 0;)
            hash ^= static_cast<uint64_t>(bytes[i]) << (8 * i);
        hash *= kMultiplier;
    }

    hash ^= hash >> kShift;
    hash *= kMultiplier;
    hash ^= hash >> kShift;
    return hash;
}

uint32_t MurmurHash2A(const void* data, size_t length, uint32_t seed)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uint32_t hash = seed;

    const size_t wordCount = length / 4;
    for (size_t i = 0; i < wordCount; ++i, bytes += 4)
        Murmur2Mix(hash, ReadLittleEndian32(bytes));

    uint32_t tail = 0;
    for (size_t i = length & 3; i-- > 0;)
        tail ^= static_cast<uint32_t>(bytes[i]) << (8 * i);
    // Runs even without leftover bytes, mixing a zero word; the 64-bit hash skips an empty tail
    // instead.
    Murmur2Mix(hash, tail);
    // The published definition mixes the length as a 32-bit word.
    Murmur2Mix(hash, static_cast<uint32_t>(length));

    hash ^= hash >> 13;
    hash *= kMurmur2Multiplier;
    hash ^= hash >> 15;
    return hash;
}
