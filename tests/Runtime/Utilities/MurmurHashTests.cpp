#include "Runtime/Utilities/MurmurHash.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
using HashToBytes = std::function<void(const void* data, size_t length, uint32_t seed, uint8_t* out)>;

// The verification value published with the reference test suite of these
// hashes: hash the keys {}, {0}, {0,1}, ... {0..254} with seed 256 - length,
// store each result little-endian one after another, hash that buffer with
// seed 0 and read the first four bytes of the result as a little-endian word.
// Every length from 0 to 255 and every tail length takes part, so a fault in
// the word loop, the tail or the final mix changes the value.
uint32_t VerificationValue(const HashToBytes& hash, size_t hashBytes)
{
    std::array<uint8_t, 256> key{};
    std::vector<uint8_t> hashes(hashBytes * 256);
    for (size_t length = 0; length < 256; ++length)
    {
        key[length] = static_cast<uint8_t>(length);
        hash(key.data(), length, static_cast<uint32_t>(256 - length), &hashes[length * hashBytes]);
    }
    std::vector<uint8_t> final(hashBytes);
    hash(hashes.data(), hashes.size(), 0, final.data());
    return uint32_t(final[0]) | uint32_t(final[1]) << 8 | uint32_t(final[2]) << 16 | uint32_t(final[3]) << 24;
}

void StoreLittleEndian(uint64_t value, size_t byteCount, uint8_t* out)
{
    for (size_t i = 0; i < byteCount; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}
} // namespace

TEST(MurmurHash, MatchPublishedVerificationValues)
{
    const uint32_t hash64A =
        VerificationValue([](const void* data, size_t length, uint32_t seed, uint8_t* out)
                          { StoreLittleEndian(MurmurHash64A(data, length, seed), 8, out); },
                          8);
    EXPECT_EQ(hash64A, 0x1F0D3804u);

    const uint32_t hash2A =
        VerificationValue([](const void* data, size_t length, uint32_t seed, uint8_t* out)
                          { StoreLittleEndian(MurmurHash2A(data, length, seed), 4, out); },
                          4);
    EXPECT_EQ(hash2A, 0x7FBD4396u);
}

TEST(MurmurHash, UseAllSixtyFourBitsOfTheSeed)
{
    // The verification seeds all fit in 32 bits; callers pass seeds with a
    // non-zero high word.
    const char text[] = "seeded";
    const uint64_t lowOnly = 0x186726FEull;
    const uint64_t withHighWord = 0xDEADBEEF00000000ull | lowOnly;
    EXPECT_NE(MurmurHash64A(text, 6, lowOnly), MurmurHash64A(text, 6, withHighWord));
    // With no data the seed passes only through the final mix, which is a
    // bijection: distinct seeds keep distinct hashes.
    EXPECT_NE(MurmurHash64A(nullptr, 0, lowOnly), MurmurHash64A(nullptr, 0, withHighWord));
}

TEST(MurmurHash, DoNotDependOnTheAlignmentOfTheData)
{
    const char text[] = "The quick brown fox jumps over the lazy dog";
    const size_t length = sizeof(text) - 1;
    alignas(16) std::array<char, 80> buffer{};
    std::memcpy(buffer.data(), text, length);
    const uint64_t aligned64 = MurmurHash64A(buffer.data(), length, 7);
    const uint32_t aligned32 = MurmurHash2A(buffer.data(), length, 7);

    for (size_t offset = 1; offset < 8; ++offset)
    {
        buffer.fill(0);
        std::memcpy(buffer.data() + offset, text, length);
        EXPECT_EQ(MurmurHash64A(buffer.data() + offset, length, 7), aligned64) << "offset " << offset;
        EXPECT_EQ(MurmurHash2A(buffer.data() + offset, length, 7), aligned32) << "offset " << offset;
    }
}
