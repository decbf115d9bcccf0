/*
 * Checks how version text is packed into a 32-bit number. From the top, two hex digits hold the
 * major version, one each the minor version, the patch and the release type, and the last three
 * the build. Decimal digits are stored unchanged as hex digits, so packed values can be compared
 * as plain integers.
 */
#include "Runtime/Utilities/VersionNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
struct VersionCase
{
    const char* text;
    uint32_t expected;
};
} // namespace

TEST(VersionNumber, PacksOneDecimalDigitPerNibble)
{
    // "5.3.5p2" splits into 05, 3, 5, A for 'p' and 002, giving 0x0535A002. The type digit is 2
    // for 'd', 4 for 'a', 6 for 'b', 8 for 'f' or 'r' and 0 for an unknown letter; with no letter
    // it is 8. Empty text gives plain 0, without that 8.
    const VersionCase cases[] = {
        {"5.3.5p2", 0x0535A002},   {"19.4.0f1", 0x19408001},   {"10.1.2b3", 0x10126003},
        {"5.3.5d1", 0x05352001},   {"5.3.5a7", 0x05354007},    {"5.3.5", 0x05358000},
        {"5.3.5r1", 0x05358001},   {"5.3.5F1", 0x05358001},    {"5.3.5P2", 0x0535A002},
        {"5.3.5c1", 0x05350001},   {"5.3.5e1", 0x05350001},    {"5.3.5x1", 0x05350001},
        {"5.3.5f123", 0x05358123}, {"5.3.5f1234", 0x05358123}, // a fourth build digit is ignored
        {"5.3.5f", 0x05358000},    {"5.3.5f1x", 0x05358001},   {"", 0},
    };
    for (const VersionCase& c : cases)
        EXPECT_EQ(ParseVersionNumber(c.text), c.expected) << c.text;
}

TEST(VersionNumber, MissingPartsGiveAReleaseOfZeroes)
{
    // Parsing ends at the first part that does not fit: in "5.3d1" the patch is missing, so the
    // 'd' is not read as a type and the result is 0x05308000.
    const VersionCase cases[] = {
        {"5", 0x05008000},    {"17", 0x17008000},    {"5.", 0x05008000},    {"5.3", 0x05308000},
        {"5.3.", 0x05308000}, {"5.3d1", 0x05308000}, {"5-3.5", 0x05008000},
    };
    for (const VersionCase& c : cases)
        EXPECT_EQ(ParseVersionNumber(c.text), c.expected) << c.text;
}

TEST(VersionNumber, PackedVersionsCompareInReleaseOrder)
{
    const char* const ascending[] = {"4.9.9p9", "5.0.0d1", "5.0.0a1", "5.0.0b1", "5.0.0b2",
                                     "5.0.0f1", "5.0.0p1", "5.0.1f1", "5.1.0f1", "10.0.0f1"};
    for (size_t i = 1; i < std::size(ascending); ++i)
        EXPECT_LT(ParseVersionNumber(ascending[i - 1]), ParseVersionNumber(ascending[i]))
            << ascending[i - 1] << " < " << ascending[i];
}

TEST(VersionNumber, NeverReadsPastTheEndOfTheText)
{
    // Each prefix of a version sits at the end of a block of its own exact size
    // (terminator included), so AddressSanitizer catches a read past it.
    const char full[] = "19.4.0f123";
    // sizeof counts the terminator, so the lengths run from 0 to the full 10 characters.
    for (size_t length = 0; length < sizeof(full); ++length)
    {
        std::unique_ptr<char[]> exact(new char[length + 1]);
        std::memcpy(exact.get(), full, length);
        exact[length] = '\0';
        // The result is ignored here; only the memory reads matter.
        ParseVersionNumber(exact.get());
    }
    EXPECT_EQ(ParseVersionNumber(full), 0x19408123u);
}
