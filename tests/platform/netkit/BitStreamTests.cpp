/*
 * Checks how the bit stream packs values, that they survive a round trip at unaligned offsets, and
 * that reads past the end are refused; then the same for the string codec that writes into it.
 * Writes append while reads move an offset of their own, so one object serves both sides of a
 * round trip. A read that cannot be met in full must return false and leave both the output and
 * the offset as they were.
 */
#include "platform/netkit/BitStream.h"
#include "platform/netkit/StringCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using netkit::BitStream;

namespace
{
// Includes a last byte that is only partly used: 12 bits give two bytes.
std::vector<uint8_t> Bytes(const BitStream& stream)
{
    return {stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed()};
}
} // namespace

TEST(NetkitBitStream, ValuesArePackedHighBitFirstWithNoGapBetweenThem)
{
    BitStream stream;
    stream.WriteBit(true);
    stream.WriteBits(0xFF, 8);
    // The bits so far are 1, 11111111 and 101, together 1111 1111 1101. The second byte is filled
    // up with zeros, which gives 0xFF, 0xD0.
    stream.WriteBits(0x5, 3);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 12u);
    EXPECT_EQ(Bytes(stream), (std::vector<uint8_t>{0xFF, 0xD0}));

    BitStream aligned;
    // The highest byte comes first, whatever the byte order of the machine.
    aligned.WriteBits(1, 32);
    EXPECT_EQ(Bytes(aligned), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x01}));
}

TEST(NetkitBitStream, EveryWidthRoundTripsAtEveryBitOffset)
{
    struct Case
    {
        uint64_t value;
        unsigned bits;
    };
    const Case cases[] = {{0, 1},       {1, 1},           {0x3FF, 10},      {0x2A5, 10},
                          {0xFFFF, 16}, {0x1FFFFFFF, 29}, {0xDEADBEEF, 32}, {0x0123456789ABCDEFull, 64}};
    for (unsigned offset = 0; offset < 8; ++offset)
    {
        BitStream stream;
        // At offset 0 this writes nothing, so a width of zero has to be accepted here and in
        // IgnoreBits below.
        stream.WriteBits(0, offset);
        for (const Case& c : cases)
            stream.WriteBits(c.value, c.bits);
        // The widths above add up to 163 bits, so this block starts 3 bits past a byte boundary at
        // offset 0 and exactly on one at offset 5 (168 bits). Both ways of copying whole bytes are
        // met.
        const uint8_t block[3] = {0x81, 0x7E, 0x00};
        stream.WriteBytes(block, sizeof(block));

        EXPECT_TRUE(stream.IgnoreBits(offset));
        for (const Case& c : cases)
        {
            uint64_t read = 0;
            ASSERT_TRUE(stream.ReadBits(read, c.bits));
            EXPECT_EQ(read, c.value) << "offset " << offset << ", " << c.bits << " bits";
        }
        uint8_t readBlock[3] = {};
        ASSERT_TRUE(stream.ReadBytes(readBlock, sizeof(readBlock)));
        EXPECT_EQ(std::vector<uint8_t>(readBlock, readBlock + 3), std::vector<uint8_t>(block, block + 3));
        EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
    }
}

TEST(NetkitBitStream, AReadTooLongTakesNothing)
{
    const uint8_t bytes[2] = {0xAB, 0xCD};
    BitStream stream(bytes, sizeof(bytes));
    bool bit = false;
    ASSERT_TRUE(stream.ReadBit(bit));
    EXPECT_TRUE(bit);

    uint64_t value = 7;
    // One bit is gone, so 15 of the 16 are left and this read is one too long.
    EXPECT_FALSE(stream.ReadBits(value, 16));
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(stream.GetReadOffset(), 1u);

    uint8_t block[2] = {};
    EXPECT_FALSE(stream.ReadBytes(block, 2));
    // Eight times this length does not fit in size_t, so the refusal must not depend on the plain
    // product.
    EXPECT_FALSE(stream.ReadBytes(block, std::numeric_limits<size_t>::max()));
    EXPECT_FALSE(stream.IgnoreBits(16));
    EXPECT_EQ(stream.GetReadOffset(), 1u);

    // 0xABCD without its highest bit is 0x2BCD; the refused reads have cost nothing.
    ASSERT_TRUE(stream.ReadBits(value, 15));
    EXPECT_EQ(value, 0x2BCDu);
    EXPECT_FALSE(stream.ReadBit(bit));
}

TEST(NetkitStringCodec, TextsRoundTripAndTheLimitHoldsOnBothSides)
{
    const std::string texts[] = {"", "a", "OnPlayerConnected", std::string(4096, 'x')};
    BitStream stream;
    stream.WriteBit(true); // every text starts off a byte boundary
    for (const std::string& text : texts)
        netkit::EncodeString(text, stream);
    // Longer than the encoder takes: the text is cut to 4096 characters on writing, not refused.
    netkit::EncodeString(std::string(5000, 'y'), stream);

    ASSERT_TRUE(stream.IgnoreBits(1));
    for (const std::string& text : texts)
    {
        // Starts filled so that decoding the empty text has to replace it, not append to it.
        std::string read = "stale";
        ASSERT_TRUE(netkit::DecodeString(read, stream));
        EXPECT_EQ(read, text);
    }
    std::string cut;
    ASSERT_TRUE(netkit::DecodeString(cut, stream));
    EXPECT_EQ(cut, std::string(4096, 'y'));

    BitStream small;
    netkit::EncodeString("hello", small);
    std::string tooLong = "kept";
    EXPECT_FALSE(netkit::DecodeString(tooLong, small, 4));
    EXPECT_EQ(tooLong, "kept");
    // The count had to be read to refuse the text, so the offset must have been put back in front
    // of it.
    EXPECT_EQ(small.GetReadOffset(), 0u);
}

TEST(NetkitStringCodec, ACountPastTheBytesPresentTakesNothing)
{
    // A count of 65535 followed by three bytes.
    const uint8_t bytes[] = {0xFF, 0xFF, 'a', 'b', 'c'};
    BitStream stream(bytes, sizeof(bytes));
    std::string text = "kept";
    // The limit of 65535 admits this count, so it is the comparison with the three bytes present
    // that has to refuse it.
    EXPECT_FALSE(netkit::DecodeString(text, stream, 65535));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(stream.GetReadOffset(), 0u);

    // The same with an ordinary count: four characters claimed, three there.
    const uint8_t shortCount[] = {0x00, 0x04, 'a', 'b', 'c'};
    BitStream truncated(shortCount, sizeof(shortCount));
    EXPECT_FALSE(netkit::DecodeString(text, truncated));
    EXPECT_EQ(truncated.GetReadOffset(), 0u);
}
