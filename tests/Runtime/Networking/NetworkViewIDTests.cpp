/*
 * Tests the bit encoding of view identifiers and their text form. The encoder picks the shortest
 * form that holds the value, and the decoder must take exactly the bits of that form, or nothing
 * if too few are there.
 */
#include "Runtime/Networking/NetworkViewID.h"

#include <gtest/gtest.h>

using netkit::BitStream;

TEST(NetworkViewIDEncoding, TheFirstFormThatFitsIsWrittenAndReadsBackEqual)
{
    struct Case
    {
        NetworkViewID id;
        size_t bits; // 0: cannot be encoded
    };
    // The 16-bit form has 14 bits for the value: 4 for the level prefix and 10 for the scene ID,
    // or all 14 for an allocated ID. The 32-bit form has 29, split 15 and 14. Each part must fit
    // its own field, so Scene(0, 20000) can't be encoded although its prefix is 0.
    const Case cases[] = {
        {NetworkViewID::Scene(15, 1023), 16},     {NetworkViewID::Scene(0, 1024), 32},
        {NetworkViewID::Scene(16, 5), 32},        {NetworkViewID::Scene(32767, 16383), 32},
        {NetworkViewID::Scene(0, 20000), 0},      {NetworkViewID::Scene(32768, 1), 0},
        {NetworkViewID::Allocated(0), 16},        {NetworkViewID::Allocated(16383), 16},
        {NetworkViewID::Allocated(16384), 32},    {NetworkViewID::Allocated(536870911), 32},
        {NetworkViewID::Allocated(536870912), 0},
    };
    for (const Case& c : cases)
    {
        BitStream stream;
        stream.WriteBit(true); // off a byte boundary on purpose
        EXPECT_EQ(EncodeViewID(c.id, stream), c.bits != 0) << ViewIDToString(c.id);
        EXPECT_EQ(CanEncodeViewID(c.id), c.bits != 0) << ViewIDToString(c.id);
        // The leading bit is taken off. For an identifier that can't be encoded the result is 0:
        // nothing was written.
        EXPECT_EQ(stream.GetNumberOfBitsUsed() - 1, c.bits) << ViewIDToString(c.id);
        if (c.bits == 0)
            continue;
        stream.WriteBits(0, 16); // a following value must not be swallowed
        ASSERT_TRUE(stream.IgnoreBits(1));
        NetworkViewID read;
        ASSERT_TRUE(DecodeViewID(stream, read));
        EXPECT_EQ(read, c.id) << ViewIDToString(c.id);
        EXPECT_EQ(stream.GetNumberOfUnreadBits(), 16u);
    }
}

TEST(NetworkViewIDEncoding, TooFewBitsGiveTheUnassignedIdAndConsumeNothing)
{
    BitStream fifteen;
    fifteen.WriteBits(0, 15);
    // Starts as a valid identifier, so the check below shows that a failed read overwrites it.
    NetworkViewID read = NetworkViewID::Allocated(9);
    EXPECT_FALSE(DecodeViewID(fifteen, read));
    EXPECT_TRUE(read.IsUnassigned());
    EXPECT_EQ(fifteen.GetReadOffset(), 0u);

    // A 32-bit form cut after 20 bits.
    BitStream full;
    EncodeViewID(NetworkViewID::Allocated(100000), full);
    // Two whole bytes and four more bits make the 20. 100000 is above 16383, so its encoding is
    // the 32-bit form.
    BitStream cut(full.GetData(), 2);
    cut.WriteBits(0, 4);
    EXPECT_FALSE(DecodeViewID(cut, read));
    EXPECT_TRUE(read.IsUnassigned());
    EXPECT_EQ(cut.GetReadOffset(), 0u);
}

TEST(NetworkViewIDEncoding, TheUnwrittenWideFormReadsOnlyItsType)
{
    BitStream stream;
    stream.WriteBit(true);
    stream.WriteBit(true);
    stream.WriteBit(true); // allocated
    stream.WriteBits(0x1FFF, 13);
    NetworkViewID read = NetworkViewID::Scene(3, 3);
    ASSERT_TRUE(DecodeViewID(stream, read));
    EXPECT_EQ(read, NetworkViewID::Allocated(0));
    // The thirteen set bits after the type stay unread and don't affect the result, which is ID 0.
    EXPECT_EQ(stream.GetReadOffset(), 3u);
}

TEST(NetworkViewIDText, SceneAndAllocatedIdsReadAsTheirForms)
{
    EXPECT_EQ(ViewIDToString(NetworkViewID::Scene(2, 7)), "SceneID: 7 Level Prefix: 2");
    EXPECT_EQ(ViewIDToString(NetworkViewID::Allocated(7)), "AllocatedID: 7");
    // The text form also covers identifiers too large to encode, and prints the number as
    // unsigned.
    EXPECT_EQ(ViewIDToString(NetworkViewID::Allocated(4294967295u)), "AllocatedID: 4294967295");
}
