/*
 * Computes a seeded 128-bit hash in one of two forms: inputs under 192 bytes go through HashShort
 * with four words of state, longer ones through HashLong with twelve. Both mix whole blocks first,
 * then add the zero-padded tail and length information, and scramble the state before its first
 * two words become the result. The rotation tables and the order of steps shape the output, so
 * changing either changes the keys produced.
 */
#include "Runtime/Utilities/Hash128.h"

#include <bit>
#include <cstring>

// LoadWord copies bytes in machine order, so a big-endian build would produce different keys.
static_assert(std::endian::native == std::endian::little, "the hash reads its input as little-endian words");

namespace
{
constexpr uint64_t kFill = 0xDEADBEEFDEADBEEFull;
constexpr size_t kStateWords = 12;
constexpr size_t kBlockBytes = kStateWords * 8;
// Inputs below this size go through the short form, which is much cheaper to
// set up for the many small fields of a chained key.
constexpr size_t kShortFormLimit = 2 * kBlockBytes;

uint64_t LoadWord(const unsigned char* bytes)
{
    // Copying with memcpy keeps the load valid at an unaligned address.
    uint64_t word;
    std::memcpy(&word, bytes, sizeof(word));
    return word;
}

void MixBlock(const unsigned char* block, uint64_t (&s)[kStateWords])
{
    static constexpr int kRotations[kStateWords] = {11, 32, 43, 31, 17, 28, 39, 57, 55, 54, 22, 46};
    for (size_t i = 0; i < kStateWords; ++i)
    {
        // For i = 0, word 0 takes input, word 2 is XORed with word 10, and word 11 is updated from
        // words 0 and 1.
        s[i] += LoadWord(block + i * 8);
        s[(i + 2) % kStateWords] ^= s[(i + 10) % kStateWords];
        s[(i + 11) % kStateWords] ^= s[i];
        s[i] = std::rotl(s[i], kRotations[i]);
        s[(i + 11) % kStateWords] += s[(i + 1) % kStateWords];
    }
}

void EndPartial(uint64_t (&h)[kStateWords])
{
    static constexpr int kRotations[kStateWords] = {44, 15, 34, 21, 38, 33, 10, 13, 38, 53, 42, 54};
    for (size_t i = 0; i < kStateWords; ++i)
    {
        h[(i + 11) % kStateWords] += h[(i + 1) % kStateWords];
        h[(i + 2) % kStateWords] ^= h[(i + 11) % kStateWords];
        h[(i + 1) % kStateWords] = std::rotl(h[(i + 1) % kStateWords], kRotations[i]);
    }
}

void ShortMix(uint64_t (&h)[4])
{
    static constexpr int kRotations[12] = {50, 52, 30, 41, 54, 48, 38, 37, 62, 34, 5, 36};
    for (size_t i = 0; i < 12; ++i)
    {
        // The rotated word moves on by one each step (2, 3, 0, 1, ...), so twelve steps rotate
        // each of the four words three times.
        uint64_t& rotated = h[(i + 2) % 4];
        rotated = std::rotl(rotated, kRotations[i]);
        rotated += h[(i + 3) % 4];
        h[i % 4] ^= rotated;
    }
}

void ShortEnd(uint64_t (&h)[4])
{
    static constexpr int kRotations[11] = {15, 52, 26, 51, 28, 9, 47, 54, 32, 25, 63};
    for (size_t i = 0; i < 11; ++i)
    {
        uint64_t& rotated = h[(i + 2) % 4];
        uint64_t& target = h[(i + 3) % 4];
        target ^= rotated;
        rotated = std::rotl(rotated, kRotations[i]);
        target += rotated;
    }
}

void HashShort(const unsigned char* data, size_t length, uint64_t& hash1, uint64_t& hash2)
{
    uint64_t h[4] = {hash1, hash2, kFill, kFill};
    size_t remainder = length % 32;

    if (length > 15)
    {
        const unsigned char* end = data + (length / 32) * 32;
        for (; data < end; data += 32)
        {
            // Half of the block goes in before the mix and half after it; the second half is
            // stirred by the next ShortMix or by ShortEnd.
            h[2] += LoadWord(data);
            h[3] += LoadWord(data + 8);
            ShortMix(h);
            h[0] += LoadWord(data + 16);
            h[1] += LoadWord(data + 24);
        }
        // This leaves a remainder of 0 to 15. For length 50, the loop takes 32 bytes, this step
        // 16, and the tail holds 2.
        if (remainder >= 16)
        {
            h[2] += LoadWord(data);
            h[3] += LoadWord(data + 8);
            ShortMix(h);
            data += 16;
            remainder -= 16;
        }
    }

    // The length, below 192 here, fits the top byte of h[3]. The tail has at most 15 bytes, so its
    // own top byte is zero.
    h[3] += static_cast<uint64_t>(length) << 56;
    if (remainder == 0)
    {
        // An empty tail adds a constant instead of reading data, so for length 0 the pointer is
        // never dereferenced.
        h[2] += kFill;
        h[3] += kFill;
    }
    else
    {
        unsigned char tail[16] = {};
        std::memcpy(tail, data, remainder);
        h[2] += LoadWord(tail);
        h[3] += LoadWord(tail + 8);
    }
    ShortEnd(h);
    hash1 = h[0];
    hash2 = h[1];
}

void HashLong(const unsigned char* data, size_t length, uint64_t& hash1, uint64_t& hash2)
{
    uint64_t h[kStateWords];
    for (size_t i = 0; i < kStateWords; i += 3)
    {
        h[i] = hash1;
        h[i + 1] = hash2;
        h[i + 2] = kFill;
    }

    const unsigned char* end = data + (length / kBlockBytes) * kBlockBytes;
    for (; data < end; data += kBlockBytes)
        MixBlock(data, h);

    // The last partial block is zero-padded and carries its own length in its
    // final byte, so inputs differing only in trailing zeros hash differently.
    const size_t remainder = length % kBlockBytes;
    unsigned char last[kBlockBytes] = {};
    std::memcpy(last, data, remainder);
    // The remainder is at most 95, so this byte is padding and overwriting it loses no input.
    last[kBlockBytes - 1] = static_cast<unsigned char>(remainder);

    for (size_t i = 0; i < kStateWords; ++i)
        h[i] += LoadWord(last + i * 8);
    EndPartial(h);
    EndPartial(h);
    EndPartial(h);
    hash1 = h[0];
    hash2 = h[1];
}
} // namespace

void ComputeHash128(const void* data, size_t length, uint64_t& hash1, uint64_t& hash2)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (length < kShortFormLimit)
        HashShort(bytes, length, hash1, hash2);
    else
        HashLong(bytes, length, hash1, hash2);
}
