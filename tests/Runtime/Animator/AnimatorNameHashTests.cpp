/*
 * Pins AnimatorStringToHash to known CRC-32 values, so that hashes stored elsewhere keep matching;
 * null and empty names both give 0.
 */
#include "Runtime/Animator/AnimatorNameHash.h"

#include <gtest/gtest.h>

namespace
{
TEST(AnimatorNameHashTest, NamesHashToTheirCrc32AndTheEmptyNameToZero)
{
    struct Case
    {
        const char* name;
        uint32_t hash;
    };
    const Case cases[] = {
        {nullptr, 0u},
        {"", 0u},
        {"123456789", 0xCBF43926u}, // the CRC-32 check value
        {"Base Layer.Run", 0xCEA82859u},
        {"\xC3\xA9", 0x0E048D3Eu}, // a letter beyond ASCII, over its UTF-8 bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnimatorStringToHash(c.name), c.hash) << (c.name != nullptr ? c.name : "null");
}

TEST(AnimatorNameHashTest, HashingStopsAtTheFirstZeroByte)
{
    // The literal goes on past its embedded zero, yet only "Run" counts, as for any C string.
    EXPECT_EQ(AnimatorStringToHash("Run\0Walk"), AnimatorStringToHash("Run"));
}
} // namespace
