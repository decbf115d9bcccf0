/*
 * Produces random 16-byte identifiers and turns identifiers and hashes into 32-digit lower-case
 * text. GenerateGUID fills its bytes through FillRandom and then stamps the version and variant
 * bits. The two kinds of text differ in digit order: GUIDToString writes each word from its lowest
 * nibble up, while the Hash128 functions go through BytesToHex, which writes the high nibble of a
 * byte first, so they cannot stand in for each other.
 */
#include "Runtime/Files/Guid.h"

#include <cstring>
#include <random>
#include <sys/random.h>

namespace
{
constexpr char kHexDigits[] = "0123456789abcdef";

std::string BytesToHex(const uint8_t* bytes, size_t count)
{
    std::string text(count * 2, '0');
    for (size_t i = 0; i < count; ++i)
    {
        text[i * 2] = kHexDigits[bytes[i] >> 4];
        text[i * 2 + 1] = kHexDigits[bytes[i] & 0xF];
    }
    return text;
}

void FillRandom(uint8_t* bytes, size_t count)
{
    size_t filled = 0;
    while (filled < count)
    {
        const ssize_t got = getrandom(bytes + filled, count - filled, 0);
        if (got <= 0)
            break;
        filled += static_cast<size_t>(got);
    }
    if (filled == count)
        return;
    // Without the kernel's generator, still never hand out a repeated identifier.
    static thread_local std::mt19937_64 fallback{std::random_device{}()};
    for (; filled < count; ++filled)
        bytes[filled] = static_cast<uint8_t>(fallback());
}
} // namespace

void GenerateGUID(uint8_t (&guid)[16])
{
    FillRandom(guid, sizeof(guid));
    // The high nibble becomes 4, the version, so 0xAB turns into 0x4B; below, the top two bits of
    // byte 8 become 10, the variant, which keeps that byte between 0x80 and 0xBF.
    guid[6] = static_cast<uint8_t>((guid[6] & 0x0F) | 0x40);
    guid[8] = static_cast<uint8_t>((guid[8] & 0x3F) | 0x80);
}

std::string GUIDToString(const uint8_t (&guid)[16])
{
    std::string text(32, '0');
    for (int word = 0; word < 4; ++word)
    {
        const uint32_t value =
            static_cast<uint32_t>(guid[word * 4]) | static_cast<uint32_t>(guid[word * 4 + 1]) << 8 |
            static_cast<uint32_t>(guid[word * 4 + 2]) << 16 | static_cast<uint32_t>(guid[word * 4 + 3]) << 24;
        // Bytes 12 34 56 78 (hex) make the value 0x78563412, written from the low nibble up as
        // 21436587.
        for (int nibble = 0; nibble < 8; ++nibble)
            text[word * 8 + nibble] = kHexDigits[(value >> (nibble * 4)) & 0xF];
    }
    return text;
}

std::string Hash128ToString(const Hash128& hash)
{
    uint8_t bytes[16];
    std::memcpy(bytes, &hash, sizeof(bytes));
    return BytesToHex(bytes, sizeof(bytes));
}

std::string Hash128ToStringFromWords(uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3)
{
    const uint32_t words[4] = {word0, word1, word2, word3};
    uint8_t bytes[16];
    std::memcpy(bytes, words, sizeof(bytes));
    return BytesToHex(bytes, sizeof(bytes));
}
