/*
 * Checks how values are packed into a bit stream and read back, in two modes. The plain mode
 * writes values in full; the delta mode compares each value with a previous state, spends one bit
 * on an unchanged one and builds the next state as it goes. Message::Serialize drives both
 * directions, so writer and reader take the same path. In delta mode the state produced by one
 * message is the previous state for the following one, and sender and receiver must hold equal
 * states or later messages would be read against the wrong values.
 */
#include "Runtime/Networking/StatePacker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using netkit::BitStream;

namespace
{
std::vector<uint8_t> Bytes(const BitStream& stream)
{
    return {stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed()};
}

// The values one message carries, in the order both sides serialize them.
struct Message
{
    bool flag = false;
    char letter = 0;
    int16_t small = 0;
    int32_t count = 0;
    float speed = 0.0f;
    Vector3f position;
    Quaternionf rotation;
    NetworkViewID view;
    std::string name;

    // The packer's direction decides whether the fields are read or overwritten. The stream
    // carries no field names, so the order here is the format, and the tests below also count on
    // the name coming last. The second arguments are the largest differences that still count as
    // unchanged in delta mode.
    void Serialize(StatePacker& packer)
    {
        packer.SerializeBool(flag);
        packer.SerializeChar(letter);
        packer.SerializeShort(small);
        packer.SerializeInt(count);
        packer.SerializeFloat(speed, 0.1f);
        packer.SerializeVector3(position, 0.01f);
        packer.SerializeQuaternion(rotation, 0.001f);
        packer.SerializeViewID(view);
        packer.SerializeString(name);
    }

    // Floats are compared exactly, so a round trip passes only if no precision is lost.
    bool operator==(const Message&) const = default;
};

// The scalars, the id and the name differ from a fresh Message, so a field that was not read back
// shows up in the comparison. The numbers also test width and sign: 70000 does not fit in 16 bits,
// and -1234 must keep its sign.
Message Sample()
{
    Message m;
    m.flag = true;
    m.letter = 'q';
    m.small = -1234;
    m.count = 70000;
    m.speed = -2.5f;
    m.position = Vector3f(1.0f, -2.0f, 3.5f);
    m.rotation = Quaternionf(0.0f, 0.7071068f, 0.0f, 0.7071068f);
    m.view = NetworkViewID::Allocated(160);
    m.name = "runner";
    return m;
}
} // namespace

TEST(StatePackerPlain, IntegersGoHighByteFirstAndEveryKindReadsBack)
{
    BitStream one;
    int32_t value = 1;
    StatePacker(one, false).SerializeInt(value);
    EXPECT_EQ(Bytes(one), (std::vector<uint8_t>{0, 0, 0, 1}));

    BitStream floatStream;
    float f = 1.0f; // 0x3F800000
    StatePacker(floatStream, false).SerializeFloat(f);
    EXPECT_EQ(Bytes(floatStream), (std::vector<uint8_t>{0x3F, 0x80, 0, 0}));

    Message sent = Sample();
    BitStream stream;
    StatePacker writer(stream, false);
    sent.Serialize(writer);
    // Without a previous state to compare with, a plain writer reports a change.
    EXPECT_TRUE(writer.HasChanged());
    EXPECT_TRUE(writer.IsWriting());

    Message received;
    StatePacker reader(stream, true);
    received.Serialize(reader);
    EXPECT_TRUE(reader.IsOk());
    EXPECT_TRUE(reader.IsReading());
    EXPECT_EQ(received, sent);
    // The reader must use up exactly what the writer produced; leftover bits would mean the two
    // disagree on some field's width.
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
}

TEST(StatePackerPlain, ARunOutReadClearsOkAndLeavesTheValue)
{
    BitStream stream;
    // One bit short of the 16 a short needs, so the read has to fail as a whole and not deliver
    // part of a value.
    stream.WriteBits(0x7FFF, 15);
    StatePacker reader(stream, true);
    int16_t value = 42;
    reader.SerializeShort(value);
    EXPECT_FALSE(reader.IsOk());
    EXPECT_EQ(value, 42);

    // A view id with too few bits becomes unassigned.
    NetworkViewID id = NetworkViewID::Allocated(5);
    reader.SerializeViewID(id);
    EXPECT_TRUE(id.IsUnassigned());

    // A text longer than the limit reads as empty; the stream goes on after it.
    BitStream longText;
    // Builds the text by hand in the stream's format, a 16-bit length and then the bytes. If the
    // reader did not skip the body, the int after it would come from four 'z' bytes, 0x7A7A7A7A,
    // and not 99.
    longText.WriteBits(5000, 16);
    const std::vector<uint8_t> body(5000, 'z');
    longText.WriteBytes(body.data(), body.size());
    int32_t after = 99;
    StatePacker(longText, false).SerializeInt(after);
    StatePacker textReader(longText, true);
    std::string text = "old";
    textReader.SerializeString(text);
    int32_t readAfter = 0;
    textReader.SerializeInt(readAfter);
    EXPECT_EQ(text, "");
    EXPECT_EQ(readAfter, 99);
    EXPECT_TRUE(textReader.IsOk());
}

TEST(StatePackerDelta, AFloatChangesOnlyPastItsMaximumDelta)
{
    struct Case
    {
        float next;
        size_t bits;
        // The value the next state must hold. Keeping the last sent value lets small steps add up:
        // after an unsent 1.05 the state still says 1.0, so a later 1.12 differs by 0.12 and would
        // go out.
        float stored;
        bool changed;
    };
    // An unchanged float costs its flag bit alone, a changed one the flag plus 32 bits, 33 in all.
    // The differences of 0.2 and 0.3 both exceed the 0.1 allowed, whichever direction the value
    // moves.
    const Case cases[] = {
        {1.05f, 1, 1.0f, false}, // within the delta: the last sent value stays
        {1.25f, 1, 1.0f, false}, // exactly the delta: still unchanged
        {1.2f, 33, 1.2f, true},
        {0.7f, 33, 0.7f, true},
    };
    for (const Case& c : cases)
    {
        const float previousValue = 1.0f;
        std::vector<uint8_t> previous(sizeof(float));
        // The state holds the float's bytes as they lie in memory, unlike the stream, which puts
        // the high byte first.
        std::memcpy(previous.data(), &previousValue, sizeof(float));
        std::vector<uint8_t> next;
        BitStream stream;
        StatePacker writer(stream, previous.data(), previous.size(), &next, false);
        float value = c.next;
        // The boundary case uses 0.25 because 1.25 - 1.0 is exactly 0.25 in binary floating point;
        // with 0.1, rounding would decide the outcome.
        writer.SerializeFloat(value, c.next == 1.25f ? 0.25f : 0.1f);
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), c.bits) << c.next;
        EXPECT_EQ(writer.HasChanged(), c.changed) << c.next;
        float stored = 0.0f;
        ASSERT_EQ(next.size(), sizeof(float));
        std::memcpy(&stored, next.data(), sizeof(float));
        EXPECT_EQ(stored, c.stored) << c.next;
    }
}

TEST(StatePackerDelta, StringsAndBoolsCostOneBitWhenUnchanged)
{
    Message previousMessage;
    previousMessage.name = "runner";
    previousMessage.flag = true;
    std::vector<uint8_t> previous;
    {
        // Only the state is wanted here; the bits of this first message are thrown away.
        BitStream scratch;
        StatePacker first(scratch, nullptr, 0, &previous, false);
        previousMessage.Serialize(first);
    }

    Message same = previousMessage;
    std::vector<uint8_t> next;
    BitStream stream;
    StatePacker writer(stream, previous.data(), previous.size(), &next, false);
    same.Serialize(writer);
    // The bool's bit, then one flag each for the char, short, int and float,
    // the three and four components, the view id and the text.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u + 4u + 3u + 4u + 1u + 1u);
    EXPECT_FALSE(writer.HasChanged());
    // The next state is a full record even when nothing was sent, so it can serve as the previous
    // state again.
    EXPECT_EQ(next, previous);

    Message renamed = previousMessage;
    renamed.name = "jumper";
    std::vector<uint8_t> renamedState;
    BitStream renamedStream;
    StatePacker renamedWriter(renamedStream, previous.data(), previous.size(), &renamedState, false);
    renamed.Serialize(renamedWriter);
    EXPECT_TRUE(renamedWriter.HasChanged());
    // 14 flag bits, a 16-bit length and six 8-bit letters make 78 bits: a changed text is sent
    // whole, not just its differing letters.
    EXPECT_EQ(renamedStream.GetNumberOfBitsUsed(), 14u + 16u + 6u * 8u);
    EXPECT_EQ(renamedState.size(), previous.size());
    // The name is serialized last, so its six letters end the state. "jumper" is as long as
    // "runner", which is why the size above stays the same.
    const std::string stateText(renamedState.end() - 6, renamedState.end());
    EXPECT_EQ(stateText, "jumper");
}

TEST(StatePackerDelta, AnEmptyPreviousStateSendsEveryNonZeroValueAndBothSidesAgree)
{
    Message sent = Sample();
    std::vector<uint8_t> senderState;
    BitStream stream;
    // With no previous state, values are compared with zero, so a receiver that also starts from
    // nothing can fill in whatever was not sent.
    StatePacker writer(stream, nullptr, 0, &senderState, false);
    sent.Serialize(writer);

    Message received;
    std::vector<uint8_t> receiverState;
    StatePacker reader(stream, nullptr, 0, &receiverState, true);
    received.Serialize(reader);
    EXPECT_TRUE(reader.IsOk());
    EXPECT_EQ(received, sent);
    EXPECT_EQ(receiverState, senderState);

    // The next message against those states carries one changed value.
    Message moved = sent;
    moved.position.y = 10.0f;
    std::vector<uint8_t> senderNext;
    BitStream second;
    StatePacker nextWriter(second, senderState.data(), senderState.size(), &senderNext, false);
    moved.Serialize(nextWriter);
    // 14 flags plus one 32-bit float, 46 bits: a vector's components are compared separately, so x
    // and z stay at one bit.
    EXPECT_EQ(second.GetNumberOfBitsUsed(), 14u + 32u);

    Message receivedNext = received;
    receivedNext.position.y = -77.0f; // the receiver's own value is replaced
    std::vector<uint8_t> receiverNext;
    StatePacker nextReader(second, receiverState.data(), receiverState.size(), &receiverNext, true);
    receivedNext.Serialize(nextReader);
    EXPECT_EQ(receivedNext, moved);
    EXPECT_EQ(receiverNext, senderNext);
}

TEST(StatePackerDelta, ACraftedPreviousStateReadsAsZerosPastItsEnd)
{
    // A previous text claiming two billion bytes in a six-byte record.
    std::vector<uint8_t> previous(6, 0);
    const int32_t hugeCount = 0x7FFFFFFF;
    // The record starts with a 4-byte length, leaving two bytes for a text that claims 2147483647.
    std::memcpy(previous.data(), &hugeCount, sizeof(hugeCount));

    std::string text = "a";
    int32_t after = 0;
    std::vector<uint8_t> next;
    BitStream stream;
    StatePacker writer(stream, previous.data(), previous.size(), &next, false);
    writer.SerializeString(text);
    writer.SerializeInt(after);
    // The broken record gives an empty text and a 0 after it: the text is sent
    // as changed, the 0 as unchanged, and nothing is read past the record.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u + 16u + 8u + 1u);
    // A text is stored as a 4-byte length and its letters, here 4 + 1, followed by 4 bytes for the
    // int.
    EXPECT_EQ(next.size(), 4u + 1u + 4u);

    // A reader of the same record with no bits left keeps those values.
    BitStream empty;
    std::vector<uint8_t> readState;
    StatePacker reader(empty, previous.data(), previous.size(), &readState, true);
    std::string readText = "x";
    int32_t readAfter = 5;
    reader.SerializeString(readText);
    reader.SerializeInt(readAfter);
    EXPECT_FALSE(reader.IsOk());
    EXPECT_EQ(readText, "");
    EXPECT_EQ(readAfter, 0);
}

TEST(StatePackerDelta, AnIdTooLargeToEncodeIsNotSent)
{
    std::vector<uint8_t> next;
    BitStream stream;
    StatePacker writer(stream, nullptr, 0, &next, false);
    NetworkViewID huge = NetworkViewID::Scene(0, 20000);
    writer.SerializeViewID(huge);
    // The id is treated like the unassigned one, which equals the empty previous state, so just
    // the "unchanged" flag goes out.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u);
    EXPECT_FALSE(writer.HasChanged());

    NetworkViewID read = NetworkViewID::Allocated(3);
    std::vector<uint8_t> readState;
    StatePacker reader(stream, nullptr, 0, &readState, true);
    reader.SerializeViewID(read);
    EXPECT_TRUE(reader.IsOk());
    EXPECT_TRUE(read.IsUnassigned());
    // The writer's state must hold what the receiver ended up with, not the id it could not send,
    // or the next delta would start from different values.
    EXPECT_EQ(readState, next);
}
