/*
 * Checks the conversion of bytes to hexadecimal text and back. Encoding is tried both with a
 * returned string and with a buffer of the caller; decoding is given a text, a byte count and an
 * output buffer, and returns how many bytes the text really supplied. Two of the decoding tests
 * fill the output with 0x55 beforehand, so a byte that is never written fails the comparison.
 */
#include "Runtime/Utilities/HexText.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

TEST(HexText, BytesBecomeLowerCaseDigitsHighNibbleFirst)
{
    const uint8_t bytes[] = {0x00, 0xff, 0x0a, 0xb1, 0x7f};
    EXPECT_EQ(BytesToHexString(bytes, 2), "00ff");
    EXPECT_EQ(BytesToHexString(bytes, 5), "00ff0ab17f");
    EXPECT_EQ(BytesToHexString(bytes, 0), "");

    // Three bytes need six characters, so the other six places must still hold '#' after the call.
    std::array<char, 12> buffer;
    buffer.fill('#');
    BytesToHexText(bytes + 2, 3, buffer.data());
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), "0ab17f######") << "no terminator is written";
}

TEST(HexText, HexStringToBytesReadsBothLetterCases)
{
    struct Case
    {
        const char* text;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"00ff", {0x00, 0xff}},
        {"DEADbeef", {0xde, 0xad, 0xbe, 0xef}},
        {"0aB1", {0x0a, 0xb1}},
        {"09AFaf", {0x09, 0xaf, 0xaf}},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes(c.expected.size(), 0x55);
        EXPECT_EQ(HexStringToBytes(c.text, bytes.size(), bytes.data()), c.expected.size()) << c.text;
        EXPECT_EQ(bytes, c.expected) << c.text;
    }
}

TEST(HexText, RoundTripsEveryByteValue)
{
    // The values 0 to 255 cover all pairs of digits, which makes 512 characters of text.
    std::array<uint8_t, 256> original;
    for (size_t i = 0; i < original.size(); ++i)
        original[i] = static_cast<uint8_t>(i);
    const std::string text = BytesToHexString(original.data(), original.size());

    std::array<uint8_t, 256> decoded{};
    EXPECT_EQ(HexStringToBytes(text, decoded.size(), decoded.data()), decoded.size());
    EXPECT_EQ(decoded, original);
}

TEST(HexText, HexStringToBytesStopsWhereAShortTextEnds)
{
    struct Case
    {
        const char* text;
        size_t decoded;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"", 0, {0, 0, 0, 0}},
        {"ab", 1, {0xab, 0, 0, 0}},
        {"abc", 1, {0xab, 0, 0, 0}}, // a lone last digit makes no byte
        {"a1b2c3d4e5", 4, {0xa1, 0xb2, 0xc3, 0xd4}},
    };
    for (const Case& c : cases)
    {
        // The text sits at the very end of a heap block of its own exact size,
        // so AddressSanitizer catches any read past it.
        const size_t length = std::strlen(c.text);
        // For the empty text this is an array of length zero; new still returns a non-null
        // pointer, so copying 0 bytes to it is valid.
        std::unique_ptr<char[]> exact(new char[length]);
        std::memcpy(exact.get(), c.text, length);

        // Output bytes that the text does not reach must turn from 0x55 to 0: "abc" returns 1 and
        // leaves 0xab, 0, 0, 0.
        std::vector<uint8_t> bytes(4, 0x55);
        EXPECT_EQ(HexStringToBytes(std::string_view(exact.get(), length), bytes.size(), bytes.data()),
                  c.decoded)
            << c.text;
        EXPECT_EQ(bytes, c.expected) << c.text;
    }
}

TEST(HexText, NonDigitsCountAsZero)
{
    uint8_t bytes[2] = {};
    // 'g' counts as 0 beside the digit 1, giving 0x01; the blank and 'z' together give 0x00.
    HexStringToBytes("g1 z", 2, bytes);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x00);
}
