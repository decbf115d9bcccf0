/*
 * Pins the stream form of the transfer classes byte by byte and checks that reading gives the
 * values back. WriteStream and ReadStream run a value's Transfer routine over a memory buffer;
 * small structs supply the layouts, and two tables hold the bytes of EveryShape in either byte
 * order. Other tests feed impossible counts and cut data, or compare a matrix stream with its type
 * tree. PPtrRemapTransfer walks the same kind of routine but hands the references it meets to a
 * functor, which the last tests observe.
 */
#include "Runtime/Serialize/BitField.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/StreamingInfo.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tests/Runtime/Serialize/StreamTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <set>
#include <vector>

using ::testing::Contains;

namespace
{
// Takes the value by non-const reference because the same Transfer routine also serves reading.
// The array is complete only after CompleteWriting, whose success is checked before the bytes are
// returned.
template <class T>
dynamic_array<uint8_t> WriteStream(T& value, TransferInstructionFlags flags = kNoTransferInstructionFlags)
{
    dynamic_array<uint8_t> data;
    MemoryCacheWriter provider(data);
    StreamWriteTransfer transfer(flags);
    transfer.GetCachedWriter().InitWrite(provider);
    transfer.Transfer(value, "Base");
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return data;
}

// Reads the whole vector; returns the position the reader ended at.
template <class Kind, class T>
size_t ReadStream(const dynamic_array<uint8_t>& data, T& value,
                  TransferInstructionFlags flags = kNoTransferInstructionFlags)
{
    // Declared before the transfer, so the source is still alive when the reader is destroyed.
    MemoryCacheReader provider(data);
    Kind transfer(flags);
    transfer.GetCachedReader().InitRead(provider, 0, data.size());
    transfer.Transfer(value, "Base");
    return transfer.GetCachedReader().End();
}

// Has no Align call between its fields, so the reference starts at byte 1. That makes it 1 + 4 + 8
// = 13 bytes long.
struct BoolThenReference
{
    bool flag = false;
    PPtr<Object> target;
    static const char* GetTypeString() { return "BoolThenReference"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(flag);
        TRANSFER(target);
    }
};

struct TypelessBlock
{
    dynamic_array<uint8_t> bytes;
    static const char* GetTypeString() { return "TypelessBlock"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Holds the number of bytes on writing and is overwritten with the stored number on
        // reading.
        uint32_t size = static_cast<uint32_t>(bytes.size());
        transfer.TransferTypelessData("m_Data", size);
        // Has to happen between the two calls: the size is known only after the first, and the
        // second needs storage of that size to write into.
        if constexpr (TransferFunction::IsReading())
            bytes.resize_with_value(size);
        transfer.TransferTypelessDataData(size, bytes.data());
    }
};

// Puts a block with no bytes between an odd-sized field and a number, so that padding after an
// empty block can be seen.
struct FlagBlockNumber
{
    bool flag = true;
    TypelessBlock block;
    int32_t after = 0x11223344;
    static const char* GetTypeString() { return "FlagBlockNumber"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(flag);
        TRANSFER(block);
        TRANSFER(after);
    }
};

// Gathers value types with layouts of their own. The lengths of the property name and path set in
// the test are multiples of four, so the expected size contains no padding.
struct OtherLibraryValues
{
    FastPropertyName property;
    StreamingInfo streaming;
    BitField mask;
    Matrix4x4f matrix;
    static const char* GetTypeString() { return "OtherLibraryValues"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(property);
        TRANSFER(streaming);
        TRANSFER(mask);
        TRANSFER(matrix);
    }
};

// One field of every shape the stream form knows.
struct EveryShape
{
    bool flag = false;
    int16_t small = 0;
    uint16_t smallUnsigned = 0;
    int32_t number = 0;
    float ratio = 0;
    int64_t big = 0;
    double precise = 0;
    EngineString name;
    dynamic_array<int32_t> values;
    std::vector<EngineString> words;
    std::map<int32_t, EngineString> table;
    std::set<int16_t> members;
    Vector3f position;
    Quaternionf rotation;
    ColorRGBA32 tint;
    Hash128 hash;
    PPtr<Object> reference;

    static const char* GetTypeString() { return "EveryShape"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(flag);
        TRANSFER(small);
        TRANSFER(smallUnsigned);
        TRANSFER(number);
        TRANSFER(ratio);
        TRANSFER(big);
        TRANSFER(precise);
        TRANSFER(name);
        TRANSFER(values);
        TRANSFER(words);
        TRANSFER(table);
        TRANSFER(members);
        TRANSFER(position);
        TRANSFER(rotation);
        TRANSFER(tint);
        TRANSFER(hash);
        TRANSFER(reference);
    }

    // Picks values whose bytes tell the orders apart, with negative numbers for the sign and
    // strings of length 0, 1, 2 and 3 for the padding.
    void Fill()
    {
        flag = true;
        small = -2;
        smallUnsigned = 0xBEEF;
        number = -123456;
        ratio = 1.5f;
        // The digits are 123456789A followed by the suffix LL. The value does not fit in 32 bits.
        big = -0x123456789ALL;
        precise = 0.25;
        name = "ab";
        values.push_back(7);
        values.push_back(-1);
        words.emplace_back("xyz");
        words.emplace_back("");
        table[3] = "q";
        // Inserted as 9 and then -4, but the set is sorted, so the stream holds -4 first.
        members.insert(9);
        members.insert(-4);
        position = Vector3f(1, 2, 3);
        rotation = Quaternionf(0, 0, 0.5f, 0.75f);
        tint = ColorRGBA32(1, 2, 3, 4);
        // Seen from the lowest byte up, the two halves run from 0x01 to 0x10, which makes any
        // misplaced byte of the hash visible.
        hash.u64[0] = 0x0807060504030201ull;
        hash.u64[1] = 0x100F0E0D0C0B0A09ull;
        reference.SetInstanceID(-14);
    }

    void ExpectEqual(const EveryShape& o) const
    {
        EXPECT_EQ(flag, o.flag);
        EXPECT_EQ(small, o.small);
        EXPECT_EQ(smallUnsigned, o.smallUnsigned);
        EXPECT_EQ(number, o.number);
        EXPECT_EQ(ratio, o.ratio);
        EXPECT_EQ(big, o.big);
        EXPECT_EQ(precise, o.precise);
        EXPECT_EQ(std::string_view(name), std::string_view(o.name));
        EXPECT_EQ(std::vector<int32_t>(values.begin(), values.end()),
                  std::vector<int32_t>(o.values.begin(), o.values.end()));
        // Leaves the function when the counts differ, because the loop indexes both vectors.
        ASSERT_EQ(words.size(), o.words.size());
        for (size_t i = 0; i < words.size(); ++i)
            EXPECT_EQ(std::string_view(words[i]), std::string_view(o.words[i]));
        ASSERT_EQ(table.size(), o.table.size());
        EXPECT_EQ(std::string_view(table.at(3)), std::string_view(o.table.at(3)));
        EXPECT_EQ(members, o.members);
        EXPECT_EQ(position, o.position);
        // Compares z and w, the two components that Fill sets to something other than zero.
        EXPECT_EQ(rotation.z, o.rotation.z);
        EXPECT_EQ(rotation.w, o.rotation.w);
        EXPECT_EQ(tint, o.tint);
        EXPECT_EQ(hash, o.hash);
        EXPECT_EQ(reference, o.reference);
    }
};

// The stream of a filled EveryShape in little-endian order.
const std::vector<int> kEveryShapeBytes = {
    0x01,                                                       // flag
    0xFE, 0xFF,                                                 // small -2
    0xEF, 0xBE,                                                 // smallUnsigned
    0xC0, 0x1D, 0xFE, 0xFF,                                     // number -123456
    0x00, 0x00, 0xC0, 0x3F,                                     // ratio 1.5
    0x66, 0x87, 0xA9, 0xCB, 0xED, 0xFF, 0xFF, 0xFF,             // big
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0x3F,             // precise 0.25
    0x02, 0x00, 0x00, 0x00, 'a',  'b',  0x00,                   // name, padded to 36
    0x02, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00,             // values
    0xFF, 0xFF, 0xFF, 0xFF,                                     //
    0x02, 0x00, 0x00, 0x00,                                     // words
    0x03, 0x00, 0x00, 0x00, 'x',  'y',  'z',  0x00,             //   "xyz"
    0x00, 0x00, 0x00, 0x00,                                     //   ""
    0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,             // table: 1 pair, key 3
    0x01, 0x00, 0x00, 0x00, 'q',  0x00, 0x00, 0x00,             //   "q"
    0x02, 0x00, 0x00, 0x00, 0xFC, 0xFF, 0x09, 0x00,             // members {-4, 9}
    0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40,             // position
    0x00, 0x00, 0x40, 0x40,                                     //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             // rotation
    0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x40, 0x3F,             //
    0x01, 0x02, 0x03, 0x04,                                     // tint
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,             // hash
    0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10,             //
    0xF2, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0,    0, 0, 0, 0, // reference -14
};

// The same values as the other byte order writes them: every 2-, 4- and
// 8-byte value reversed, single bytes and characters as they are.
const std::vector<int> kEveryShapeSwappedBytes = {
    0x01, 0xFF, 0xFE, 0xBE, 0xEF, 0xFF, 0xFE, 0x1D, 0xC0, 0x3F, 0xC0, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xED,
    0xCB, 0xA9, 0x87, 0x66, 0x3F, 0xD0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 'a',
    'b',  0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x03, 'x',  'y',  'z',  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,
    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 'q',  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xFF,
    0xFC, 0x00, 0x09, 0x3F, 0x80, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x3F, 0x40, 0x00, 0x00, 0x04, 0x03, 0x02,
    0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10,
    0xFF, 0xFF, 0xFF, 0xF2, 0,    0,    0,    0,    0,    0,    0,    0,
};

// The tables are kept as int for readable comparison, while the readers need bytes.
dynamic_array<uint8_t> ToArray(const std::vector<int>& bytes)
{
    dynamic_array<uint8_t> array;
    for (int byte : bytes)
        array.push_back(static_cast<uint8_t>(byte));
    return array;
}
} // namespace

TEST(StreamTransfer, StringIsLengthBytesAndPadding)
{
    EngineString text("abc");
    // Four bytes of length, three characters and one byte of padding make 8.
    EXPECT_EQ(AsInts(WriteStream(text)), (std::vector<int>{3, 0, 0, 0, 0x61, 0x62, 0x63, 0}));
}

// The id -12 is 0xFFFFFFF4, stored lowest byte first right behind the flag. Without the serialized
// file flag, the instance id is written as it is and eight zero bytes follow it.
TEST(StreamTransfer, ReferenceAfterABoolIsNotPadded)
{
    BoolThenReference value;
    value.flag = true;
    value.target.SetInstanceID(-12);
    const dynamic_array<uint8_t> data = WriteStream(value);
    EXPECT_EQ(AsInts(data), (std::vector<int>{1, 0xF4, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}));

    BoolThenReference back;
    EXPECT_EQ(ReadStream<StreamReadTransfer>(data, back), 13u);
    EXPECT_TRUE(back.flag);
    EXPECT_EQ(back.target.GetInstanceID(), -12);
}

TEST(StreamTransfer, TypelessDataIsCountBytesAndPadding)
{
    TypelessBlock block;
    for (int i = 1; i <= 5; ++i)
        block.bytes.push_back(static_cast<uint8_t>(i));
    const dynamic_array<uint8_t> data = WriteStream(block);
    // Four bytes of count and five of data make 9, and three of padding lead to 12. The read must
    // skip the padding as well, hence the end position 12 below.
    EXPECT_EQ(AsInts(data), (std::vector<int>{5, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0}));

    TypelessBlock back;
    EXPECT_EQ(ReadStream<StreamReadTransfer>(data, back), 12u);
    EXPECT_EQ(AsInts(back.bytes), AsInts(block.bytes));
}

TEST(StreamTransfer, EmptyTypelessDataStaysAligned)
{
    FlagBlockNumber value, back;
    // The default equals the expected number, so it is cleared first. Otherwise the last check
    // would pass without any read.
    back.after = 0;
    const dynamic_array<uint8_t> data = WriteStream(value);
    // The flag and the zero count take five bytes, and three bytes of padding bring the number to
    // offset 8 although the block holds nothing.
    EXPECT_EQ(AsInts(data), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0x44, 0x33, 0x22, 0x11}));
    ReadStream<StreamReadTransfer>(data, back);
    EXPECT_EQ(back.after, 0x11223344);
}

TEST(StreamTransfer, EveryShapeMatchesItsByteTableAndRoundTrips)
{
    EveryShape value;
    value.Fill();
    const dynamic_array<uint8_t> data = WriteStream(value);
    EXPECT_EQ(AsInts(data), kEveryShapeBytes);

    EveryShape back;
    // Ending at the full size shows that the reader used up the stream; equal fields alone would
    // not reveal leftover bytes.
    EXPECT_EQ(ReadStream<StreamReadTransfer>(data, back), data.size());
    value.ExpectEqual(back);
}

TEST(StreamTransfer, SwappedReadOfTheOtherByteOrderGivesTheSameValues)
{
    // Swapping reorders bytes inside values and moves no field, so both tables must have the same
    // length.
    ASSERT_EQ(kEveryShapeSwappedBytes.size(), kEveryShapeBytes.size());
    EveryShape expected;
    expected.Fill();
    EveryShape back;
    // The input is the table and not the output of a writer, so a mistake made alike in writing
    // and reading cannot hide.
    const dynamic_array<uint8_t> data = ToArray(kEveryShapeSwappedBytes);
    EXPECT_EQ(ReadStream<SwappedStreamReadTransfer>(data, back), data.size());
    expected.ExpectEqual(back);
}

// In this mode a reference is stored as a file id and a local id, and a persistent manager
// translates between that pair and the instance id. With none installed, both directions give
// null. This depends on other tests in the same program having removed the manager they set.
TEST(StreamTransfer, ReferencesWithoutAManagerInSerializedFileMode)
{
    BoolThenReference value;
    value.target.SetInstanceID(-12);
    const dynamic_array<uint8_t> data = WriteStream(value, kTransferSerializedFile);
    // The flag is false as well, so all 13 bytes are zero; the id -12 leaves no trace.
    EXPECT_EQ(AsInts(data), (std::vector<int>(13, 0)));

    // Flag 0, then file id 2 in four bytes and local id 5 in eight.
    const dynamic_array<uint8_t> stored = Bytes({0, 2, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0});
    BoolThenReference back;
    // Starts from a nonzero id, so the final 0 shows that the read cleared the reference instead
    // of leaving it alone.
    back.target.SetInstanceID(99);
    ReadStream<StreamReadTransfer>(stored, back, kTransferSerializedFile);
    EXPECT_EQ(back.target.GetInstanceID(), 0);
}

TEST(StreamTransfer, CountsThatCannotFitAreReadAsEmpty)
{
    struct Case
    {
        std::vector<int> bytes;
    };
    const Case cases[] = {
        {{0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4}}, // 2^31 - 1 elements in 4 bytes
        {{0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}}, // negative
        {{0x03, 0x00, 0x00, 0x00, 1, 2, 3, 4}}, // 3 ints in 4 bytes
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        dynamic_array<int32_t> values;
        // An element is put in first, so an empty result means that the read cleared the vector.
        values.push_back(5);
        // The four bytes after the count have room for one int. Three would need 12 bytes, so the
        // count is refused as a whole and the one that fits is not kept either.
        ReadStream<StreamReadTransfer>(ToArray(c.bytes), values);
        EXPECT_TRUE(values.empty());
        EXPECT_GE(log.TakeMessages().size(), 1u);
    }
}

TEST(StreamTransfer, TruncatedDataReadsAsZerosAndDefaults)
{
    LogCapture log;
    EveryShape value;
    value.Fill();
    dynamic_array<uint8_t> data = WriteStream(value);
    // The first four numbers and the flag end at byte 13, and big would need bytes 13 to 20. With
    // 20 bytes left its last byte is missing, so it reads as 0 and not as a partly filled number.
    // The fields before it are untouched by the cut.
    data.resize_with_value(20);
    EveryShape back;
    ReadStream<StreamReadTransfer>(data, back);
    EXPECT_TRUE(back.flag);
    EXPECT_EQ(back.number, -123456);
    EXPECT_EQ(back.big, 0);
    EXPECT_TRUE(back.name.empty());
    // The exact count of two means that the fields read after the first failure do not each add a
    // report.
    EXPECT_THAT(log.TakeMessages(),
                Contains(CorruptionMessage("MemoryStream")).Times(2)); // past the source and the range
}

TEST(StreamTransfer, ValueTypesOfOtherLibrariesRoundTrip)
{
    OtherLibraryValues value, back;
    value.property.Init("_MainTex");
    value.streaming.offset = 16;
    value.streaming.size = 32;
    value.streaming.path = "archive:/a/b";
    // Sets the top bit along with low ones, so losing the highest bit would be noticed.
    value.mask.m_Bits = 0x80000021;
    value.matrix.m_Data[13] = 5.0f;
    const dynamic_array<uint8_t> data = WriteStream(value);
    // In field order: the name takes 4 + 8 bytes, offset and size 4 each, the path 4 + 12, the
    // mask 4 and the matrix 16 floats, which makes 104.
    EXPECT_EQ(AsInts(data).size(), 12u + 4 + 4 + 16 + 4 + 64);
    ReadStream<StreamReadTransfer>(data, back);
    EXPECT_EQ(back.property, value.property);
    // The id alone could match by chance of storage, so the text behind it is compared too.
    EXPECT_STREQ(back.property.GetName(), "_MainTex");
    EXPECT_EQ(back.streaming.offset, 16u);
    EXPECT_EQ(back.streaming.size, 32u);
    EXPECT_EQ(std::string_view(back.streaming.path), "archive:/a/b");
    EXPECT_EQ(back.mask, value.mask);
    EXPECT_EQ(back.matrix.m_Data[13], 5.0f);
    EXPECT_EQ(back.matrix.m_Data[0], 1.0f);
}

// Memory keeps the matrix column by column; the stream and the tree go row
// by row, e00 e01 e02 e03 e10 ...
TEST(StreamTransfer, MatrixGoesRowByRow)
{
    Matrix4x4f matrix;
    // Row 0, column 1 lands at float 0 * 4 + 1 = 1 of the stream, and row 3, column 2 at 3 * 4 + 2
    // = 14. In memory the same elements are at 4 and 11.
    matrix.Get(0, 1) = 2.0f;
    matrix.Get(3, 2) = 5.0f;
    const dynamic_array<uint8_t> data = WriteStream(matrix);
    ASSERT_EQ(data.size(), 64u);
    float floats[16];
    // Copies the bytes out instead of casting the pointer, which avoids trouble with alignment and
    // aliasing.
    std::memcpy(floats, data.data(), sizeof(floats));
    EXPECT_EQ(floats[1], 2.0f);
    EXPECT_EQ(floats[14], 5.0f);
    EXPECT_EQ(floats[0], 1.0f);
    Matrix4x4f back;
    // Identity has zeros where 2 and 5 belong, so both values have to come from the stream.
    back.SetIdentity();
    ReadStream<StreamReadTransfer>(data, back);
    EXPECT_EQ(std::memcmp(back.m_Data, matrix.m_Data, sizeof(floats)), 0);

    TypeTree tree;
    TypeTreeGenTransfer generator(tree, kNoTransferInstructionFlags, nullptr, 0);
    generator.Transfer(matrix, "Base");
    std::vector<std::string> names;
    // Walks the direct children of the root in stored order. Their names must follow the same row
    // order as the floats, because a reader guided by the tree matches values to fields by it.
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.Next())
        names.emplace_back(child.GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13", "e20", "e21",
                                               "e22", "e23", "e30", "e31", "e32", "e33"}));
}

// Compares ids for equality only, since their actual numbers are not part of the contract tested
// here. A default name has no text of its own and reports a fixed placeholder.
TEST(FastPropertyName, SameTextSameIdDifferentTextDifferentId)
{
    const FastPropertyName a("_Color");
    const FastPropertyName b("_Color");
    const FastPropertyName c("_Colour");
    EXPECT_EQ(a.index, b.index);
    EXPECT_NE(a.index, c.index);
    EXPECT_STREQ(FastPropertyName().GetName(), "<noninit>");
}

namespace
{
// Notes each call in order and answers with ten times the id, so a written-back reference is easy
// to tell from an untouched one.
struct RecordingFunctor : GenerateIDFunctor
{
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags metaFlags) override
    {
        seen.push_back({instanceID, metaFlags});
        return instanceID * 10;
    }
    std::vector<std::pair<int32_t, TransferMetaFlags>> seen;
};

// Passes no flags for its own fields, so flags seen with plain must come from the field that
// encloses the struct.
struct Inner
{
    PPtr<Object> plain;
    int32_t number = 0;
    static const char* GetTypeString() { return "Inner"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(plain);
        TRANSFER(number);
    }
};

// Places references in a nested struct, a vector and the keys of a map, under different flags,
// with a number and a text beside them that hold no reference.
struct Holder
{
    Inner inner;
    std::vector<PPtr<Object>> list;
    std::map<PPtr<Object>, int32_t> keyed;
    EngineString text;
    static const char* GetTypeString() { return "Holder"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER_WITH_FLAGS(inner, kMetaStrongReference);
        TRANSFER_WITH_FLAGS(list, kMetaDebugProperty);
        TRANSFER(keyed);
        TRANSFER(text);
    }
};
} // namespace

TEST(PPtrRemapTransfer, OffersEveryReferenceWithTheFlagsOfItsEnclosingFields)
{
    Holder holder;
    holder.inner.plain.SetInstanceID(2);
    holder.list.emplace_back(4);
    holder.list.emplace_back(6);
    holder.keyed[PPtr<Object>(8)] = 1;

    RecordingFunctor functor;
    PPtrRemapTransfer transfer(kNoTransferInstructionFlags, true);
    transfer.SetGenerateIDFunctor(&functor);
    // The walk follows the Transfer routines: inner first, then the two list elements in order,
    // then the map key. The text and the int values do not reach the functor.
    transfer.Transfer(holder, "Base");

    // The list's flag reaches both of its elements, and the flag of inner does not carry over to
    // them. The map was passed without flags, so its key arrives with 0.
    const std::vector<std::pair<int32_t, TransferMetaFlags>> expected = {
        {2, kMetaStrongReference}, {4, kMetaDebugProperty}, {6, kMetaDebugProperty}, {8, 0}};
    EXPECT_EQ(functor.seen, expected);
    EXPECT_EQ(holder.inner.plain.GetInstanceID(), 20);
    EXPECT_EQ(holder.list[1].GetInstanceID(), 60);
    // Keys of a std::map are const and cannot be changed in place, so the entry has to be
    // replaced. One entry must remain, now under 80 instead of 8.
    ASSERT_EQ(holder.keyed.size(), 1u);
    EXPECT_EQ(holder.keyed.begin()->first.GetInstanceID(), 80);
    // Flags apply while a field is being walked and must be back to none at the end, or they would
    // leak into the next transfer.
    EXPECT_EQ(transfer.GetMetaFlags(), 0u);
}

TEST(PPtrRemapTransfer, WithoutWriteBackReferencesStay)
{
    Holder holder;
    holder.inner.plain.SetInstanceID(2);
    RecordingFunctor functor;
    PPtrRemapTransfer transfer(kNoTransferInstructionFlags, false);
    transfer.SetGenerateIDFunctor(&functor);
    transfer.Transfer(holder, "Base");
    // List and map are empty here, so the plain reference is the only one offered. The functor is
    // still asked without write-back, but its answer of 20 is dropped.
    EXPECT_EQ(functor.seen.size(), 1u);
    EXPECT_EQ(holder.inner.plain.GetInstanceID(), 2);
}

TEST(RemapFunctorTempRemapTable, RedirectsOnlyTheIdsInTheTable)
{
    RemapFunctorTempRemapTable::RemapTable table;
    table.push_back({-20, -100});
    table.push_back({-14, -102});
    table.push_back({6, 8});
    RemapFunctorTempRemapTable functor(table);
    struct Case
    {
        int32_t from, to;
    };
    // After the three ids from the table come three that are missing from it: -16 falls between
    // two entries, 7 is above the largest, and 0 is the null id. Each must come back unchanged.
    for (const Case& c :
         {Case{-20, -100}, Case{-14, -102}, Case{6, 8}, Case{-16, -16}, Case{0, 0}, Case{7, 7}})
        EXPECT_EQ(functor.GenerateInstanceID(c.from, kNoTransferMetaFlags), c.to) << c.from;
}
