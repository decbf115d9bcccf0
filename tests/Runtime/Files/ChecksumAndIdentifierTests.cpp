/*
 * Pins the exact output of the checksum, string hash and identifier text functions with tables of
 * known values. The functions are independent of each other; what the cases chiefly guard is byte
 * and nibble order, where a change would still give plausible text.
 */
#include "Runtime/Files/Crc32.h"
#include "Runtime/Files/Guid.h"
#include "Runtime/Files/StringHash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
TEST(Crc32, MatchesTheStandardChecksumInAnySplit)
{
    const struct
    {
        std::string data;
        uint32_t crc;
    } cases[] = {
        {"", 0x00000000u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Crc32Finish(Crc32Update(Crc32Begin(), c.data.data(), c.data.size())), c.crc) << c.data;
        // Tries each cut from 0 to the full length, so an update with no bytes must leave the
        // state unchanged and the running state must carry over between calls.
        for (size_t split = 0; split <= c.data.size(); ++split)
        {
            uint32_t state = Crc32Update(Crc32Begin(), c.data.data(), split);
            state = Crc32Update(state, c.data.data() + split, c.data.size() - split);
            EXPECT_EQ(Crc32Finish(state), c.crc) << c.data << " split at " << split;
        }
    }
}

TEST(StringHash, KnownValues)
{
    const struct
    {
        const char* text;
        uint32_t hash;
    } cases[] = {
        {"", 0x5902879Eu},
        {"abc", 0x02062503u},
        {"Horizontal", 0xF9FFCCC3u},
        // Bytes above 0x7F are sign-extended before they are mixed in.
        {"\xE9t\xE9", 0xC77CCB3Du},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeStringHash32(c.text), c.hash) << c.text;
}

TEST(GuidText, WordsAreWrittenLeastSignificantNibbleFirst)
{
    // Bytes 78 56 34 12 come out as 87 65 43 21: bytes keep their order while the two digits of
    // each are swapped. Array elements not listed are zero.
    const struct
    {
        uint8_t bytes[16];
        const char* text;
    } cases[] = {
        {{0x78, 0x56, 0x34, 0x12}, "87654321000000000000000000000000"},
        {{0, 0, 0, 0, 0xEF, 0xCD, 0xAB, 0x09, 0, 0, 0, 0, 0x01, 0, 0, 0xF0},
         "00000000fedcba90000000001000000f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GUIDToString(c.bytes), c.text);
}

TEST(GuidText, FreshIdentifiersDifferAndAreVersion4)
{
    uint8_t first[16];
    uint8_t second[16];
    GenerateGUID(first);
    GenerateGUID(second);
    EXPECT_NE(std::memcmp(first, second, 16), 0);
    // The version is the high half of byte 6, and the top two bits of byte 8 are binary 10, so
    // that byte lies between 0x80 and 0xBF.
    EXPECT_EQ(first[6] >> 4, 4);
    EXPECT_EQ(first[8] >> 6, 2);
}

TEST(HashText, TwoDigitsPerByteInMemoryOrder)
{
    Hash128 zero;
    EXPECT_EQ(Hash128ToString(zero), std::string(32, '0'));

    Hash128 hash;
    const uint8_t bytes[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                               0xF0, 0x0F, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
    std::memcpy(&hash, bytes, 16);
    EXPECT_EQ(Hash128ToString(hash), "0123456789abcdeff00f102030405060");
    // The same 16 bytes as little-endian words: 01 23 45 67 in memory is 0x67452301, so both
    // functions must give the same text.
    EXPECT_EQ(Hash128ToStringFromWords(0x67452301u, 0xEFCDAB89u, 0x20100FF0u, 0x60504030u),
              "0123456789abcdeff00f102030405060");
}
} // namespace
